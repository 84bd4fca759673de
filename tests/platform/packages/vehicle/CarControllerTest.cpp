#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CarFixture.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

class CarControllerTest : public engine::testing::CarTest {
protected:
    void SetUp() override { Floor(); }
};

// The default tuning is a mid-size saloon: 1,350 kg, 200 N m, rear-wheel drive, five gears,
// 200 km/h. Such cars reach 100 km/h in 7 to 11 s (this one: 7.6 s) and stop from it in 30 to
// 45 m (this one: 39 m).
TEST_F(CarControllerTest, PullsAwayThroughTheGearsToItsTopSpeedAndNoFurther) {
    VDM_CarController* car = SettledCar();
    car->gasInput = 1;
    float t = 0, to100 = -1, fastest = 0;
    std::vector<int> gears{car->currentGear};
    // Every gear change comes at the end of a shift flagged for the whole shift delay.
    bool shiftFlagged = true;
    int changingFrames = 0;
    while (t < 40.0f) {
        Frames(1);
        t += kStep;
        if (car->currentGear != gears.back()) {
            shiftFlagged = shiftFlagged && !car->changingGear &&
                           changingFrames >= static_cast<int>(car->gearShiftingDelay / kStep) - 1;
            gears.push_back(car->currentGear);
        }
        changingFrames = car->changingGear ? changingFrames + 1 : 0;
        if (to100 < 0 && ForwardSpeed(car) >= 100) to100 = t;
        fastest = Mathf::Max(fastest, car->speed);
    }
    EXPECT_GE(to100, 7.0f);
    EXPECT_LE(to100, 11.0f);
    EXPECT_EQ(gears, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(shiftFlagged);
    EXPECT_LE(fastest, car->maxspeed);
    EXPECT_GT(fastest, car->maxspeed - 10.0f);
    EXPECT_EQ(car->direction, 1);
}

TEST_F(CarControllerTest, BrakingFrom100StopsItInASaloonsDistanceAndShiftsDown) {
    VDM_CarController* car = SettledCar();
    DriveUpTo(car, 100);
    car->gasInput = 0;
    car->brakeInput = 1;
    const Vector3 from = car->transform()->position();
    std::vector<int> gears{car->currentGear};
    for (int i = 0; i < 500 && car->speed > 0.1f; ++i) {
        Frames(1);
        if (car->currentGear != gears.back()) gears.push_back(car->currentGear);
    }
    const float distance = Vector3::Distance(from, car->transform()->position());
    EXPECT_GT(distance, 30.0f);
    EXPECT_LT(distance, 45.0f);
    EXPECT_EQ(gears.back(), 0);
    EXPECT_GT(gears.size(), 1u);
    Frames(100);  // the brake held from the stop keeps it there, in forward
    EXPECT_LT(car->speed, 0.5f);
    EXPECT_EQ(car->direction, 1);
}

}  // namespace
