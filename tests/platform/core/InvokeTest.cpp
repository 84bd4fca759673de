/*
 * Checks delayed and repeating method calls on a component, stepping time by hand and counting how
 * often each method ran.
 */
#include "platform/core/MonoBehaviour.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {
class Timer : public MonoBehaviour {
public:
    int once = 0, ticks = 0;
    void Once() { ++once; }
    void Tick() { ++ticks; }
};

class InvokeTest : public engine::testing::EngineTest {
protected:
    Timer* t = nullptr;
    void SetUp() override {
        LoadScene("s", [this] { t = GameObject::Create("T")->AddComponent<Timer>(); });
    }
};

// A power of two, so steps add up without rounding: 32 of them are exactly 0.5 s, and 31 fall
// short of it.
constexpr float kDt = 1.0f / 64.0f;
}  // namespace

TEST_F(InvokeTest, InvokeRunsOnceAfterItsDelay) {
    t->Invoke(&Timer::Once, 0.5f);
    EXPECT_TRUE(t->IsInvoking(&Timer::Once));
    Step(31, kDt);
    EXPECT_EQ(t->once, 0);
    Step(1, kDt);
    EXPECT_EQ(t->once, 1);
    Step(64, kDt);
    EXPECT_EQ(t->once, 1);
    EXPECT_FALSE(t->IsInvoking());
}

TEST_F(InvokeTest, RepeatingCatchesUpOnLongFramesAndStopsWhenCancelled) {
    t->InvokeRepeating(&Timer::Tick, 0.0f, 0.02f);
    // Far beyond the time stepped here, so it stays pending and shows that cancelling Tick by name
    // leaves other calls alone.
    t->Invoke(&Timer::Once, 10.0f);
    Step(1, 0.1f);  // due at 0, 0.02, ..., 0.1
    EXPECT_EQ(t->ticks, 6);
    t->CancelInvoke(&Timer::Tick);
    EXPECT_FALSE(t->IsInvoking(&Timer::Tick));
    EXPECT_TRUE(t->IsInvoking(&Timer::Once));
    Step(10, 0.1f);
    EXPECT_EQ(t->ticks, 6);
    t->CancelInvoke();
    EXPECT_FALSE(t->IsInvoking());
}

TEST_F(InvokeTest, CallsEndWithTheirComponent) {
    t->InvokeRepeating(&Timer::Tick, 0.1f, 0.1f);
    // Destroyed before the first call is due at 0.1 s. The 2 s stepped afterwards would raise some
    // twenty calls if they outlived the component; t must not be used again.
    Object::Destroy(t->gameObject());
    Step(20, 0.1f);
    EXPECT_TRUE(log.Entries().empty());
}
