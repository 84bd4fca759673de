/*
 * Checks how listeners are added, called and removed on Action and Event, including removal during
 * a call and listeners whose owner has been destroyed.
 */
#include "platform/core/Action.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {
struct Subscriber : MonoBehaviour {
    int calls = 0;
    void OnValue(int) { ++calls; }
};
class ActionTest : public engine::testing::EngineTest {};
}  // namespace

TEST_F(ActionTest, BoundListenersAreRemovedByTheSameBindAndSkippedWhenTheirOwnerIsGone) {
    Action<int> changed;
    changed(1);  // no listener: nothing happens
    auto* a = GameObject::Create("a")->AddComponent<Subscriber>();
    auto* b = GameObject::Create("b")->AddComponent<Subscriber>();
    changed += Bind(a, &Subscriber::OnValue);
    changed += Bind(b, &Subscriber::OnValue);
    changed(1);
    // This is a new Bind, not the stored one, so two binds match when object and method are the
    // same. Afterwards a has heard one call and b two.
    changed -= Bind(a, &Subscriber::OnValue);
    changed(2);
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 2);
    Ref<Subscriber> bRef(b);
    Object::DestroyImmediate(b->gameObject());
    changed(3);  // must not touch the destroyed listener
    EXPECT_FALSE(bRef);
}

TEST_F(ActionTest, AListenerMayUnsubscribeWhileInvoked) {
    Action<> ev;
    int first = 0, second = 0;
    // Declared before the lambda so that the lambda can capture it and remove itself. Removing it
    // mid-call must not make the next listener miss its turn: after two calls first is 1 and
    // second is 2.
    Listener<> self;
    self = Listener<>([&] {
        ++first;
        ev -= self;
    });
    ev += self;
    ev += [&] { ++second; };
    ev();
    ev();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    ev = nullptr;
    EXPECT_FALSE(ev);
}

TEST_F(ActionTest, EventListListeners) {
    Event<int> clicked;
    int sum = 0;
    Listener<int> add([&](int v) { sum += v; });
    clicked.AddListener(add);
    clicked.Invoke(2);
    clicked.RemoveListener(add);
    clicked.Invoke(5);
    EXPECT_EQ(sum, 2);
    EXPECT_EQ(clicked.GetListenerCount(), 0);
}
