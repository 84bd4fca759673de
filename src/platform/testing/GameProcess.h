#pragma once
// End-to-end runs of a game executable: each run plays on the virtual clock (--fast) in a data
// directory of its own, fed a script. The run's output and stderr are kept, and a warning or an
// error in its game.log that the test did not announce with ExpectLog fails the test.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Debug.h"

namespace engine::testing {

class GameProcess {
public:
    struct Result {
        int exitCode = -1;
        std::string out;  // what the run printed (the screens)
        std::string err;  // its stderr
    };

    GameProcess(std::filesystem::path executable, std::filesystem::path dataDir);

    // Runs the executable with --fast --data-dir and the script, then the extra arguments.
    Result Run(const std::string& script, const std::vector<std::string>& extra = {});
    // The next run must log this warning or error (exactly this line), and may.
    void ExpectLog(LogType type, std::string line);

    // The printouts of a run in order, each from its "== screen" line up to the next one.
    static std::vector<std::string> Screens(const std::string& out);
    // A file the run left in the data directory ("analytics.jsonl", "game.log"), whole.
    std::string ReadFile(const std::string& name) const;
    // Every entry of the store the runs left ("key type value" lines in key order).
    std::string StoreContents() const;
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    void CheckLog(const std::string& written, const Result& result);

    std::filesystem::path executable_;
    std::filesystem::path dataDir_;
    std::vector<std::pair<LogType, std::string>> expected_;
    int runs_ = 0;
};

}  // namespace engine::testing
