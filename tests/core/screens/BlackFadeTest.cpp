/*
 * Drives the BlackFade overlay through its static calls and checks both the moment of the call and
 * the state it settles in. Callbacks made by Note append labels to one list in the fixture, so a
 * test can see which ran, and in what order, while Step and StepSeconds move the frames on in
 * between. A table pairs four starting states with four requests. The remaining tests take up
 * first use, two fades in one frame, the quick fade, scene loads and an overlay placed without an
 * image.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/screens/BlackFade.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace engine;
using ZQ::Common::BlackFade;

namespace {

class BlackFadeTest : public engine::testing::EngineTest {
protected:
    // The label is captured by value, so a callback may run many frames later, but it writes
    // through the fixture pointer and must not outlive the test.
    ZQ::VoidCallback Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    bool Called(const std::string& what) const { return std::find(calls.begin(), calls.end(), what) != calls.end(); }
    // Goes through Instance(), so calling it is itself enough to bring the overlay into being. The
    // pointer is null for an overlay placed without an image.
    Image* image() const { return BlackFade::Instance()->image.get(); }

    std::vector<std::string> calls;
};

enum class From { Hidden, Black, FadingIn, FadingOut };
enum class Request { FadeIn, FadeOut, Show, Hide };

struct FadeCase {
    From from;
    Request request;
    bool calledAtOnce;      // the request's callback ran inside the call
    bool blackAfter;        // once everything has settled
    bool earlierCompletes;  // the fade already running calls its callback
};

// The overlay's state machine: requests from every state. A fade asked for while one runs, or
// from the wrong end, is dropped and its callback runs at once; only the immediate operations
// cut a running fade short, and only from its own side.
TEST_F(BlackFadeTest, StateMachine) {
    // Rows run in the order of the two enums. For example, FadingIn with Hide expects no callback
    // at once, black at the end and the earlier callback run, because hiding does not stop a fade
    // towards black. FadingIn with Show also ends black, but the earlier callback is lost, since
    // that call does cut the fade short.
    const FadeCase cases[] = {
        {From::Hidden, Request::FadeIn, false, true, false},
        {From::Hidden, Request::FadeOut, true, false, false},
        {From::Hidden, Request::Show, false, true, false},
        {From::Hidden, Request::Hide, false, false, false},
        {From::Black, Request::FadeIn, true, true, false},
        {From::Black, Request::FadeOut, false, false, false},
        {From::Black, Request::Show, false, true, false},
        {From::Black, Request::Hide, false, false, false},
        {From::FadingIn, Request::FadeIn, true, true, true},
        {From::FadingIn, Request::FadeOut, true, true, true},
        {From::FadingIn, Request::Show, false, true, false},
        {From::FadingIn, Request::Hide, false, true, true},
        {From::FadingOut, Request::FadeIn, true, false, true},
        {From::FadingOut, Request::FadeOut, true, false, true},
        {From::FadingOut, Request::Show, false, false, true},
        {From::FadingOut, Request::Hide, false, false, false},
    };
    int index = 0;
    for (const FadeCase& c : cases) {
        // The number leads back to the row: it is four times the starting state plus the request,
        // so "case 11" is FadingIn with Hide.
        const std::string name = "case " + std::to_string(index++);
        // Resets the shared overlay between rows. This works only from a settled state, as hiding
        // leaves a running fade-in alone; the check at the end of each row that nothing is
        // tweening keeps that true.
        BlackFade::HideImmediate();
        calls.clear();
        switch (c.from) {
            case From::Hidden: break;
            case From::Black: BlackFade::ShowImmediate(); break;
            case From::FadingIn:
                BlackFade::FadeIn(Note("earlier"), 1.0f, Ease::InOutSine);
                // A fade does not start inside the call, so frames must pass before the request
                // can meet a running one. Ten of them must still leave the one-second fade
                // unfinished, which the assertion confirms.
                Step(10);
                ASSERT_TRUE(BlackFade::Instance()->IsTweening()) << name;
                break;
            case From::FadingOut:
                BlackFade::ShowImmediate();
                BlackFade::FadeOut(Note("earlier"), 1.0f, Ease::InOutSine);
                Step(10);
                ASSERT_TRUE(BlackFade::Instance()->IsTweening()) << name;
                break;
        }
        switch (c.request) {
            case Request::FadeIn: BlackFade::FadeIn(Note("request"), 0.5f, Ease::InOutSine); break;
            case Request::FadeOut: BlackFade::FadeOut(Note("request"), 0.5f, Ease::InOutSine); break;
            case Request::Show: BlackFade::ShowImmediate(); break;
            case Request::Hide: BlackFade::HideImmediate(); break;
        }
        // No frame has passed since the request, so a label found here can only come from a
        // callback run inside the call.
        EXPECT_EQ(Called("request"), c.calledAtOnce) << name;
        // Longer than the one-second earlier fade and the half-second request, so whichever of
        // them is running has ended.
        StepSeconds(2.0f);
        // Show and Hide take no callback. Both fades must have reported by now, whether they were
        // dropped or played to the end.
        const bool isFade = c.request == Request::FadeIn || c.request == Request::FadeOut;
        EXPECT_EQ(Called("request"), isFade) << name;
        EXPECT_EQ(Called("earlier"), c.earlierCompletes) << name;
        EXPECT_EQ(BlackFade::Instance()->IsBlackOn(), c.blackAfter) << name;
        EXPECT_FALSE(BlackFade::Instance()->IsTweening()) << name;
        EXPECT_EQ(image()->enabled(), c.blackAfter) << name;
        EXPECT_FLOAT_EQ(image()->color().a, c.blackAfter ? 1.0f : 0.0f) << name;
    }
}

TEST_F(BlackFadeTest, FirstUseBuildsTheOverlayHidden) {
    BlackFade* fade = BlackFade::Instance();
    GameObject* root = fade->gameObject();
    EXPECT_EQ(root->name(), "[Black-Fade]");
    auto* canvas = root->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->sortingOrder(), 9999);
    ASSERT_NE(image(), nullptr);
    EXPECT_EQ(image()->gameObject()->name(), "Black-Image");
    auto* rect = dynamic_cast<RectTransform*>(image()->transform());
    // Anchors at opposite corners, (0,0) and (1,1), tie the image to its parent's full area.
    EXPECT_EQ(rect->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax(), Vector2(1, 1));
    EXPECT_FALSE(image()->enabled());
    EXPECT_FALSE(fade->IsBlackOn());

    BlackFade::ShowImmediate();
    EXPECT_TRUE(image()->enabled());
    EXPECT_EQ(image()->color(), Color::black());
    EXPECT_EQ(BlackFade::Instance(), fade);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(BlackFadeTest, AFadeStartsAtTheEndOfTheFrameAndTwoInOneFrameBothComplete) {
    BlackFade::Instance();
    BlackFade::FadeIn(Note("first"), 0.1f, Ease::InOutSine);
    BlackFade::FadeIn(Note("second"), 0.1f, Ease::InOutSine);
    // Neither request has started its fade yet, so the second does not find one running and is not
    // dropped as it would be a frame later.
    EXPECT_FALSE(BlackFade::Instance()->IsTweening());
    Step();
    EXPECT_TRUE(BlackFade::Instance()->IsTweening());
    EXPECT_TRUE(image()->enabled());
    StepSeconds(0.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(BlackFade::Instance()->IsBlackOn());
}

TEST_F(BlackFadeTest, QuickFadeWhileBlackRunsTheActionAtOnceAndLiftsTheBlackAfterAPause) {
    BlackFade::ShowImmediate();
    BlackFade::QuickFadeInAndOut(Note("action"));
    EXPECT_EQ(calls, std::vector<std::string>{"action"});
    // Two checks bracket the pause: nothing moves at 0.05 s, the fade runs at 0.15 s, and by 0.45
    // s in all the black is gone.
    StepSeconds(0.05f);
    EXPECT_FALSE(BlackFade::Instance()->IsTweening());
    StepSeconds(0.1f);
    EXPECT_TRUE(BlackFade::Instance()->IsTweening());
    // The overlay counts as black until the fade-out has finished, not merely until it begins.
    EXPECT_TRUE(BlackFade::Instance()->IsBlackOn());
    StepSeconds(0.3f);
    EXPECT_FALSE(BlackFade::Instance()->IsBlackOn());
    EXPECT_FALSE(image()->enabled());
}

TEST_F(BlackFadeTest, QuickFadeFromHiddenFadesInRunsTheActionAndFadesOut) {
    BlackFade::Instance();
    BlackFade::QuickFadeInAndOut(Note("action"));
    // The action has to wait for full black: it has not run at 0.2 s, has run by 0.35 s while the
    // screen is still black, and the overlay is clear again by 0.85 s.
    StepSeconds(0.2f);
    EXPECT_TRUE(calls.empty());
    StepSeconds(0.15f);
    EXPECT_EQ(calls, std::vector<std::string>{"action"});
    EXPECT_TRUE(BlackFade::Instance()->IsBlackOn());
    StepSeconds(0.5f);
    EXPECT_FALSE(BlackFade::Instance()->IsBlackOn());
}

TEST_F(BlackFadeTest, SceneLoadLiftsTheBlackOnlyWhenAskedAndBlack) {
    SceneManager::AddScene("A", [] {});
    SceneManager::AddScene("B", [] {});
    SceneManager::LoadScene("A");
    BlackFade::Instance();

    BlackFade::FadeOutOnSceneLoad = true;
    SceneManager::LoadScene("B");  // not black: no fade, the flag waits for a later load
    EXPECT_TRUE(BlackFade::FadeOutOnSceneLoad);

    BlackFade::ShowImmediate();
    SceneManager::LoadScene("A");
    // The load uses up the flag at once, while the fade itself is seen running only after a frame.
    EXPECT_FALSE(BlackFade::FadeOutOnSceneLoad);
    Step();
    EXPECT_TRUE(BlackFade::Instance()->IsTweening());
    StepSeconds(0.5f);
    EXPECT_FALSE(BlackFade::Instance()->IsBlackOn());
    EXPECT_EQ(BlackFade::Instance()->gameObject()->name(), "[Black-Fade]");  // kept across loads
}

TEST_F(BlackFadeTest, APlacedOverlayWithoutImageLogsAndStillRunsTheCallbacks) {
    ExpectLog(engine::LogType::Error, "[BlackFade] : Image component is missing !!");
    GameObject::Create("Overlay")->AddComponent<BlackFade>();
    EXPECT_TRUE(log.Contains("[BlackFade] : Image component is missing !!"));
    // With no image to show, the request leaves the state unchanged, so the overlay never reports
    // black.
    BlackFade::ShowImmediate();
    EXPECT_FALSE(BlackFade::Instance()->IsBlackOn());
    BlackFade::FadeIn(Note("in"), 0.1f, Ease::InOutSine);
    BlackFade::FadeOut(Note("out"), 0.1f, Ease::InOutSine);
    // Both callbacks ran without a single frame passing, so callers waiting on a fade are not left
    // hanging.
    EXPECT_EQ(calls, (std::vector<std::string>{"in", "out"}));

    // A second overlay removes its own object.
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<BlackFade>();
    Step();
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    EXPECT_EQ(BlackFade::Instance()->gameObject()->name(), "Overlay");
}

}  // namespace
