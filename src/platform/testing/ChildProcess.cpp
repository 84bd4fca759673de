/*
 * Restarts the running test executable as a named child process and lets its main choose between
 * one child and the whole test run. Registration fills a name-to-function map during static
 * initialisation; the new process does the same before RunChildOrTests looks its name up.
 */
#include "platform/testing/ChildProcess.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

extern char** environ;

namespace engine::testing {
namespace {
std::map<std::string, ChildMain>& Children() {
    // A local static exists from the first call, whichever file's registration runs first.
    static std::map<std::string, ChildMain> children;
    return children;
}

constexpr const char* kChildFlag = "--child=";
}  // namespace

bool RegisterChild(const char* name, ChildMain main) {
    Children()[name] = main;
    return true;
}

pid_t SpawnChild(const std::string& name, const std::map<std::string, std::string>& variables) {
    std::vector<std::string> strings;
    for (char** e = environ; *e; ++e) strings.emplace_back(*e);
    for (const auto& [variable, value] : variables) strings.push_back(variable + "=" + value);
    std::vector<char*> envp;
    // Pointers are taken only once strings has stopped growing, because growth moves the strings.
    for (std::string& s : strings) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::string exe = "/proc/self/exe";
    std::string flag = kChildFlag + name;
    char* argv[] = {exe.data(), flag.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    return pid;
}

int WaitChild(pid_t pid) {
    int status = 0;
    // A child ended by a signal gives -1; one that returns 3 gives 3.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

const char* ChildVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

int RunChildOrTests(int argc, char** argv) {
    // For --child=SavesInALoop the flag takes 8 characters and the rest is the name; GoogleTest is
    // not initialised on this path.
    if (argc == 2 && std::strncmp(argv[1], kChildFlag, std::strlen(kChildFlag)) == 0) {
        const std::string name = argv[1] + std::strlen(kChildFlag);
        auto child = Children().find(name);
        if (child == Children().end()) {
            std::cerr << "no child named '" << name << "'\n";
            return 2;
        }
        return child->second();
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace engine::testing
