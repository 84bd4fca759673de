/*
 * Checks the two ways to learn that a transform moved: a global change count that can be compared
 * for one transform, and a watch list that reports moved transforms. Both follow the hierarchy
 * downwards, so moving a parent counts for its children but not the reverse. Each test runs a
 * table of small changes against a few shared transforms. The changes add up from row to row, so
 * the order of the rows is part of the test.
 */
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
        // A plain function pointer is enough because the lambdas in the table capture nothing; the
        // transforms come in as arguments.
        void (*apply)(Transform* parent, Transform* child);
    };
    // "parent" has to come before "parent's pose": only once the child hangs below the parent can
    // moving the parent count for it.
    const Change changes[] = {
        {"position", [](Transform*, Transform* c) { c->set_position({1, 2, 3}); }},
        {"local rotation", [](Transform*, Transform* c) { c->set_localRotation(Quaternion::Euler(0, 30, 0)); }},
        {"scale", [](Transform*, Transform* c) { c->set_localScale({2, 2, 2}); }},
        {"parent", [](Transform* p, Transform* c) { c->SetParent(p); }},
        {"parent's pose", [](Transform* p, Transform*) { p->Translate({0, 1, 0}); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Taken afresh for each row, so an earlier change can't make a later one pass.
        const auto before = detail::TransformChangeCount();
        EXPECT_FALSE(detail::TransformChangedSince(child, before));
        change.apply(parent, child);
        EXPECT_GT(detail::TransformChangeCount(), before);
        EXPECT_TRUE(detail::TransformChangedSince(child, before));  // a parent's change counts for the child
    }
    // Reading the pose or scale and clearing hasChanged must leave the count alone, or mere
    // readers would look like movers.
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
    // Discards whatever the set-up has marked, so the first row sees its own move alone.
    detail::DropMovedWatchedTransforms();
    // Takes the pending list, which empties it, and returns the names sorted, so the rows don't
    // depend on the order in which transforms are reported.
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
    // Each row starts from the hierarchy the last one left. After "re-parented" the child and
    // grandchild sit below other, so moving other lists both and moving root lists neither.
    const Case cases[] = {
        {"own move", [](Transform*, Transform*, Transform* g, Transform*) { g->set_localPosition({1, 0, 0}); },
         {"grandchild"}},
        {"moves above, twice", [](Transform* r, Transform* c, Transform*, Transform*) {
             // Three moves, two of them on root, still give one entry for each watched transform.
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
             // Ending the watch on the child leaves the grandchild's own watch in place, though it
             // is reached through the child.
             detail::UnwatchTransform(c);
             o->Translate({0, 1, 0});
         }, {"grandchild"}},
        {"destroyed while listed", [](Transform*, Transform*, Transform* g, Transform* o) {
             g->Translate({0, 1, 0});
             // Destroyed at once, while its move is still pending: the list must drop it rather
             // than hand out a dead pointer. Moving other then adds nothing, as the child is no
             // longer watched.
             Object::DestroyImmediate(g->gameObject());
             o->Translate({0, 1, 0});
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply(root, child, grandchild, other);
        // Asked before moved() empties the list, and again afterwards to show that taking also
        // clears the flag.
        EXPECT_EQ(detail::WatchedTransformsMoved(), !c.listed.empty());
        EXPECT_EQ(moved(), c.listed);
        EXPECT_FALSE(detail::WatchedTransformsMoved());
    }
}

}  // namespace
