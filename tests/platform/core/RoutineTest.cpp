/*
 * Drives coroutines and async tasks through hand-stepped frames and checks when they resume, stop,
 * cancel or fail. Worker's routines and tasks append to its trace as they go, so one comparison of
 * that list proves both the order and, where a frame number is added, the timing. A test starts a
 * routine or task on the worker that SetUp put in a scene, advances the clock with Step or
 * StepSeconds, then compares the trace. Nothing moves on between those calls, so state changed
 * there is seen by the next frame.
 */
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Task.h"
#include "platform/core/Time.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {
class Worker : public MonoBehaviour {
public:
    std::vector<std::string> trace;
    bool flag = false;

    Coroutine Child() {
        trace.push_back("child");
        co_await NextFrame{};
        trace.push_back("child done");
    }
    // Passes through a timed wait, a nested routine and a polled condition in turn. The frame
    // number is recorded around the waits that the test times, so a resume one frame early or late
    // changes the trace.
    Coroutine Main() {
        trace.push_back("start@" + std::to_string(Time::frameCount));
        co_await WaitForSeconds{0.5f};
        trace.push_back("seconds@" + std::to_string(Time::frameCount));
        co_await Child();
        co_await WaitUntil{[this] { return flag; }};
        trace.push_back("until@" + std::to_string(Time::frameCount));
    }
    Task<int> Compute() {
        co_await Delay(100);
        trace.push_back("computed");
        co_return 42;
    }
    // The int comes back through co_await, so "got 42" can follow "computed" only if the inner
    // task's result reached the outer one.
    Task<> UseCompute() {
        int v = co_await Compute();
        trace.push_back("got " + std::to_string(v));
    }
    Task<> Fails() {
        co_await NextFrame{};
        throw std::runtime_error("bad data");
    }
};

class RoutineTest : public engine::testing::EngineTest {
protected:
    // Not owned: the object belongs to the scene. Tests use it right after SetUp, so the scene's
    // builder has to have run by then.
    Worker* w = nullptr;
    void SetUp() override {
        LoadScene("s", [this] { w = GameObject::Create("W")->AddComponent<Worker>(); });
    }
};
}  // namespace

TEST_F(RoutineTest, RoutineRunsToFirstWaitThenResumesOnTime) {
    w->StartCoroutine(w->Main());
    // No frame has been stepped yet, so StartCoroutine itself must run the body up to its first
    // wait.
    EXPECT_EQ(w->trace, (std::vector<std::string>{"start@0"}));
    const float dt = 1.0f / 64.0f;  // exact in binary: 0.5 s is frame 32
    // Frame 32 ends the timed wait and lets the child finish; the routine then polls flag, still
    // false through frame 41. Set after that, it is first seen true in frame 42.
    Step(41, dt);
    w->flag = true;
    Step(2, dt);
    EXPECT_EQ(w->trace, (std::vector<std::string>{"start@0", "seconds@32", "child", "child done", "until@42"}));
}

TEST_F(RoutineTest, RoutineStopsWhenItsObjectIsDeactivatedAndDoesNotResumeOnReactivation) {
    RoutineHandle h = w->StartCoroutine(w->Main());
    EXPECT_TRUE(h.IsRunning());
    w->gameObject()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    w->gameObject()->SetActive(true);
    // 60 frames of 0.02 s make 1.2 s, well past the 0.5 s wait, so a routine that was merely
    // paused would have added to the trace.
    Step(60, 0.02f);
    EXPECT_EQ(w->trace, (std::vector<std::string>{"start@0"}));
}

TEST_F(RoutineTest, StopCoroutineAndStartOnInactiveObject) {
    ExpectLog(engine::LogType::Error, "Coroutine couldn't be started because the game object 'W' is inactive!");
    RoutineHandle h = w->StartCoroutine(w->Main());
    w->StopCoroutine(h);
    Step(60, 0.02f);
    EXPECT_EQ(w->trace.size(), 1u);
    w->gameObject()->SetActive(false);
    EXPECT_FALSE(w->StartCoroutine(w->Main()));
    EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the game object 'W' is inactive!"));
}

TEST_F(RoutineTest, ConditionsKeepWhatTheyCapture) {
    struct Holder : MonoBehaviour {
        bool done = false;
        Coroutine Wait(std::shared_ptr<int> value) {
            const int* v = value.get();  // the routine keeps the value; the conditions point at it
            co_await WaitUntil{[v] { return *v > 2; }};
            co_await WaitWhile{[v] { return *v < 5; }};
            done = true;
        }
    };
    auto* h = GameObject::Create("H")->AddComponent<Holder>();
    auto value = std::make_shared<int>(0);
    h->StartCoroutine(h->Wait(value));
    // Each pass raises the value before the frame that polls it: 3 ends the WaitUntil, 5 ends the
    // WaitWhile. The cap of 8 turns a routine that hangs into a failure instead of an endless
    // loop.
    for (int i = 0; i < 8 && !h->done; ++i) {
        ++*value;
        Step();
    }
    EXPECT_TRUE(h->done);
    Step();  // the finished routine lets go of its copy
    EXPECT_EQ(value.use_count(), 1);
}

TEST_F(RoutineTest, TaskResultFlowsToTheAwaitingTask) {
    Task<> t = w->UseCompute();
    EXPECT_FALSE(t.IsCompleted());
    StepSeconds(0.12f);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(w->trace, (std::vector<std::string>{"computed", "got 42"}));
}

TEST_F(RoutineTest, TaskIsCancelledWithItsOwner) {
    Task<> t = w->UseCompute();
    Object::Destroy(w->gameObject());
    Step();
    // Five times the 100 ms delay, so a task that outlived its owner would have resumed by now.
    StepSeconds(0.5f);
    EXPECT_FALSE(t.IsCompleted());
    // Nothing resumed on the destroyed object; nothing logged.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(RoutineTest, TaskFaultIsLoggedNotThrown) {
    ExpectLog(engine::LogType::Error, "Exception in async task of Worker: bad data");
    Task<> t = w->Fails();
    // The throw comes after a NextFrame, thus inside a step; the exception must end up in the task
    // and the log, not leave Step.
    Step(2);
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_TRUE(log.Contains("Exception in async task of Worker: bad data"));
}
