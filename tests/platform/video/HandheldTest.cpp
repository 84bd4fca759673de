/*
 * Checks how long a coroutine waits on a full screen movie: its registered length, until a
 * permitted touch, or not at all for an unknown name. Time moves only through Step, so the moment
 * of ending can be compared exactly.
 */
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/testing/EngineTest.h"
#include "platform/video/Handheld.h"

using namespace engine;

namespace {
struct Viewer : MonoBehaviour {
    // Negative means the movie has not ended yet.
    float endedAt = -1.0f;
    Coroutine Watch(FullScreenMovieControlMode mode) {
        co_await Handheld::PlayFullScreenMovie("intro.mp4", Color::black(), mode);
        endedAt = Time::unscaledTime;
    }
};
class HandheldTest : public engine::testing::EngineTest {
protected:
    Viewer* v = nullptr;
    void SetUp() override {
        // A name must be given a length before it is played, otherwise it counts as unknown.
        Handheld::SetMovieLength("intro.mp4", 2.0f);
        v = GameObject::Create("viewer")->AddComponent<Viewer>();
    }
};
constexpr float kDt = 0.25f;
}  // namespace

TEST_F(HandheldTest, PlaysForItsLengthAndATouchCancelsOnlyWhenAllowed) {
    struct Case {
        FullScreenMovieControlMode mode;
        // Seconds from the start. The touch comes after two steps of 0.25 and is seen in the
        // third, hence 0.75.
        float ends;
    } cases[] = {{FullScreenMovieControlMode::CancelOnInput, 0.75f}, {FullScreenMovieControlMode::Hidden, 2.0f}};
    for (const Case& c : cases) {
        v->endedAt = -1.0f;
        float start = Time::unscaledTime;
        v->StartCoroutine(v->Watch(c.mode));
        // The coroutine runs up to its first wait inside StartCoroutine, so the movie is playing
        // before any step.
        EXPECT_EQ(Handheld::PlayingMovie(), "intro.mp4");
        Step(2, kDt);
        Input::SetTouches({Touch{0, {10, 10}, {}, TouchPhase::Began, 1}});
        Step(1, kDt);
        Input::SetTouches({});
        // With the three steps before, this makes 3.75 seconds, well past the full 2.
        Step(12, kDt);
        EXPECT_FLOAT_EQ(v->endedAt - start, c.ends);
        EXPECT_EQ(Handheld::PlayingMovie(), "");
    }
}

TEST_F(HandheldTest, UnknownMovieEndsAtOnce) {
    ExpectLog(engine::LogType::Warning, "Handheld: no movie 'missing.mp4'; nothing is played.");
    struct Unknown : MonoBehaviour {
        bool done = false;
        Coroutine Watch() {
            co_await Handheld::PlayFullScreenMovie("missing.mp4");
            done = true;
        }
    };
    auto* u = GameObject::Create("u")->AddComponent<Unknown>();
    u->StartCoroutine(u->Watch());
    // No step is taken: the wait must finish within StartCoroutine itself.
    EXPECT_TRUE(u->done);
    EXPECT_TRUE(log.Contains("Handheld: no movie 'missing.mp4'; nothing is played."));
}
