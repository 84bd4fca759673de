/*
 * Run sets up the data directory, log, analytics and store, loads a scene and then repeats frames
 * until Finished() holds. Around each engine step the window is polled, due script commands are
 * fed in, and dumps and screenshots are written. Progress through the script and the timed outputs
 * is kept as indexes that are compared with Time::unscaledTime. Log messages come back through a
 * sink into NoteLog, so what the game logs can release a waiting script block. Without a window
 * the same loop runs on, with window_ null.
 */
#include "app/runner/GameRunner.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCodeNames.h"
#include "platform/input/TouchControls.h"
#include "platform/net/NetworkClient.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/AnalyticsFileSink.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/window/GameWindow.h"

namespace app {

namespace fs = std::filesystem;

namespace {
// The type a signal handler may portably write. It is never cleared, so one request holds for the
// rest of the process.
volatile std::sig_atomic_t g_quitRequested = 0;
}  // namespace

// Does no more than a signal handler may: RunDueCommands later sees the flag and makes the real
// Quit call from the frame loop.
void GameRunner::RequestQuit() { g_quitRequested = 1; }

// Keeps out as a reference, so the stream must outlive the runner.
GameRunner::GameRunner(GameOptions options, std::function<void()> registerScenes, GameHooks game, std::ostream& out)
    : options_(std::move(options)), registerScenes_(std::move(registerScenes)), game_(std::move(game)), out_(out) {
    // RunDueDumps walks the times with one index and stops at the first that is not due. Given 5
    // and 2 unsorted, the dump for 2 s would be held back until 5 s.
    std::sort(options_.dumpTimes.begin(), options_.dumpTimes.end());
    // Same index walk as the dumps. Stable, so screenshots asked for at the same time are saved in
    // the order given.
    std::stable_sort(options_.screenshots.begin(), options_.screenshots.end(),
                     [](const GameOptions::Screenshot& a, const GameOptions::Screenshot& b) { return a.time < b.time; });
}

// Defined here, where GameWindow is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
GameRunner::~GameRunner() = default;

// Failing to open is not an error for the run: window_ ends up null, and the code that uses it
// tests for that.
void GameRunner::OpenWindow() {
    using namespace engine;
    // Tests run headless whatever display the machine has.
    if (!options_.headless && !std::getenv("GAME_TEST")) {
        window_ = std::make_unique<window::GameWindow>();
        std::string why;
        if (!window_->Open("ZQ City", kWindowWidth, kWindowHeight, why)) {
            if (why != "no display") Debug::LogWarning("game: no window (" + why + "); running headless");
            // Keeps the rule that a non-null window_ is an open one.
            window_.reset();
        }
    }
    if (!window_ && !options_.screenshots.empty()) Debug::LogWarning("game: no window, so no screenshots are taken");
}

void GameRunner::PumpWindow() {
    if (window_) window_->PumpEvents();
}

void GameRunner::ShowWindow() {
    if (!window_) return;
    window_->Present();
    // A loop, since one long frame can pass several times. With times 1.00 and 1.02 and a clock
    // that goes from 0.99 to 1.03, both files are saved in this call.
    while (nextScreenshot_ < options_.screenshots.size() &&
           engine::Time::unscaledTime >= options_.screenshots[nextScreenshot_].time) {
        // The index moves on whether or not the save works, so a failing file is not tried again
        // every frame.
        Screenshot(options_.screenshots[nextScreenshot_++].file);
    }
}

// Uses window_ without a test, so callers must check it first. A failed save is logged but leaves
// the exit code alone.
void GameRunner::Screenshot(const std::string& file) {
    std::string error;
    if (!window_->SaveScreenshot(file, error)) engine::Debug::LogError("game: screenshot failed: " + error);
}

// The early returns come before any sink is added or store opened, so they have nothing to undo.
// Later failures set code instead and fall through to the shared teardown at the end.
int GameRunner::Run() {
    using namespace engine;
    std::string error;
    if (!options_.scriptPath.empty() && !InputScript::Load(options_.scriptPath, script_, error)) {
        Debug::LogError("game: " + error);
        return 1;
    }

    const std::string dataDir = options_.dataDir.empty() ? Application::persistentDataPath() : options_.dataDir;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    // The error code is tested, not the return value, which is also false when the directory
    // already exists.
    if (ec) {
        Debug::LogError("game: cannot create the data directory '" + dataDir + "': " + ec.message());
        return 1;
    }
    Application::SetPersistentDataPath(dataDir);
    NetworkClient::Settings().ServerAddress = options_.server;

    std::ofstream logFile(fs::path(dataDir) / "game.log", std::ios::app);
    // The sink holds a reference to the local logFile, so it has to be removed before Run returns.
    // Errors logged above this point do not reach game.log.
    int logSink = Debug::AddSink([this, &logFile](const LogEntry& e) {
        // Indexed by the numeric value of the entry's type, so the order here must match that
        // enum.
        static const char* levels[] = {"info", "warning", "error"};
        logFile << '[' << levels[static_cast<int>(e.type)] << "] " << e.message << '\n';
        // Flushed line by line, so that a crash does not lose the last messages before it.
        logFile.flush();
        NoteLog(e.message);
    });
    AnalyticsFileSink analytics((fs::path(dataDir) / "analytics.jsonl").string());
    // Registered by address although it is a local, hence the RemoveSink below.
    Analytics::AddSink(&analytics);
    PlayerPrefs::Open((fs::path(dataDir) / std::string(PlayerPrefs::FileName)).string());
    // Needs the store already open, and runs before a scene can read the profile.
    if (game_.prepareStore) game_.prepareStore(options_);

    int code = 0;
    registerScenes_();
    // Looked up only after registerScenes_ has filled the list. A negative index means the name is
    // unknown.
    const int first = options_.scene.empty() ? 0 : SceneManager::GetBuildIndexByName(options_.scene);
    // Tested first, so an empty scene list gives code 1 even when a scene name was asked for. Code
    // 2 is kept for a name that is not registered.
    if (SceneManager::sceneCountInBuildSettings() == 0) {
        Debug::LogError("game: no scenes are registered.");
        code = 1;
    } else if (first < 0) {
        Debug::LogError("game: there is no scene '" + options_.scene + "'.");
        code = 2;
    } else {
        SceneManager::LoadScene(first);
        OpenWindow();
        // Each step advances by kVirtualFrame, 1/30 s, however long it really took: 10 game
        // seconds are about 300 frames on a machine of any speed.
        if (options_.fast) {
            // Tested before the first frame, so a limit of 0 seconds steps no frame at all.
            while (!Finished()) {
                PumpWindow();
                // Before the step, so this frame already sees the script's input; the dumps come
                // after it and print the result.
                RunDueCommands();
                Engine::Step(kVirtualFrame);
                RunDueDumps();
                ShowWindow();
                // Finished() is asked again because the step may just have ended the run, and then
                // the message below would be wrong.
                if (!Finished() && NothingLeftToDrive()) {
                    // A virtual clock with nothing to drive it would spin for ever.
                    std::ostringstream at;
                    at << std::fixed << std::setprecision(2) << Time::unscaledTime;
                    Debug::Log("game: the run ends at " + at.str() + " s: " +
                               (options_.scriptPath.empty() ? std::string("no --script") : "the script has nothing left") +
                               " and no --seconds was given.");
                    break;
                }
            }
        } else {
            if (!window_) {
                Debug::Log(
                    "game: running on the real clock, headless: nothing is drawn; --dump or a script's dump line "
                    "prints the screen, and Ctrl-C ends the run.");
            }
            // The last frame's picture and dumps are put out before new input is taken in. The
            // returned value tells the loop whether to go on.
            Engine::RunRealtime([&] {
                ShowWindow();
                RunDueDumps();
                PumpWindow();
                RunDueCommands();
                if (!window_) TellSceneOnScreen();
                return !Finished();
            });
        }
        if (options_.dumpAtEnd) Dump("end");
        // A wait that timed out ends the loop like a normal quit; only here does it become a
        // failing exit code.
        if (scriptFailed_) code = 1;
    }

    // The store closes after the engine shuts down, so code run by the shutdown can still use it.
    // The log sink goes last, so messages from these steps still reach game.log.
    window_.reset();
    Engine::Shutdown();
    PlayerPrefs::Close();
    Analytics::RemoveSink(&analytics);
    Debug::RemoveSink(logSink);
    return code;
}

// Unscaled time is used for the limit, so a game that pauses or slows its own time still ends on
// schedule.
bool GameRunner::Finished() const {
    if (scriptQuit_ || !engine::Application::isPlaying()) return true;
    return options_.seconds >= 0.0f && engine::Time::unscaledTime >= options_.seconds;
}

// With no script loaded the block list is empty, so the script part holds from the start: a fast
// run with no script, limit, dump times or screenshots ends after one frame.
bool GameRunner::NothingLeftToDrive() const {
    // Screenshots are taken only with a window.
    const bool screenshotsLeft = window_ && nextScreenshot_ < options_.screenshots.size();
    return options_.seconds < 0.0f && block_ >= script_.blocks().size() && nextDump_ >= options_.dumpTimes.size() &&
           !screenshotsLeft;
}

void GameRunner::TellSceneOnScreen() {
    const std::string scene = engine::SceneManager::GetActiveScene().name();
    // Compared by name, so loading the same scene again logs nothing.
    if (scene == sceneOnScreen_) return;
    sceneOnScreen_ = scene;
    engine::Debug::Log("game: on screen: scene \"" + scene + "\" (Ctrl-C ends the run).");
}

// Moves through the script as far as the current time allows: wait for a block, run its due
// commands, go on to the next. Several blocks can complete in one call. Each way out calls Drive
// once, so the driver gets one update per frame.
void GameRunner::RunDueCommands() {
    using namespace engine;
    // The flag stays set, so IsQuitting keeps Quit from being called again every frame.
    if (g_quitRequested && !Application::IsQuitting()) Application::Quit();
    // Taps pressed in the previous frame are released now.
    for (const std::string& k : keysToRelease_) Input::ReleaseKey(*KeyCodeFromName(k));
    for (const std::string& b : buttonsToRelease_) TouchControls::ReleaseButton(b);
    keysToRelease_.clear();
    buttonsToRelease_.clear();
    const auto& blocks = script_.blocks();
    while (block_ < blocks.size() && !scriptQuit_) {
        const ScriptBlock& block = blocks[block_];
        if (!blockStarted_) {
            if (!WaitHolds(block)) {
                // Here blockTime_ is still the moment the block above finished, which is when this
                // wait began.
                if (Time::unscaledTime - blockTime_ >= kWaitLimit) {
                    Debug::LogError("script line " + std::to_string(block.line) + ": waited " +
                                    std::to_string(static_cast<int>(kWaitLimit)) + " s for " + WaitedFor(block));
                    // scriptQuit_ ends the loop through Finished(), and scriptFailed_ makes the
                    // exit code 1.
                    scriptFailed_ = scriptQuit_ = true;
                }
                // The car must keep being steered during a wait, or a when-near that waits for it
                // to arrive could not come true.
                Drive();
                return;
            }
            blockStarted_ = true;
            logSeen_ = false;
            // From here on blockTime_ is the base of the command times. If a wait holds at 12.4 s,
            // a command at 1.5 is due at 13.9 s; the first block counts from 0.
            blockTime_ = block.wait.empty() ? 0.0f : Time::unscaledTime;
            nextCommand_ = 0;
        }
        // Commands are sorted by time, so the first one not yet due ends the search.
        while (nextCommand_ < block.commands.size() && blockTime_ + block.commands[nextCommand_].time <= Time::unscaledTime)
            Execute(block.commands[nextCommand_++]);
        if (nextCommand_ < block.commands.size()) break;
        ++block_;
        blockStarted_ = false;
        blockTime_ = Time::unscaledTime;
    }
    Drive();
}

// Asked again every frame until it holds. A hook the game did not set makes its wait never hold,
// so the script then fails at kWaitLimit.
bool GameRunner::WaitHolds(const ScriptBlock& block) const {
    using namespace engine;
    if (block.wait.empty()) return true;
    if (block.wait == "when-scene") return SceneManager::GetActiveScene().name() == block.target;
    if (block.wait == "when-log") return logSeen_;
    if (block.wait == "when-dump") return game_.dump && game_.dump().find(block.target) != std::string::npos;
    if (block.wait == "when-near") {
        // "player" and "pedestrian" are reserved words, so objects with those names cannot be
        // reached here. The nearest pedestrian is enough: if it is outside the circle, so are the
        // others.
        const GameObject* object = block.target == "player"       ? (game_.player ? game_.player().object : nullptr)
                                   : block.target == "pedestrian" ? NearestPedestrian(block.x, block.z)
                                                                  : GameObject::Find(block.target);
        if (!object) return false;
        const Vector3 at = object->transform()->position();
        const float dx = at.x - block.x, dz = at.z - block.z;
        // Compares squares to save the root, and ignores height. With radius 5, an offset of 3 and
        // 4 gives 25 <= 25 and holds: the edge counts as inside.
        return dx * dx + dz * dz <= block.radius * block.radius;
    }
    // Only when-visible gets this far, as InputScript::Parse rejects other waits.
    return game_.shown && game_.shown(block.target);
}

engine::GameObject* GameRunner::NearestPedestrian(float x, float z) const {
    engine::GameObject* nearest = nullptr;
    float best = 0.0f;
    for (engine::GameObject* ped : game_.pedestrians ? game_.pedestrians() : std::vector<engine::GameObject*>{}) {
        const engine::Vector3 at = ped->transform()->position();
        const float d = (at.x - x) * (at.x - x) + (at.z - z) * (at.z - z);
        // The first one is taken without looking at best, whose 0 would beat every distance. On a
        // tie the earlier one stays.
        if (!nearest || d < best) {
            nearest = ped;
            best = d;
        }
    }
    return nearest;
}

// Has a case for each wait in WaitHolds, with when-visible as the last return; a new wait needs
// adding to both.
std::string GameRunner::WaitedFor(const ScriptBlock& block) {
    const std::string target = "\"" + InputScript::Printable(block.target) + "\"";
    if (block.wait == "when-scene") return "the scene " + target;
    if (block.wait == "when-log") return "a log line with " + target;
    if (block.wait == "when-dump") return "the screen to show " + target;
    if (block.wait == "when-near") {
        std::ostringstream circle;
        circle << " within " << block.radius << " m of (" << block.x << ", " << block.z << ")";
        return "the object " + target + circle.str();
    }
    return "the object " + target;
}

void GameRunner::NoteLog(const std::string& message) {
    const auto& blocks = script_.blocks();
    // Text counts only while its own wait is running. A line logged by a command of the block
    // above comes too early, because blockStarted_ is still true then.
    if (block_ < blocks.size() && !blockStarted_ && blocks[block_].wait == "when-log" &&
        message.find(blocks[block_].target) != std::string::npos)
        logSeen_ = true;
}

void GameRunner::Drive() {
    if (!driver_.active()) return;
    const PlayerObject player = game_.player ? game_.player() : PlayerObject{};
    // On foot the driver gets null: it lets its buttons go but stays active, and drives on once
    // the player is in a car.
    driver_.Update(player.driving ? player.object : nullptr, engine::Time::deltaTime);
}

void GameRunner::RunDueDumps() {
    while (nextDump_ < options_.dumpTimes.size() && engine::Time::unscaledTime >= options_.dumpTimes[nextDump_]) {
        Dump("at");
        ++nextDump_;
    }
}

// Parse has already checked argument counts, key names and numbers, so args are indexed and
// converted here without another test. A new verb needs a branch here and an entry in the parser's
// table. A target that is not found only logs a warning, and the script goes on.
void GameRunner::Execute(const ScriptCommand& cmd) {
    using namespace engine;
    const std::string& verb = cmd.verb;
    const std::string where = "script line " + std::to_string(cmd.line) + ": ";
    if (verb == "click") {
        if (!game_.click || !game_.click(cmd.args[0]))
            Debug::LogWarning(where + "nothing to click at '" + InputScript::Printable(cmd.args[0]) + "'");
        return;
    }
    const bool touch = verb.starts_with("button") || verb == "axis" || verb == "joystick";
    // A joystick may be known only by its axis, so "Main-Joystick" also passes as
    // "Main-Joystick-X". An unknown name is only warned about; the command still runs.
    if (touch && !TouchControls::IsKnown(cmd.args[0]) && !TouchControls::IsKnown(cmd.args[0] + "-X")) {
        Debug::LogWarning(where + "no touch control named '" + InputScript::Printable(cmd.args[0]) +
                          "' has been read by the game so far");
    }
    if (verb == "type") {
        if (!game_.type || !game_.type(cmd.args[0]))
            Debug::LogWarning(where + "no focused input field to type '" + InputScript::Printable(cmd.args[0]) + "' into");
    } else if (verb == "key") {
        Input::PressKey(*KeyCodeFromName(cmd.args[0]));
        // Released at the start of the next RunDueCommands, so the key stays down for the engine
        // step between.
        keysToRelease_.push_back(cmd.args[0]);
    } else if (verb == "key-down") {
        Input::PressKey(*KeyCodeFromName(cmd.args[0]));
    } else if (verb == "key-up") {
        Input::ReleaseKey(*KeyCodeFromName(cmd.args[0]));
    } else if (verb == "button") {
        TouchControls::PressButton(cmd.args[0]);
        buttonsToRelease_.push_back(cmd.args[0]);
    } else if (verb == "button-down") {
        TouchControls::PressButton(cmd.args[0]);
    } else if (verb == "button-up") {
        TouchControls::ReleaseButton(cmd.args[0]);
    } else if (verb == "axis") {
        TouchControls::SetAxis(cmd.args[0], std::stof(cmd.args[1]));
    } else if (verb == "joystick") {
        TouchControls::MoveJoystick(cmd.args[0], {std::stof(cmd.args[1]), std::stof(cmd.args[2])});
    } else if (verb == "screenshot") {
        if (window_) Screenshot(cmd.args[0]);
        else Debug::LogWarning("script line " + std::to_string(cmd.line) + ": no window, so no screenshot '" + cmd.args[0] + "'");
    } else if (verb == "drive-to") {
        driver_.DriveTo(std::stof(cmd.args[0]), std::stof(cmd.args[1]), std::stof(cmd.args[2]));
    } else if (verb == "drive-after") {
        // The pedestrian is picked once, when the command runs. The driver then follows that one
        // even if another comes nearer.
        if (GameObject* ped = NearestPedestrian(std::stof(cmd.args[0]), std::stof(cmd.args[1])))
            driver_.DriveAfter(ped, std::stof(cmd.args[2]));
        else
            Debug::LogWarning(where + "no pedestrian to drive after");
    } else if (verb == "drive-off") {
        driver_.Stop();
    } else if (verb == "dump") {
        Dump("at");
    } else if (verb == "quit") {
        // Only sets a flag, so the end dump and the teardown in Run still happen.
        scriptQuit_ = true;
    }
}

void GameRunner::Dump(const char* when) {
    std::ostringstream head;
    // Built in its own stream, so the fixed two-digit format does not stick to out_.
    head << "== screen " << when << ' ' << std::fixed << std::setprecision(2) << engine::Time::unscaledTime
         << " s, scene \"" << engine::SceneManager::GetActiveScene().name() << "\" ==\n";
    out_ << head.str() << (game_.dump ? game_.dump() : std::string("(no screen)\n"));
    out_.flush();
}

}  // namespace app
