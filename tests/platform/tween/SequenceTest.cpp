/*
 * Plays sequences on the stepped test clock and checks where their child tweens stand after each
 * quarter second. Children are built by Tween, which writes straight into a float of the test, and
 * Note appends to a shared event list so that the order of callbacks can be compared as a whole.
 * The tests cover placement on the timeline, late reading of start values, ownership of children
 * by the sequence, destroyed targets and loops.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/testing/EngineTest.h"
#include "platform/tween/TweenManager.h"

namespace engine {
namespace {

class SequenceFixture : public testing::EngineTest {
protected:
    // The lambdas hold v by reference, so the float must outlive the steps the tween takes. Linear
    // ease keeps the expected values proportional to time.
    std::shared_ptr<Tweener<float>> Tween(float& v, float end, float duration) {
        return TweenManager::To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
            ->SetEase(Ease::Linear);
    }
    TweenCallback Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
    std::vector<std::string> events;
};

TEST_F(SequenceFixture, AppendJoinInsertIntervalAndCallbacksShareOneTimeline) {
    float a = 0, b = 0, c = 0;
    // The tween of a fills 0 to 1 s and b joins it at 0 s. The interval runs from 1 to 1.5 s,
    // where the callback sits. Inserted at 0.25 s with a delay of 0.25 s, c plays from 0.5 to 1 s
    // and so does not lengthen the whole.
    auto seq = TweenManager::CreateSequence()
                   ->Append(Tween(a, 10.0f, 1.0f)->OnComplete(Note("a done")))
                   ->Join(Tween(b, 4.0f, 0.5f))
                   ->AppendInterval(0.5f)
                   ->AppendCallback(Note("callback"))
                   ->Insert(0.25f, Tween(c, 2.0f, 0.5f)->SetDelay(0.25f)->OnStart(Note("c start")))
                   ->OnComplete(Note("sequence done"));
    EXPECT_FLOAT_EQ(seq->Duration(), 1.5f);

    Step(1, 0.25f);  // 0.25 s
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    // The insertion point of c is reached here, but its own delay has still to pass.
    EXPECT_FLOAT_EQ(c, 0.0f);
    Step(2, 0.25f);  // 0.75 s: c started at 0.5 s
    EXPECT_FLOAT_EQ(a, 7.5f);
    EXPECT_FLOAT_EQ(b, 4.0f);
    EXPECT_FLOAT_EQ(c, 1.0f);
    Step(3, 0.25f);  // 1.5 s
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_FLOAT_EQ(c, 2.0f);
    // The callback and the end of the sequence both fall at 1.5 s, and the callback comes first.
    EXPECT_EQ(events, (std::vector<std::string>{"c start", "a done", "callback", "sequence done"}));
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceFixture, NestedTweensReadTheirStartWhenReached) {
    float x = 0;
    // Had the second tween read its start when it was made, it would run from 0 and stand at 10
    // after half its time. Read at 1 s, it gives 10 + (20 - 10) * 0.5 = 15.
    TweenManager::CreateSequence()->Append(Tween(x, 10.0f, 1.0f))->Append(Tween(x, 20.0f, 1.0f));
    Step(6, 0.25f);  // 1.5 s: the second runs from 10, not from 0
    EXPECT_FLOAT_EQ(x, 15.0f);
}

TEST_F(SequenceFixture, TweensInASequenceAreReachedOnlyThroughIt) {
    float x = 0;
    auto child = Tween(x, 10.0f, 1.0f)->SetId(3)->OnKill(Note("child kill"));
    auto seq = TweenManager::CreateSequence()->Append(child)->SetId(4)->OnKill(Note("sequence kill"));
    Step(1, 0.25f);
    // Once appended, the child no longer answers to its own id, so killing by 3 finds nothing and
    // x keeps the value of the last step.
    EXPECT_FALSE(TweenManager::IsTweening(3));
    EXPECT_EQ(TweenManager::Kill(3), 0);
    EXPECT_FLOAT_EQ(x, 2.5f);
    // Completing the sequence carries its child to the end value. The count of 1 is the sequence
    // alone, and the child goes inactive without its own OnKill being raised.
    EXPECT_EQ(TweenManager::Kill(4, true), 1);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FALSE(child->IsActive());
    EXPECT_EQ(events, std::vector<std::string>{"sequence kill"});
}

TEST_F(SequenceFixture, ATweenWhoseTargetIsDestroyedIsSkippedAndTheRestPlaysOn) {
    GameObject* go = GameObject::Create("target");
    float a = 0, b = 0;
    auto seq = TweenManager::CreateSequence()
                   ->Append(Tween(a, 10.0f, 1.0f)->SetTarget(go)->OnComplete(Note("a done")))
                   ->Join(Tween(b, 10.0f, 1.0f))
                   ->OnComplete(Note("sequence done"));
    Step(1, 0.25f);
    Object::DestroyImmediate(go);
    // Five steps make 1.25 s, past the 1 s end. The tween of a stays at the 2.5 it had when its
    // target went, and its OnComplete is not raised.
    Step(4, 0.25f);
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_FLOAT_EQ(b, 10.0f);
    EXPECT_EQ(events, std::vector<std::string>{"sequence done"});
}

struct SequenceLoopCase {
    const char* name;
    LoopType type;
    std::vector<float> expected;  // after each 0.5 s of two loops of 0 -> 10 -> 20 (1 s each)
};

TEST_F(SequenceFixture, LoopsReplayTheWholeTimeline) {
    // Restart jumps back to 0 after 2 s and climbs again; Yoyo walks the timeline backwards from
    // 20 through both tweens to 0.
    const SequenceLoopCase cases[] = {
        {"restart", LoopType::Restart, {5, 10, 15, 20, 5, 10, 15, 20}},
        {"yoyo", LoopType::Yoyo, {5, 10, 15, 20, 15, 10, 5, 0}},
    };
    for (const SequenceLoopCase& c : cases) {
        float x = 0;
        int callbacks = 0;
        auto seq = TweenManager::CreateSequence()
                       ->Append(Tween(x, 10.0f, 1.0f))
                       ->AppendCallback([&] { ++callbacks; })
                       ->Append(Tween(x, 20.0f, 1.0f))
                       ->SetLoops(2, c.type);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Step(2, 0.25f);
            EXPECT_NEAR(x, c.expected[i], 1e-4f) << c.name << " step " << i;
        }
        EXPECT_FALSE(seq->IsActive()) << c.name;
        // The callback sits at 1 s. Restart passes it at 1 s and 3 s, while Yoyo meets it at 3 s
        // on the way back, which does not count.
        EXPECT_EQ(callbacks, c.type == LoopType::Restart ? 2 : 1) << c.name;  // passed going forward only
    }
}

}  // namespace
}  // namespace engine
