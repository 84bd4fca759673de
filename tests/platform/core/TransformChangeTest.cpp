#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {

class TransformChangeTest : public engine::testing::EngineTest {};

TEST_F(TransformChangeTest, EveryPoseScaleOrParentChangeCountsAndReadsDoNot) {
    Transform* parent = GameObject::Create("parent")->transform();
    Transform* child = GameObject::Create("child")->transform();
    struct Change {
        const char* name;
        void (*apply)(Transform* parent, Transform* child);
    };
    const Change changes[] = {
        {"position", [](Transform*, Transform* c) { c->set_position({1, 2, 3}); }},
        {"local rotation", [](Transform*, Transform* c) { c->set_localRotation(Quaternion::Euler(0, 30, 0)); }},
        {"scale", [](Transform*, Transform* c) { c->set_localScale({2, 2, 2}); }},
        {"parent", [](Transform* p, Transform* c) { c->SetParent(p); }},
        {"parent's pose", [](Transform* p, Transform*) { p->Translate({0, 1, 0}); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const auto before = detail::TransformChangeCount();
        EXPECT_FALSE(detail::TransformChangedSince(child, before));
        change.apply(parent, child);
        EXPECT_GT(detail::TransformChangeCount(), before);
        EXPECT_TRUE(detail::TransformChangedSince(child, before));  // a parent's change counts for the child
    }
    const auto before = detail::TransformChangeCount();
    (void)child->position();
    (void)child->lossyScale();
    child->hasChanged = false;
    EXPECT_EQ(detail::TransformChangeCount(), before);
    child->set_position({5, 5, 5});
    EXPECT_FALSE(detail::TransformChangedSince(parent, before));  // but not the other way
}

}  // namespace
