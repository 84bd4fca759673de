/*
 * Drives the player loop, either by explicit steps or against the real clock, and tears the engine
 * down. Both ways of running end in the single-frame Step, so a frame does the same work under a
 * virtual clock. Systems are passed on to the player loop, which gives out their ids.
 */
#include "platform/core/Engine.h"

#include <chrono>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Screen.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/core/detail/Invoker.h"
#include "platform/core/detail/PlayerLoop.h"
#include "platform/core/detail/World.h"

namespace engine {
namespace {
[[maybe_unused]] const bool kReset = StaticState::OnReset([] {
    Screen::width = Screen::kDefaultWidth;
    Screen::height = Screen::kDefaultHeight;
    Screen::dpi = Screen::kDefaultDpi;
});
}  // namespace

void Engine::Step(float deltaSeconds) { detail::PlayerLoop::Get().Frame(deltaSeconds); }

void Engine::Step(int frames, float deltaSeconds) {
    // Every frame gets the full delta: Step(3, 0.02f) runs three frames of 0.02 seconds. A count
    // of zero or less runs none.
    for (int i = 0; i < frames; ++i) Step(deltaSeconds);
}

void Engine::RunRealtime(const std::function<bool()>& keepRunning) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (Application::isPlaying() && keepRunning()) {
        // Read again on each pass, so a changed target rate applies from the next frame.
        const int fps = Time::targetFrameRate > 0 ? Time::targetFrameRate : 60;
        const auto frame = std::chrono::duration<double>(1.0 / fps);
        auto now = clock::now();
        // The delta spans from one frame start to the next, sleep included; the first is close to
        // zero.
        Step(static_cast<float>(std::chrono::duration<double>(now - last).count()));
        last = now;
        // Sleeping until a point counted from the frame's start absorbs the work done: at 60
        // frames per second, 5 ms of work leaves about 11.7 ms. A frame over budget does not
        // sleep, and its extra time shows up in the next delta.
        std::this_thread::sleep_until(now + std::chrono::duration_cast<clock::duration>(frame));
    }
}

int Engine::AddSystem(LoopSystem slot, std::function<void()> system) {
    return detail::PlayerLoop::Get().AddSystem(slot, std::move(system));
}

void Engine::RemoveSystem(int id) { detail::PlayerLoop::Get().RemoveSystem(id); }

bool Engine::InFrame() { return detail::World::Get().inFrame; }

void Engine::Shutdown() {
    detail::World& w = detail::World::Get();
    for (auto& scene : w.scenes) {
        // The loop runs over a copy, so destroying a root may change scene->roots without
        // upsetting the iteration. Objects go before the resets below, while the scheduler and
        // invoker still have their state.
        const std::vector<GameObject*> roots(scene->roots.begin(), scene->roots.end());
        for (GameObject* root : roots) detail::Lifecycle::DestroyObjectNow(root);
        scene->roots.clear();
    }
    detail::Scheduler::Get().Reset();
    detail::Invoker::Get().Reset();
    detail::PlayerLoop::Get().Reset();
    Resources::Clear();
    w.Reset();
    SceneManager::ResetForTests();
    Time::ResetForTests();
}

}  // namespace engine
