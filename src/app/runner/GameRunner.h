#pragma once
// Runs the game: sets up the data directory, the store and the logs, loads the first scene of
// the build and steps frames on the real clock, or back to back on a virtual clock, feeding a
// timed input script and printing what is on screen when asked. With a display (and unless
// headless or under tests) the game shows in a window that also feeds its input.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/GameOptions.h"
#include "app/runner/InputScript.h"
#include "app/runner/ScriptDriver.h"

namespace engine {
class GameObject;
namespace window {
class GameWindow;
}
}  // namespace engine

namespace app {

// What the local player moves: the car being driven, else the character (null before there is
// one).
struct PlayerObject {
    engine::GameObject* object = nullptr;
    bool driving = false;
};

// What the runner needs of the game: a printout of the screen, a click by object name or
// path, typing into the focused input field, whether an object is shown, what the player
// moves, the pedestrians alive on the streets, and the developer options applied to the store
// before the first scene.
struct GameHooks {
    std::function<std::string()> dump;
    std::function<bool(const std::string& path)> click;
    std::function<bool(const std::string& text)> type;
    std::function<bool(const std::string& path)> shown;
    std::function<PlayerObject()> player;
    std::function<std::vector<engine::GameObject*>()> pedestrians;
    std::function<void(const GameOptions&)> prepareStore;
};

class GameRunner {
public:
    GameRunner(GameOptions options, std::function<void()> registerScenes, GameHooks game, std::ostream& out);
    ~GameRunner();
    // The process exit code: 0 after a normal end, 1 when the game cannot start.
    int Run();

    static constexpr float kVirtualFrame = 1.0f / 30.0f;
    // The window's size in pixels; the screen the UI is laid out for is drawn scaled into it.
    static constexpr int kWindowWidth = 1280;
    static constexpr int kWindowHeight = 720;
    // Game seconds a when- line of the script waits before the run ends as failed.
    static constexpr float kWaitLimit = 60.0f;
    // Safe from a signal handler: the run quits at the next frame, as the game's own quit does.
    static void RequestQuit();

private:
    void RunDueCommands();
    bool WaitHolds(const ScriptBlock& block) const;
    // The living pedestrian nearest the ground point, or null.
    engine::GameObject* NearestPedestrian(float x, float z) const;
    // What a wait that never held waited for, as its error names it.
    static std::string WaitedFor(const ScriptBlock& block);
    // A log line written while a when-log wait runs.
    void NoteLog(const std::string& message);
    // One frame of the drive-to line's driver, with the player's car.
    void Drive();

    void RunDueDumps();
    void OpenWindow();
    // Window input before a frame; after it, the picture and the screenshots now due.
    void PumpWindow();
    void ShowWindow();
    void Screenshot(const std::string& file);
    void Execute(const ScriptCommand& cmd);
    void Dump(const char* when);
    bool Finished() const;
    // A virtual-clock run with no script line, dump, screenshot or --seconds still to come.
    bool NothingLeftToDrive() const;
    // Logs the scene when it changes, for a run nobody can see.
    void TellSceneOnScreen();

    GameOptions options_;
    std::function<void()> registerScenes_;
    GameHooks game_;
    std::ostream& out_;
    InputScript script_;
    size_t block_ = 0;         // the script block being waited for or run
    bool blockStarted_ = false;
    float blockTime_ = 0.0f;   // when the block's wait began, then when it held
    size_t nextCommand_ = 0;   // in the block
    size_t nextDump_ = 0;
    size_t nextScreenshot_ = 0;
    std::unique_ptr<engine::window::GameWindow> window_;
    std::vector<std::string> keysToRelease_, buttonsToRelease_;
    bool logSeen_ = false;     // the when-log wait's text was logged
    ScriptDriver driver_;
    bool scriptQuit_ = false;
    bool scriptFailed_ = false;
    std::string sceneOnScreen_;
};

}  // namespace app
