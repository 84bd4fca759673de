/*
 * Keeps the running tweens in one shared list and moves them in a single pass per frame. Add puts
 * a tween on the list and, the first time, registers Update as an engine system. Update advances
 * the entries by index and afterwards erases those that were killed or nested in a sequence. The
 * kill and query methods skip these same two kinds, because such entries can stay in the list
 * until the next pass ends.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"

namespace engine {

namespace {

struct Registry {
    std::vector<std::shared_ptr<Tween>> tweens;  // in the order they were made
    bool systemAdded = false;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Exists only for its initializer, which registers the reset during static initialization. The
// reset leaves systemAdded set, so later calls to Add do not register Update a second time.
[[maybe_unused]] const bool kReset = StaticState::OnReset([] {
    registry().tweens.clear();
    TweenManager::defaultEase = Ease::OutQuad;
});

}  // namespace

// The list shares ownership, so a tween keeps running even when the caller drops the returned
// pointer.
void TweenManager::Add(std::shared_ptr<Tween> tween) {
    Registry& r = registry();
    if (!r.systemAdded) {
        r.systemAdded = true;
        Engine::AddSystem(LoopSystem::Tweens, [] { Update(Time::deltaTime, Time::unscaledDeltaTime); });
    }
    r.tweens.push_back(std::move(tween));
}

std::shared_ptr<Sequence> TweenManager::CreateSequence() {
    auto sequence = std::make_shared<Sequence>();
    Add(sequence);
    return sequence;
}

std::shared_ptr<Vibration> TweenManager::Punch(Vibration::Getter getter, Vibration::Setter setter, Vector3 punch,
                                               float duration, int vibrato, float elasticity) {
    auto vibration = Vibration::Punch(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity);
    Add(vibration);
    return vibration;
}

std::shared_ptr<Vibration> TweenManager::Shake(Vibration::Getter getter, Vibration::Setter setter, float duration,
                                               Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    auto vibration =
        Vibration::Shake(std::move(getter), std::move(setter), duration, strength, vibrato, randomness, fadeOut);
    Add(vibration);
    return vibration;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    auto& tweens = registry().tweens;
    // Tweens made during the pass are appended and wait for the next one.
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // Advance may run callbacks that append to the list and reallocate it, so the loop keeps
        // an index and the tween's own address, not an iterator or a reference to the element.
        Tween* tween = tweens[i].get();
        if (tween->killed_ || tween->nested_) continue;
        // An exception ends only the tween that threw it; the others still get their step this
        // frame.
        try {
            tween->Advance(tween->ignoreTimeScale_ ? unscaledDeltaTime : deltaTime);
        } catch (const std::exception& e) {
            tween->killed_ = true;
            Debug::LogError(std::string("[Tween]: a tween failed and was killed: ") + e.what());
        } catch (...) {
            tween->killed_ = true;
            Debug::LogError("[Tween]: a tween failed and was killed.");
        }
    }
    // Erasing waits until the loop is over, since removing entries earlier would shift the indexes
    // still to be visited.
    std::erase_if(tweens, [](const std::shared_ptr<Tween>& t) { return t->killed_ || t->nested_; });
}

template <class Match>
int TweenManager::KillWhere(Match match, bool complete) {
    // Killing may run callbacks that make or kill tweens: go over a copy.
    const std::vector<std::shared_ptr<Tween>> tweens = registry().tweens;
    int killed = 0;
    for (const auto& tween : tweens) {
        // The flags are read at each turn, so a tween killed by an earlier callback is neither
        // killed again nor counted. Tweens made by callbacks are not in the copy and outlive even
        // KillAll.
        if (tween->killed_ || tween->nested_ || !match(*tween)) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::Kill(int id, bool complete) {
    return KillWhere([id](const Tween& t) { return t.id_ == id; }, complete);
}

int TweenManager::Kill(const Object* target, bool complete) {
    // Null means no target here, not a way to reach tweens without one.
    if (!target) return 0;
    return KillWhere([target](const Tween& t) { return t.hasTarget_ && t.target_.get() == target; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

bool TweenManager::IsTweening(int id) {
    for (const auto& t : registry().tweens)
        if (!t->killed_ && !t->nested_ && t->id_ == id) return true;
    return false;
}

bool TweenManager::IsTweening(const Object* target) {
    if (!target) return false;
    for (const auto& t : registry().tweens)
        if (!t->killed_ && !t->nested_ && t->hasTarget_ && t->target_.get() == target) return true;
    return false;
}

// Counts by the two flags alone, so a tween still waiting out its delay is included.
int TweenManager::TotalPlayingTweens() {
    int n = 0;
    for (const auto& t : registry().tweens)
        if (!t->killed_ && !t->nested_) ++n;
    return n;
}

}  // namespace engine
