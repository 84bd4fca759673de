// Process start to the main menu, the game run on its virtual clock: the waits the start-up
// itself asks for (the intro movie, the minimum load time, the fades) pass as game time, so
// what is measured is the work of starting the process, building the scenes and stepping
// the frames.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/profile/PlayerDataManager.h"
#include "platform/core/Debug.h"
#include "platform/storage/PlayerPrefs.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

void BM_ProcessStartToMainMenu(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    const fs::path dir = fs::temp_directory_path() / "zq-bench-startup";
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    engine::PlayerPrefs::Open((dir / "data" / "prefs.sqlite").string());
    PlayerDataManager::LoadData();
    PlayerDataManager::Data->Progress.FinishedFirstCinematics = true;
    PlayerDataManager::SaveData();
    engine::PlayerPrefs::Close();
    // The menu is up at about 11.3 s of game time; the run stops right after.
    std::ofstream(dir / "script.txt") << "11.6 quit\n";

    const std::string data = (dir / "data").string(), script = (dir / "script.txt").string();
    const char* argv[] = {GAME_EXECUTABLE, "--fast", "--data-dir", data.c_str(), "--script", script.c_str(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, GAME_EXECUTABLE, &quiet, nullptr, const_cast<char* const*>(argv), environ) != 0) {
            state.SkipWithError("cannot start the game");
            break;
        }
        int status = 0;
        // A crash or a failed run would otherwise read as a fast start.
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not run to the menu and exit cleanly");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    fs::remove_all(dir);
}
BENCHMARK(BM_ProcessStartToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace
