/*
 * Building the fixture silences stderr, seeds the random generator with a fixed number, opens the
 * preference store and adds a log sink that collects whatever is not a plain log line. The test
 * body then drives frames and scenes through the helpers and announces the problems it provokes.
 * Nothing is judged until destruction, when the collected entries and the announcements are
 * compared, so an announcement may come before or after the line it covers.
 */
#include "platform/testing/EngineTest.h"

#include <unistd.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StaticState.h"
#include "platform/math/Random.h"
#include "platform/storage/PlayerPrefs.h"

namespace engine::testing {
namespace {
const char* TypeName(LogType type) { return type == LogType::Warning ? "warning" : "error"; }
}  // namespace

EngineTest::EngineTest() {
    Debug::SetStderrEnabled(false);
    Random::InitState(12345);
    PlayerPrefs::OpenInMemory();
    sink_ = Debug::AddSink([this](const LogEntry& e) {
        if (e.type != LogType::Log) problems_.push_back(e);
    });
    static int count = 0;
    // The process id separates test processes that run in parallel, and the counter separates the
    // tests within one process.
    tempDir_ = std::filesystem::path(::testing::TempDir()) /
               ("engine-test-" + std::to_string(getpid()) + "-" + std::to_string(++count));
    std::filesystem::remove_all(tempDir_);
    std::filesystem::create_directories(tempDir_);
}

EngineTest::~EngineTest() {
    // Shutdown and reset come while the sink is still attached, so problems logged during teardown
    // are judged too. The sink captures this and must be gone before the members are destroyed.
    Engine::Shutdown();
    StaticState::ResetAll();
    Debug::RemoveSink(sink_);
    CheckLog();
    // The error_code overload reports a failed removal without throwing, which matters inside a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(tempDir_, ignored);
}

void EngineTest::Step(int frames, float dt) { Engine::Step(frames, dt); }

void EngineTest::StepSeconds(float seconds, float dt) {
    // The small slack absorbs float rounding: a quotient a hair above 60 still gives 60 frames,
    // not 61, while 1.2 still rounds up to 2.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
    Engine::Step(frames, dt);
}

Scene EngineTest::LoadScene(const std::string& name, const std::function<void()>& builder) {
    SceneManager::AddScene(name, builder);
    SceneManager::LoadScene(name);
    return SceneManager::GetActiveScene();
}

void EngineTest::ExpectLog(LogType type, std::string line) { expected_.push_back({type, std::move(line), true}); }

void EngineTest::ExpectLogStartingWith(LogType type, std::string start) {
    expected_.push_back({type, std::move(start), false});
}

void EngineTest::CheckLog() {
    for (const LogEntry& entry : problems_) {
        bool announced = false;
        for (Expected& e : expected_) {
            const bool match = e.type == entry.type &&
                               (e.wholeLine ? entry.message == e.text : entry.message.starts_with(e.text));
            // The loop goes on after a match, so overlapping announcements are all marked as seen
            // by one entry.
            if (match) announced = e.seen = true;
        }
        if (!announced) ADD_FAILURE() << "unexpected " << TypeName(entry.type) << ": " << entry.message;
    }
    for (const Expected& e : expected_)
        if (!e.seen) ADD_FAILURE() << "expected " << TypeName(e.type) << " was not logged: " << e.text;
}

}  // namespace engine::testing
