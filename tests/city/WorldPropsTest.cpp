/*
 * Checks street and garage props by placing them in small scenes, touching them with bodies or
 * direct calls, and stepping time. Doors react to tagged bodies moved through a trigger at the
 * origin, the target to a damage call, the path switcher to an index, and the billboards to
 * passing time alone. Because many checks depend on the clock, the order and length of the steps
 * are part of each test.
 */
#include <gtest/gtest.h>

#include "city/Billboards.h"
#include "city/OpenableDoor.h"
#include "city/PathSwitcher.h"
#include "city/SlidingDoor.h"
#include "city/TargetGunStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {

// Supplies the bodies and triggers the door tests share. Bodies wait at x = -10 and are sent to x
// = 0 and back, so one call makes them enter or leave.
class WorldPropsTest : public engine::testing::EngineTest {
protected:
    // A kinematic box tagged tag, parked at x = -10 (away from every trigger at the origin).
    Rigidbody* Mover(const char* name, const char* tag) {
        GameObject* go = GameObject::Create(name);
        go->set_tag(tag);
        go->transform()->set_position({-10, 0, 0});
        go->AddComponent<BoxCollider>()->set_size({1, 1, 1});
        Rigidbody* body = go->AddComponent<Rigidbody>();
        // A kinematic body ignores forces and gravity, so it stays where the test puts it.
        body->set_isKinematic(true);
        return body;
    }
    // A trigger of 2 m at the origin.
    GameObject* TriggerAtOrigin(const char* name) {
        GameObject* go = GameObject::Create(name);
        BoxCollider* zone = go->AddComponent<BoxCollider>();
        zone->set_size({2, 2, 2});
        zone->set_isTrigger(true);
        return go;
    }
    void Move(Rigidbody* body, float x) {
        // MovePosition takes effect in a physics step, so the step below is needed before the body
        // has arrived and trigger callbacks can follow.
        body->MovePosition({x, 0, 0});
        Step();
    }
};

TEST_F(WorldPropsTest, ASlidingDoorOpensForACarAndClosesFourSecondsLaterWhateverIsInside) {
    SlidingDoor* door = nullptr;
    Rigidbody* car = nullptr;
    Rigidbody* walker = nullptr;
    LoadScene("Garage", [&] {
        GameObject* go = TriggerAtOrigin("Door");
        GameObject* body = GameObject::Create("Body");
        // The body hangs under the trigger object, so its local height is exactly how far the door
        // has been raised.
        body->transform()->SetParent(go->transform(), false);
        door = go->AddComponent<SlidingDoor>();
        door->doorBody = body->transform();
        car = Mover("Car", "Car");
        walker = Mover("Walker", "Player");
    });
    Transform* body = door->doorBody.get();

    Move(walker, 0.0f);  // only cars open it
    StepSeconds(1.0f);
    EXPECT_FALSE(door->IsOpen());
    EXPECT_FLOAT_EQ(body->localPosition().y, 0.0f);
    Move(walker, -10.0f);

    Move(car, 0.0f);
    // Read straight after the step of the entry, so the four seconds are measured from the opening
    // itself.
    const float openedAt = Time::time;
    ASSERT_TRUE(door->IsOpen());
    Move(car, -10.0f);
    StepSeconds(2.0f);
    Move(car, 0.0f);  // entering again while open does not extend it
    EXPECT_NEAR(body->localPosition().y, 3.0f, 0.1f);
    while (door->IsOpen()) Step();
    // The car came in again about two seconds after the opening. If that entry restarted the
    // timer, the door would close near 6 s instead of 4.
    EXPECT_NEAR(Time::time - openedAt, 4.0f, 0.05f);  // closed with the car still inside
    StepSeconds(4.0f);
    EXPECT_NEAR(body->localPosition().y, 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(body->localPosition().x, 0.0f);

    // The car has to leave first, because opening needs a new entry and staying inside does not
    // count as one.
    Move(car, -10.0f);
    Move(car, 0.0f);  // the next entry opens it again
    EXPECT_TRUE(door->IsOpen());
}

TEST_F(WorldPropsTest, AHingedDoorStaysShutForItsFirstSecondAndAHalfThenSwingsOpenForGood) {
    OpenableDoor* door = nullptr;
    Rigidbody* car = nullptr;
    LoadScene("Street", [&] {
        GameObject* go = TriggerAtOrigin("Door");
        // Starting at 30 degrees shows that the swing is relative: a quarter turn ends at 120, not
        // at 90.
        go->transform()->set_localEulerAngles({0, 30, 0});
        door = go->AddComponent<OpenableDoor>();
        car = Mover("Car", "Car");
    });
    GameObject* player = GameObject::Create("Player");
    player->set_tag("Player");
    // The contact is built by hand and passed to the door directly, so no real collision has to be
    // staged for the player.
    Collision touch;
    touch.collider = player->AddComponent<BoxCollider>();

    // One second is still inside the shut period, so neither the touch nor the car entering the
    // trigger may open the door.
    StepSeconds(1.0f);
    door->OnCollisionEnter(touch);
    Move(car, 0.0f);
    EXPECT_FALSE(door->IsOpen());
    Move(car, -10.0f);

    // This second brings the total past 2 s, beyond the second and a half, so the same touch now
    // works.
    StepSeconds(1.0f);
    door->OnCollisionEnter(touch);
    ASSERT_TRUE(door->IsOpen());
    StepSeconds(0.55f);  // the swing takes half a second
    EXPECT_NEAR(door->transform()->localEulerAngles().y, 120.0f, 0.01f);
    Move(car, 0.0f);  // later contacts change nothing
    door->OnCollisionEnter(touch);
    // A second quarter turn would end at 210 degrees, and a door that closed would be back at 30.
    // Five seconds leave time for either to show.
    StepSeconds(5.0f);
    EXPECT_NEAR(door->transform()->localEulerAngles().y, 120.0f, 0.01f);
}

TEST_F(WorldPropsTest, AShotTargetIsPushedAlongItsOwnForwardByAFifthOfTheDamage) {
    Rigidbody* body = nullptr;
    TargetGunStore* target = nullptr;
    LoadScene("Range", [&] {
        GameObject* go = GameObject::Create("Target");
        go->transform()->set_eulerAngles({0, 90, 0});  // forward is +x
        go->AddComponent<BoxCollider>()->set_size({1, 1, 1});
        body = go->AddComponent<Rigidbody>();
        // A kinematic body does not answer to forces, so the target must release it before the
        // push can move it.
        body->set_isKinematic(true);
        body->set_useGravity(false);
        target = go->AddComponent<TargetGunStore>();
    });
    character::Damage damage;
    damage.damageValue = 50;
    damage.hitPosition = {0, 0, 5};  // shot from elsewhere: the push is still along its forward
    target->TakeDamage(damage, false);
    EXPECT_FALSE(body->isKinematic());
    Step(1, Time::fixedDeltaTime);
    // A force of 10 on 1 kg for one physics step.
    EXPECT_NEAR(body->velocity().x, 10.0f * Time::fixedDeltaTime, 1e-4f);
    EXPECT_NEAR(body->velocity().z, 0.0f, 1e-4f);
}

TEST_F(WorldPropsTest, APathSwitcherPutsItsWalkersAtTheirStartOnThePathAskedAndRefusesOthers) {
    PathSwitcher* switcher = nullptr;
    std::vector<Spline*> splines;
    SplineWalker* walker = nullptr;
    LoadScene("Ride", [&] {
        for (float z : {0.0f, 10.0f}) {
            Spline* spline = GameObject::Create("Spline")->AddComponent<Spline>();
            // The two paths are parallel, 10 m long and 10 m apart in z. The walker's z therefore
            // tells which path it is on, and its x how far along.
            spline->points = {{0, 0, z}, {10, 0, z}};
            splines.push_back(spline);
        }
        walker = GameObject::Create("Walker")->AddComponent<SplineWalker>();
        walker->spline = splines[0];
        walker->mode = SplineWalkerMode::Once;
        walker->startNormalizedPosition = 0.2f;
        switcher = GameObject::Create("Switch")->AddComponent<PathSwitcher>();
        switcher->Walkers = {walker};
        switcher->TargetPath = {splines[0], splines[1]};
    });
    StepSeconds(2.0f);
    // The walker must have left its start of 0.2, or the reset checked after the switch would
    // prove nothing.
    ASSERT_GT(walker->normalizedPosition, 0.3f);

    switcher->Switch(1);
    EXPECT_FLOAT_EQ(walker->normalizedPosition, 0.2f);
    EXPECT_EQ(walker->spline.get(), splines[1]);
    EXPECT_NEAR(walker->transform()->position().x, 2.0f, 0.05f);
    EXPECT_NEAR(walker->transform()->position().z, 10.0f, 1e-4f);

    // Walking on from x = 2 makes a refused switch that still reset the walker visible as a jump
    // back.
    StepSeconds(1.0f);
    const Vector3 before = walker->transform()->position();
    // These are the nearest indexes outside the valid range of 0 to 1, one on each side.
    for (int index : {-1, 2}) {
        ExpectLog(LogType::Warning, "PathSwitcher: no path " + std::to_string(index) + " of 2");
        switcher->Switch(index);
        EXPECT_EQ(walker->spline.get(), splines[1]);
        EXPECT_EQ(walker->transform()->position(), before);
    }
}

TEST_F(WorldPropsTest, BillboardSlotsTakeTheMaterialTheirNameCallsForAndTheAdSheetsSlideForEver) {
    auto make = [](const char* name) {
        auto material = std::make_unique<Material>(Shader::Find("Standard"));
        material->set_name(name);
        return material;
    };
    auto board = make("board"), square = make("square ads"), rect = make("rect ads"), three = make("three ads");
    // The names overlap on purpose. Ad_3_Rect must take the three-ad sheet although it contains
    // Rect, and Model_Square the board although it contains Square. SQUARE and RECT_frame show
    // that case does not matter, and glass matches nothing and keeps its own material.
    auto threeRect = make("Ad_3_Rect"), modelSquare = make("Model_Square"), upper = make("SQUARE"),
         frame = make("RECT_frame"), glass = make("glass");
    MeshRenderer* renderer = nullptr;
    LoadScene("Street", [&] {
        GameObject* go = GameObject::Create("Billboard");
        GameObject* child = GameObject::Create("Screen");
        child->transform()->SetParent(go->transform(), false);
        renderer = child->AddComponent<MeshRenderer>();
        renderer->set_sharedMaterials({threeRect.get(), modelSquare.get(), upper.get(), frame.get(), glass.get()});
        Billboards* billboards = go->AddComponent<Billboards>();
        billboards->BillboardMaterial = board.get();
        billboards->SquareAdMaterial = square.get();
        billboards->RectangleAdMaterial = rect.get();
        billboards->ThreeAdMaterial = three.get();
    });
    Step();
    EXPECT_EQ(renderer->sharedMaterials(),
              (std::vector<Material*>{three.get(), board.get(), square.get(), rect.get(), glass.get()}));

    // A time since the start and the texture offset expected then; half steps in x and y pick one
    // of four quarters of the sheet. The last stop, 16.2 s, is 3.7 s into the second round, so it
    // shows the second ad again.
    struct Stop {
        float at;
        Vector2 offset;
    };
    // Each ad shows 3 s, then a half-second slide; the sheet is back at its first ad after
    // 12.5 s and goes round again.
    const Stop stops[] = {{2.9f, {0, 0}},      {3.6f, {0, 0.5f}},  {6.6f, {0.5f, 0.5f}},
                          {9.6f, {0.5f, 0}},   {12.6f, {0, 0}},    {16.2f, {0, 0.5f}}};
    for (const Stop& stop : stops) {
        // Stepping by the difference from the current time keeps the stops absolute, so rounding
        // in one wait does not add to the next: from 2.9 s to 3.6 s it runs 0.7 s.
        StepSeconds(stop.at - Time::time);
        SCOPED_TRACE(stop.at);
        for (Material* sheet : {square.get(), rect.get(), three.get()}) {
            EXPECT_NEAR(sheet->mainTextureOffset().x, stop.offset.x, 1e-3f);
            EXPECT_NEAR(sheet->mainTextureOffset().y, stop.offset.y, 1e-3f);
        }
    }
    EXPECT_EQ(board->mainTextureOffset(), (Vector2{0, 0}));
}

}  // namespace
