/*
 * Each run starts the executable as a child process with its output sent to files, waits for it,
 * collects the results and then judges what the run added to game.log. The data directory outlives
 * the runs, so a later run sees the store and log of an earlier one, while the script and output
 * files live in a scratch directory removed after each run. Expected log lines gather between runs
 * and are used up by the next one. The reading helpers work on what is left in the data directory
 * or on the captured output.
 */
#include "platform/testing/GameProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/storage/PlayerPrefs.h"

extern char** environ;

namespace engine::testing {

namespace fs = std::filesystem;

namespace {
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

GameProcess::GameProcess(fs::path executable, fs::path dataDir)
    : executable_(std::move(executable)), dataDir_(std::move(dataDir)) {
    fs::create_directories(dataDir_);
}

void GameProcess::ExpectLog(LogType type, std::string line) { expected_.emplace_back(type, std::move(line)); }

GameProcess::Result GameProcess::Run(const std::string& script, const std::vector<std::string>& extra) {
    // The scratch directory sits beside the data directory, not in it: for a data directory named
    // save, the first run uses save-run1. The game therefore finds no test files among its own.
    const fs::path runDir = dataDir_.parent_path() / (dataDir_.filename().string() + "-run" + std::to_string(++runs_));
    fs::create_directories(runDir);
    const fs::path scriptFile = runDir / "script.txt", outFile = runDir / "stdout", errFile = runDir / "stderr";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the child starts.
    std::ofstream(scriptFile) << script;
    const std::string logBefore = ReadFile("game.log");

    std::vector<std::string> args = {executable_.string(), "--fast",       "--data-dir",
                                     dataDir_.string(),    "--script",     scriptFile.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // These pointers refer to the buffers of the strings in args, so args must not change from
    // here until the spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Descriptors 1 and 2 are opened in the child. With files in place of pipes, a child that
    // prints a lot cannot block while the parent only waits.
    posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Result result;
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // The exit code stays -1 when the spawn fails or the child is ended by a signal, so
        // neither case looks like a normal exit.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&files);
    result.out = Read(outFile);
    result.err = Read(errFile);
    fs::remove_all(runDir);

    const std::string log = ReadFile("game.log");
    // If the old log is still the beginning of the new one, only the added tail is checked, and
    // lines of earlier runs are not judged twice. If the game started the log afresh, the whole of
    // it belongs to this run.
    CheckLog(log.starts_with(logBefore) ? log.substr(logBefore.size()) : log, result);
    expected_.clear();
    return result;
}

void GameProcess::CheckLog(const std::string& written, const Result& result) {
    static const std::pair<LogType, std::string> levels[] = {{LogType::Warning, "[warning] "},
                                                             {LogType::Error, "[error] "}};
    // Matches are tracked by index beside expected_, so that one announcement can cover repeated
    // lines and still be reported when none came.
    std::vector<bool> seen(expected_.size(), false);
    std::istringstream lines(written);
    std::string line;
    while (std::getline(lines, line)) {
        for (const auto& [type, prefix] : levels) {
            // Lines with neither prefix are ignored, including the continuation lines of a message
            // that spans several lines.
            if (!line.starts_with(prefix)) continue;
            const std::string message = line.substr(prefix.size());
            bool announced = false;
            for (size_t i = 0; i < expected_.size(); ++i)
                if (expected_[i].first == type && expected_[i].second == message) announced = seen[i] = true;
            if (!announced) ADD_FAILURE() << "unexpected line in game.log: " << line << "\nstderr:\n" << result.err;
        }
    }
    for (size_t i = 0; i < expected_.size(); ++i)
        if (!seen[i]) ADD_FAILURE() << "expected line not in game.log: " << expected_[i].second;
}

std::vector<std::string> GameProcess::Screens(const std::string& out) {
    std::vector<std::string> screens;
    const std::string head = "== screen ";
    // Text before the first heading is dropped. The search for the end starts behind the current
    // heading, or it would find the same one again; the last screen runs to the end of the text.
    for (size_t start = out.find(head); start != std::string::npos;) {
        const size_t end = out.find(head, start + head.size());
        screens.push_back(out.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end;
    }
    return screens;
}

std::string GameProcess::StoreContents() const {
    const std::string path = (dataDir_ / std::string(PlayerPrefs::FileName)).string();
    sqlite3* db = nullptr;
    std::string out;
    // Opening read-only keeps this check from creating a store: when none exists the open fails
    // and the result is empty.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs ORDER BY key", -1, &rows, nullptr) == SQLITE_OK)
            while (sqlite3_step(rows) == SQLITE_ROW)
                for (int column = 0; column < 3; ++column) {
                    const unsigned char* text = sqlite3_column_text(rows, column);
                    // SQLite gives a null pointer for a NULL value, which is written as empty text
                    // so the line keeps its separators.
                    out += text ? reinterpret_cast<const char*>(text) : "";
                    out += column < 2 ? ' ' : '\n';
                }
        // Finalizing comes before closing, since an open statement would keep the connection from
        // closing. Both calls accept null, and the close also runs after a failed open, which can
        // still leave a handle to release.
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return out;
}

std::string GameProcess::ReadFile(const std::string& name) const { return Read(dataDir_ / name); }

}  // namespace engine::testing
