/*
 * Covers single tweens from creation to kill: easing, delay, loops, relative and speed-based ends,
 * time scale, lookup by id or target, and failure. TweenValue drives the fixture's own float and
 * Note logs callbacks by name, so a test builds a tween, advances the clock with Step and compares
 * the value and the event list. Creating a tween moves nothing; values change during a step or
 * when a kill completes the tween.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/testing/EngineTest.h"
#include "platform/tween/TweenManager.h"

namespace engine {
namespace {

// A value under tween, with a record of what the tween did to it.
class TweenFixture : public testing::EngineTest {
protected:
    // Linear ease is set here so that the expected values are plain fractions of the way from
    // start to end.
    std::shared_ptr<Tweener<float>> TweenValue(float end, float duration) {
        return TweenManager::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            ->SetEase(Ease::Linear);
    }
    TweenCallback Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }

    // GoogleTest builds a new fixture for each test, so value starts at 0 and the event list
    // starts empty.
    float value = 0.0f;
    std::vector<std::string> events;
};

TEST_F(TweenFixture, PlaysOnTheFakeClockWithCallbacksInOrder) {
    TweenValue(10.0f, 1.0f)->OnStart(Note("start"))->OnComplete(Note("complete"))->OnKill(Note("kill"));
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    Step(3, 0.25f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    // Reaching the end also raises OnKill, after OnComplete, and removes the tween from the
    // playing count.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete", "kill"}));
    EXPECT_EQ(TweenManager::TotalPlayingTweens(), 0);
}

TEST_F(TweenFixture, DefaultEaseIsOutQuad) {
    TweenManager::To<float>([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    Step(1, 0.25f);
    Step(1, 0.25f);
    // Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-5f);
}

TEST_F(TweenFixture, StartValueIsReadWhenTheDelayEnds) {
    int updates = 0;
    TweenValue(10.0f, 1.0f)->SetDelay(0.5f)->OnUpdate([&] { ++updates; });
    Step(1, 0.25f);
    value = 6.0f;  // moved while the tween waits
    Step(1, 0.25f);
    // The first step falls wholly within the delay and raises no update; the one counted is from
    // the step that ends the delay.
    EXPECT_EQ(updates, 1);
    EXPECT_FLOAT_EQ(value, 6.0f);  // the delay ended exactly: the start is shown
    Step(2, 0.25f);
    // Half of the way from 6 to 10. A start read at creation would give 5 here.
    EXPECT_FLOAT_EQ(value, 8.0f);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> expected;  // value after each 0.5 s step of a 0 -> 10 tween of 1 s
};

TEST_F(TweenFixture, LoopsRestartYoyoAndIncrement) {
    // Three loops of 1 s end at the sixth entry. The seventh shows that a finished tween holds its
    // value while the endless one moves on. Yoyo with an odd number of loops finishes going
    // forward, so it rests at 10.
    const LoopCase cases[] = {
        {"restart", 3, LoopType::Restart, {5, 10, 5, 10, 5, 10, 10}},
        {"yoyo", 3, LoopType::Yoyo, {5, 10, 5, 0, 5, 10, 10}},
        {"incremental", 3, LoopType::Incremental, {5, 10, 15, 20, 25, 30, 30}},
        {"endless yoyo", -1, LoopType::Yoyo, {5, 10, 5, 0, 5, 10, 5}},
    };
    for (const LoopCase& c : cases) {
        value = 0.0f;
        auto tween = TweenValue(10.0f, 1.0f)->SetLoops(c.loops, c.type);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Step(2, 0.25f);
            EXPECT_NEAR(value, c.expected[i], 1e-4f) << c.name << " step " << i;
        }
        EXPECT_EQ(tween->IsActive(), c.loops < 0) << c.name;
        // Stops the endless tween of the last case, which would otherwise go on writing to value.
        tween->Kill();
    }
}

TEST_F(TweenFixture, ZeroLengthTweenEndsAtTheFirstStep) {
    value = 1.0f;
    // With no length there is nothing to repeat: despite three loops, one step reaches the end and
    // OnComplete is raised once.
    TweenValue(0.0f, 0.0f)->SetLoops(3)->OnComplete(Note("complete"));
    EXPECT_FLOAT_EQ(value, 1.0f);
    Step();
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

TEST_F(TweenFixture, RelativeAndSpeedBased) {
    value = 4.0f;
    // A relative end is added to the start value: 4 + 2 = 6.
    TweenValue(2.0f, 1.0f)->SetRelative();
    Step(5, 0.25f);
    EXPECT_FLOAT_EQ(value, 6.0f);

    // 5 units per second over a distance of 10: two seconds.
    auto tween = TweenValue(16.0f, 5.0f)->SetSpeedBased();
    Step(4, 0.25f);
    EXPECT_FLOAT_EQ(value, 11.0f);
    // The second argument is read as a speed here, and the duration follows from the distance: (16
    // - 6) / 5 = 2 s. The distance depends on the start value, so the duration is asked for after
    // the tween has begun to play.
    EXPECT_FLOAT_EQ(tween->Duration(), 2.0f);
    Step(4, 0.25f);
    EXPECT_FLOAT_EQ(value, 16.0f);
}

TEST_F(TweenFixture, IgnoringTimeScaleKeepsPlayingWhilePaused) {
    float unscaled = 0.0f;
    TweenValue(10.0f, 1.0f);
    TweenManager::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 10.0f, 1.0f)
        ->SetEase(Ease::Linear)
        ->SetIgnoreTimeScale();
    // At scale 0 the ordinary tween receives no time, while the other still gets the full 0.5 s of
    // the two steps.
    Time::timeScale = 0.0f;
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 5.0f);
}

TEST_F(TweenFixture, KillByIdTargetOrAllWithOrWithoutCompleting) {
    GameObject* go = GameObject::Create("target");
    float a = 0, b = 0, c = 0;
    // Capturing the reference parameter v by reference binds to the caller's float, so the tween
    // may outlast this call but not a, b or c.
    auto make = [&](float& v) {
        return TweenManager::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 10.0f, 1.0f)->SetEase(Ease::Linear);
    };
    make(a)->SetId(7)->OnComplete(Note("a complete"))->OnKill(Note("a kill"));
    make(b)->SetTarget(go)->OnComplete(Note("b complete"))->OnKill(Note("b kill"));
    make(c)->SetId(8);
    Step(1, 0.25f);
    EXPECT_TRUE(TweenManager::IsTweening(7));
    EXPECT_TRUE(TweenManager::IsTweening(go));

    // A plain kill raises OnKill alone; passing true jumps to the end and raises OnComplete before
    // it. The return value counts the tweens that were hit, so the second kill of 7 gives 0.
    EXPECT_EQ(TweenManager::Kill(7), 1);
    EXPECT_EQ(TweenManager::Kill(go, true), 1);
    EXPECT_EQ(TweenManager::Kill(7), 0);
    EXPECT_FLOAT_EQ(a, 2.5f);   // stays where it was
    EXPECT_FLOAT_EQ(b, 10.0f);  // jumped to its end
    EXPECT_EQ(events, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
    EXPECT_FALSE(TweenManager::IsTweening(7));
    EXPECT_FALSE(TweenManager::IsTweening(go));

    // The tween of c is the last one left, hence the count of 1.
    EXPECT_EQ(TweenManager::KillAll(true), 1);
    EXPECT_FLOAT_EQ(c, 10.0f);
    // One more step shows that the killed tween of a no longer writes its value.
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_EQ(TweenManager::TotalPlayingTweens(), 0);
}

TEST_F(TweenFixture, EndlessTweenCompletesAtTheEndOfItsLoop) {
    auto tween = TweenValue(10.0f, 1.0f)->SetLoops(-1, LoopType::Incremental)->OnComplete(Note("complete"));
    Step(5, 0.25f);  // 1.25 s: in the second loop
    // An endless tween has no final end, so completing it finishes the loop it is in. The second
    // incremental loop runs from 10 to 20, which gives 20.
    tween->Kill(true);
    EXPECT_FLOAT_EQ(value, 20.0f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

TEST_F(TweenFixture, TweenOfADestroyedTargetEndsQuietly) {
    GameObject* go = GameObject::Create("target");
    int sets = 0;
    // The setter does nothing but count its calls, which tells whether the tween is still being
    // applied.
    TweenManager::To<float>([] { return 0.0f; }, [&](float) { ++sets; }, 1.0f, 1.0f)
        ->SetTarget(go)
        ->OnComplete(Note("complete"))
        ->OnKill(Note("kill"));
    Step(1, 0.25f);
    Object::Destroy(go);  // at the end of the next frame
    Step(1, 0.25f);
    // Taken after the frame in which the target goes, so the test does not depend on whether the
    // tween still wrote during that frame.
    const int before = sets;
    Step(5, 0.25f);
    EXPECT_EQ(sets, before);
    // Losing the target raises neither OnComplete nor OnKill, yet the tween leaves the playing
    // count.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(TweenManager::TotalPlayingTweens(), 0);
}

TEST_F(TweenFixture, AFailingTweenIsLoggedAndKilledWhileOthersPlayOn) {
    ExpectLog(engine::LogType::Error, "[Tween]: a tween failed and was killed: boom");
    // The setter throws from inside the tween pass. The exception must not reach the test or stop
    // the tween made after it.
    TweenManager::To<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("boom"); }, 1.0f, 1.0f);
    TweenValue(10.0f, 1.0f);
    Step(2, 0.25f);
    EXPECT_TRUE(log.Contains("[Tween]: a tween failed and was killed: boom"));
    // Two steps were played, so a single log entry shows that the tween was gone before the
    // second.
    EXPECT_EQ(log.Count("[Tween]: a tween failed and was killed: boom"), 1);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenFixture, TweensMadeDuringAPassStartInTheNext) {
    float second = 0.0f;
    // The new tween is added while the manager is still in its pass. It gets none of that step's
    // time, so second is 0 now and 2.5 after one further step.
    TweenValue(1.0f, 0.25f)->OnComplete([&] {
        TweenManager::To<float>([&] { return second; }, [&](float v) { second = v; }, 10.0f, 1.0f)->SetEase(Ease::Linear);
    });
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(second, 0.0f);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(second, 2.5f);
}

}  // namespace
}  // namespace engine
