/*
 * Holds the quit flags, the opened links and the data directory in one shared state behind static
 * methods. Quit raises a request, and ProcessQuit makes it final once the quit callbacks have run.
 * A hook registered at static initialisation lets a reset put the state back to its defaults.
 */
#include "platform/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Resources.h"
#include "platform/core/StaticState.h"
#include "platform/core/detail/World.h"

extern char** environ;

namespace engine {
namespace {
struct AppState {
    bool quitRequested = false;
    bool quit = false;
    std::vector<std::string> urls;
    std::string dataDir;
};
AppState& State() {
    static AppState state;
    return state;
}
}  // namespace

bool Application::isPlaying() { return !State().quit; }
bool Application::IsQuitting() { return State().quitRequested || State().quit; }

void Application::Quit() {
    State().quitRequested = true;
    if (!detail::World::Get().inFrame) ProcessQuit();
}

void Application::ProcessQuit() {
    AppState& s = State();
    // Without a request, or after a finished quit, nothing happens, so calling this again does not
    // repeat the callbacks.
    if (!s.quitRequested || s.quit) return;
    detail::Lifecycle::ApplicationQuit();
    // Set after the callbacks, so isPlaying() is still true while they run, although IsQuitting()
    // is too.
    s.quit = true;
}

void Application::OpenURL(const std::string& url) {
    State().urls.push_back(url);
    // The link is already recorded here, so openedURLs() lists it even when no opener is started.
    if (std::getenv("GAME_TEST") || !std::getenv("DISPLAY")) return;
    // No shell: the link is one argument of the opener.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, WNOHANG);
    }
}

const std::vector<std::string>& Application::openedURLs() { return State().urls; }

std::string Application::persistentDataPath() {
    AppState& s = State();
    // An override is returned as it stands, without the zq-game folder; an empty one counts as
    // unset.
    if (!s.dataDir.empty()) return s.dataDir;
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = std::filesystem::temp_directory_path();
    // With XDG_DATA_HOME unset and HOME=/home/u this gives /home/u/.local/share/zq-game. The
    // directory is not created here.
    return (base / "zq-game").string();
}

void Application::SetPersistentDataPath(std::string path) { State().dataDir = std::move(path); }

std::string Application::dataPath() { return Resources::AssetsPath(); }

void Application::ResetForTests() { State() = AppState{}; }

namespace {
[[maybe_unused]] const bool kReset = StaticState::OnReset(&Application::ResetForTests);
}  // namespace

}  // namespace engine
