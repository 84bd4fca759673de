#pragma once
// Children: code a test runs again in a new process of its own test executable, with fresh
// static state. A child is registered by name at start-up and is no test of its own: the
// executable's main runs it alone when started with --child=NAME, and returns its exit code.
//
//   ENGINE_TEST_CHILD(SavesInALoop) { ...; return 0; }
//   pid_t pid = SpawnChild("SavesInALoop", {{"PROFILE_STORE", path}});
//   EXPECT_EQ(WaitChild(pid), 0);
#include <sys/types.h>

#include <map>
#include <string>

namespace engine::testing {

using ChildMain = int (*)();

// Adds a child; returns true so that it can initialise a constant at namespace scope.
bool RegisterChild(const char* name, ChildMain main);
// Starts this executable as the named child with extra environment variables; -1 on failure.
pid_t SpawnChild(const std::string& name, const std::map<std::string, std::string>& variables);
// The exit status of a finished child, or -1 when it did not exit normally.
int WaitChild(pid_t pid);
// A variable the parent set, or null when unset or empty.
const char* ChildVariable(const char* name);

// The test executables' main: the named child when asked for one, otherwise every test.
int RunChildOrTests(int argc, char** argv);

}  // namespace engine::testing

#define ENGINE_TEST_CHILD(name)                                                       \
    static int name##Child();                                                         \
    [[maybe_unused]] static const bool name##ChildAdded =                             \
        ::engine::testing::RegisterChild(#name, &name##Child);                        \
    static int name##Child()
