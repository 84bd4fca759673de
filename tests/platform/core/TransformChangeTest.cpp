#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// A module watching transforms sees each watched one that moved, itself or through a transform
// above it, once per take; moves elsewhere list nothing; re-parenting carries the watch along.
TEST_F(TransformChangeTest, WatchedTransformsMovedThemselvesOrFromAboveAreListedOnce) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* child = GameObject::Create("child")->transform();
    Transform* grandchild = GameObject::Create("grandchild")->transform();
    Transform* other = GameObject::Create("other")->transform();
    child->SetParent(root);
    grandchild->SetParent(child);
    detail::WatchTransform(child);
    detail::WatchTransform(grandchild);
    detail::DropMovedWatchedTransforms();
    auto moved = [] {
        std::vector<Transform*> out;
        detail::TakeMovedWatchedTransforms(out);
        std::vector<std::string> names;
        for (Transform* t : out) names.push_back(t->gameObject()->name());
        std::sort(names.begin(), names.end());
        return names;
    };
    using Names = std::vector<std::string>;
    struct Case {
        const char* name;
        void (*apply)(Transform* root, Transform* child, Transform* grandchild, Transform* other);
        Names listed;
    };
    const Case cases[] = {
        {"own move", [](Transform*, Transform*, Transform* g, Transform*) { g->set_localPosition({1, 0, 0}); },
         {"grandchild"}},
        {"moves above, twice", [](Transform* r, Transform* c, Transform*, Transform*) {
             r->Translate({0, 1, 0});
             c->Translate({0, 1, 0});
             r->Translate({0, 1, 0});
         }, {"child", "grandchild"}},
        {"unwatched move", [](Transform*, Transform*, Transform*, Transform* o) { o->Translate({0, 1, 0}); }, {}},
        {"re-parented", [](Transform*, Transform* c, Transform*, Transform* o) { c->SetParent(o); },
         {"child", "grandchild"}},
        {"new parent moves", [](Transform*, Transform*, Transform*, Transform* o) { o->Translate({0, 1, 0}); },
         {"child", "grandchild"}},
        {"old parent moves", [](Transform* r, Transform*, Transform*, Transform*) { r->Translate({0, 1, 0}); }, {}},
        {"unwatched", [](Transform*, Transform* c, Transform*, Transform* o) {
             detail::UnwatchTransform(c);
             o->Translate({0, 1, 0});
         }, {"grandchild"}},
        {"destroyed while listed", [](Transform*, Transform*, Transform* g, Transform* o) {
             g->Translate({0, 1, 0});
             Object::DestroyImmediate(g->gameObject());
             o->Translate({0, 1, 0});
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply(root, child, grandchild, other);
        EXPECT_EQ(detail::WatchedTransformsMoved(), !c.listed.empty());
        EXPECT_EQ(moved(), c.listed);
        EXPECT_FALSE(detail::WatchedTransformsMoved());
    }
}

}  // namespace

namespace {

// World poses are kept between reads: every change above or at a transform is seen by the next
// read, which gives what a transform built fresh in the same place gives.
TEST_F(TransformChangeTest, AWorldPoseReadAgainAfterAChangeAboveItIsWorkedOutAgain) {
    Transform* top = GameObject::Create("top")->transform();
    Transform* middle = GameObject::Create("middle")->transform();
    Transform* leaf = GameObject::Create("leaf")->transform();
    Transform* other = GameObject::Create("other")->transform();
    middle->SetParent(top, false);
    leaf->SetParent(middle, false);
    leaf->set_localPosition({0, 0, 2});
    middle->set_localPosition({1, 0, 0});
    other->set_position({0, 5, 0});
    struct Case {
        const char* name;
        void (*apply)(Transform* top, Transform* middle, Transform* leaf, Transform* other);
        Vector3 expected;
    };
    const Case cases[] = {
        {"the top moves", [](Transform* t, Transform*, Transform*, Transform*) { t->set_position({10, 0, 0}); }, {11, 0, 2}},
        {"the middle turns",
         [](Transform*, Transform* m, Transform*, Transform*) { m->set_localRotation(Quaternion::Euler(0, 90, 0)); },
         {13, 0, 0}},
        {"the top scales", [](Transform* t, Transform*, Transform*, Transform*) { t->set_localScale({2, 2, 2}); },
         {16, 0, 0}},
        {"the middle is carried by another parent",
         [](Transform*, Transform* m, Transform*, Transform* o) { m->SetParent(o, false); }, {3, 5, 0}},
        {"the leaf moves itself", [](Transform*, Transform*, Transform* l, Transform*) { l->set_localPosition({0, 0, 1}); },
         {2, 5, 0}},
        {"the leaf leaves its parent, staying put",
         [](Transform*, Transform*, Transform* l, Transform*) { l->SetParent(nullptr, true); }, {2, 5, 0}},
        {"the old parent moves without it", [](Transform*, Transform* m, Transform*, Transform*) { m->Translate({0, 9, 0}); },
         {2, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)leaf->position();  // a read before the change keeps the old pose
        c.apply(top, middle, leaf, other);
        const Vector3 p = leaf->position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
        // The same chain worked out from scratch, bit for bit.
        Matrix4x4 fresh = Matrix4x4::identity();
        std::vector<const Transform*> chain;
        for (const Transform* t = leaf; t; t = t->parent()) chain.push_back(t);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            fresh = fresh * Matrix4x4::TRS((*it)->localPosition(), (*it)->localRotation(), (*it)->localScale());
        const Vector3 q = fresh.MultiplyPoint3x4(Vector3::zero());
        EXPECT_EQ(p.x, q.x);
        EXPECT_EQ(p.y, q.y);
        EXPECT_EQ(p.z, q.z);
    }
}

}  // namespace
