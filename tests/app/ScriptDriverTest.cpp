// The script's driver on a car moved by hand: which touch buttons it holds for where the car
// stands, faces and rolls.
#include <gtest/gtest.h>

#include "app/runner/ScriptDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/TouchControls.h"
#include "platform/testing/EngineTest.h"

using engine::TouchControls;
using engine::Vector3;

namespace {
class ScriptDriverTest : public engine::testing::EngineTest {
protected:
    // The car facing north (+z) at the origin, driven toward the point at 20 km/h; it rolls
    // `metres` along z in each of two frames of 0.1 s.
    void Roll(float x, float z, float metres) {
        engine::GameObject* car = engine::GameObject::Create("Car");
        app::ScriptDriver driver;
        driver.DriveTo(x, z, 20.0f);
        driver.Update(car, 0.1f);
        car->transform()->set_position(Vector3(0.0f, 0.0f, metres));
        driver.Update(car, 0.1f);
        Step();  // the buttons read as held from the next frame on
    }
    static bool Held(const char* button) { return TouchControls::GetButton(button); }
};

TEST_F(ScriptDriverTest, HoldsTheButtonsForTheWayToThePointAndTheSpeedAlongTheNose) {
    struct Case {
        const char* what;
        float x, z, metres;
        bool left, right, gas, brake;
    } cases[] = {
        {"ahead, standing: gas, no steer", 0, 50, 0, false, false, true, false},
        {"to the right, at speed: coast", 30, 30, 0.55f, false, true, false, false},
        {"to the left, too fast: brake", -30, 30, 1.2f, true, false, false, true},
        {"rolling backwards fast: gas, never the brake", 0, 50, -1.2f, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Roll(c.x, c.z, c.metres);
        EXPECT_EQ(Held("Steer-Left"), c.left);
        EXPECT_EQ(Held("Steer-Right"), c.right);
        EXPECT_EQ(Held("Gas"), c.gas);
        EXPECT_EQ(Held("Brake"), c.brake);
        for (const char* button : {"Steer-Left", "Steer-Right", "Gas", "Brake"}) TouchControls::ReleaseButton(button);
        Step();
    }
}

TEST_F(ScriptDriverTest, StoppingLetsGoOfEveryButton) {
    engine::GameObject* car = engine::GameObject::Create("Car");
    app::ScriptDriver driver;
    driver.DriveTo(30, 30, 20);
    driver.Update(car, 0.1f);
    Step();
    ASSERT_TRUE(Held("Gas") && Held("Steer-Right"));
    driver.Stop();
    Step();
    EXPECT_FALSE(Held("Gas") || Held("Steer-Right") || Held("Steer-Left") || Held("Brake"));
    EXPECT_FALSE(driver.active());
}
}  // namespace
