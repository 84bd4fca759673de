/*
 * Checks how lanes find the lanes that follow them and how a traffic light runs through timed
 * phases. Lanes are containers whose child objects are the nodes; after a Step each test reads the
 * followers they were linked to, and linking can be run again by hand when lanes change. Lights
 * are stepped to chosen moments, where the current phase and the active state of its objects are
 * compared with a table.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/packages/traffic/TrafficLight.h"
#include "platform/packages/traffic/WaypointContainer.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {

// Builds a lane whose nodes are children of its object, in driving order: the first is where the
// lane begins, the last where it ends. The container itself stays at the origin.
WaypointContainer* Lane(const char* name, std::initializer_list<Vector3> nodes) {
    GameObject* go = GameObject::Create(name);
    auto* lane = go->AddComponent<WaypointContainer>();
    for (Vector3 p : nodes) {
        GameObject* node = GameObject::Create(std::string(name) + "-node");
        node->transform()->SetParent(go->transform(), false);
        node->transform()->set_position(p);
    }
    return lane;
}

// Followers are held by Ref, so an entry whose lane was destroyed shows up as "(gone)" and fails
// the comparison instead of crashing it.
std::vector<std::string> Names(const WaypointContainer* lane) {
    std::vector<std::string> names;
    for (const Ref<WaypointContainer>& f : lane->followers) names.push_back(f ? f->gameObject()->name() : "(gone)");
    return names;
}

using Traffic = engine::testing::EngineTest;

TEST_F(Traffic, ContainersLinkTheLanesThatBeginAtTheirEndUnlessAnOverrideSaysOtherwise) {
    WaypointContainer* north = nullptr;
    WaypointContainer* pinned = nullptr;
    WaypointContainer* deadEnd = nullptr;
    LoadScene("Lanes", [&] {
        // North ends at (0, 0, 20). Ahead begins 6 m from there and Right about 6.4 m, so both
        // follow. Back begins nearer, at about 3.2 m, but runs the opposite way, so distance alone
        // must not decide. Far is 40 m off.
        north = Lane("North", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
        Lane("Ahead", {{0, 0, 26}, {0, 0, 40}});
        Lane("Right", {{5, 0, 24}, {20, 0, 24}});
        Lane("Back", {{-3, 0, 21}, {-3, 0, 0}});  // the other side of the road: a U-turn
        Lane("Far", {{0, 0, 60}, {0, 0, 80}});
        deadEnd = Lane("DeadEnd", {{50, 0, 0}, {50, 0, 10}});
        pinned = Lane("Pinned", {{0, 0, 40}, {0, 0, 50}});
        // Far has to be created before this line, because Find looks it up by name.
        pinned->followersOverride = {GameObject::Find("Far")->GetComponent<WaypointContainer>()};
    });
    Step();
    EXPECT_EQ(Names(north), (std::vector<std::string>{"Ahead", "Right"}));
    EXPECT_EQ(Names(pinned), (std::vector<std::string>{"Far"})) << "the override wins over Ahead's neighbour";
    EXPECT_TRUE(deadEnd->followers.empty());
    ASSERT_EQ(north->Nodes().size(), 3u);
    EXPECT_EQ(north->Nodes()[2]->position(), Vector3(0, 0, 20));

    // Linking again after a lane is gone leaves it out.
    Object::Destroy(GameObject::Find("Right"));
    // The step lets the destruction take effect before the lanes are linked again.
    Step();
    north->LinkFollowers();
    EXPECT_EQ(Names(north), (std::vector<std::string>{"Ahead"}));
}

TEST_F(Traffic, LightsCycleTheirPhasesAndShowOnlyTheCurrentPhasesObjects) {
    TrafficLight* light = nullptr;
    GameObject *green = nullptr, *amber = nullptr, *red = nullptr, *stop = nullptr;
    LoadScene("Light", [&] {
        green = GameObject::Create("Green");
        amber = GameObject::Create("Amber");
        red = GameObject::Create("Red");
        stop = GameObject::Create("Stop");
        light = GameObject::Create("Light")->AddComponent<TrafficLight>();
        // Each phase has a name, a length in seconds and the objects it shows. One cycle takes 10
        // + 2 + 8 = 20 s.
        light->phases = {{"go", 10, {green}}, {"amber", 2, {amber, stop}}, {"stop", 8, {red, stop}}};
    });
    struct Check {
        float at;
        int phase;
        bool green, amber, red, stop;
    };
    // The times count from the start of the scene and keep half a second or more away from a phase
    // change. 31.0 is 11 s into the second cycle, so amber shows again.
    const Check checks[] = {
        {0.5f, 0, true, false, false, false}, {10.5f, 1, false, true, false, true},
        {12.5f, 2, false, false, true, true}, {20.5f, 0, true, false, false, false},
        {31.0f, 1, false, true, false, true},
    };
    float now = 0;
    for (const Check& c : checks) {
        SCOPED_TRACE(c.at);
        // Steps by the difference from the last check, since the light keeps running from one row
        // to the next.
        StepSeconds(c.at - now, 0.05f);
        now = c.at;
        EXPECT_EQ(light->currentPhase(), c.phase);
        EXPECT_EQ(green->activeSelf(), c.green);
        EXPECT_EQ(amber->activeSelf(), c.amber);
        EXPECT_EQ(red->activeSelf(), c.red);
        EXPECT_EQ(stop->activeSelf(), c.stop) << "shared by two phases, shown through both";
    }
}

TEST_F(Traffic, AStartOffsetRunsALightOutOfStep) {
    TrafficLight* light = nullptr;
    LoadScene("Light", [&] {
        light = GameObject::Create("Light")->AddComponent<TrafficLight>();
        light->phases = {{"go", 10, {}}, {"stop", 10, {}}};
        light->startOffset = 15;
    });
    Step();
    // 15 s into a 20 s cycle is 5 s into the second phase, with 5 s left; the tolerance covers the
    // one step taken.
    EXPECT_EQ(light->currentPhase(), 1);
    EXPECT_NEAR(light->remaining(), 5.0f, 0.05f);
}

}  // namespace
