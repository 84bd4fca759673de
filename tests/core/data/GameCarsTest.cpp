/*
 * Checks the static lookups into the car catalogue, first with no catalogue and then with one
 * added in code. The fixture points the resource root away from the game's assets, so the results
 * come from the three cars made here.
 */
#include <memory>

#include "core/data/GameCars.h"
#include "platform/testing/EngineTest.h"

namespace {

class GameCarsTest : public engine::testing::EngineTest {
protected:
    GameCarsTest() { engine::Resources::SetAssetsPath(::testing::TempDir() + "/no-assets"); }
    static CarInfo Car(const char* id, const char* path, float rimMax) {
        CarInfo car;
        car.Id = id;
        car.Path = path;
        car.ModificationLimits.RimSize.Max = rimMax;
        return car;
    }
};

}  // namespace

TEST_F(GameCarsTest, LookupsTakeTheFirstCarWithTheExactId) {
    ExpectLog(engine::LogType::Error, "[ZQ] FETAL: GameCars object NOT Found !!!");
    EXPECT_EQ(GameCars::GetCarModificationLimits("car_01"), nullptr);
    // A failed lookup returns an empty CarInfo, while the limits lookup returns null.
    EXPECT_EQ(GameCars::GetCarInfo("car_01").Id, "");
    EXPECT_EQ(log.Count("[ZQ] FETAL: GameCars object NOT Found !!!"), 2);

    auto catalogue = std::make_unique<GameCars>();
    // The two car_01 entries have rim maximums of 30 and 40, so reading 30 and Cars/A proves that
    // the first match wins.
    catalogue->CarList = {Car("car_01", "Cars/A", 30), Car("car_01", "Cars/B", 40), Car("car_02", "Cars/C", 50)};
    engine::Resources::Add("Game-Cars", std::move(catalogue));
    ASSERT_NE(GameCars::GetCarModificationLimits("car_01"), nullptr);
    EXPECT_EQ(GameCars::GetCarModificationLimits("car_01")->RimSize.Max, 30);
    EXPECT_EQ(GameCars::GetCarInfo("car_01").Path, "Cars/A");
    EXPECT_EQ(GameCars::GetCarModificationLimits("CAR_01"), nullptr);
    EXPECT_EQ(GameCars::GetCarInfo("car_09").Path, "");

    // A copy taken from the list changes nothing; saving limits changes the loaded catalogue.
    CarInfo copy = GameCars::Instance()->CarList[2];
    copy.Price = 1;
    EXPECT_EQ(GameCars::Instance()->CarList[2].Price, 0);
    CarModificationLimits limits;
    limits.Suspension.Max = 0.9f;
    GameCars::SaveCarModificationLimits("car_02", limits);
    // No car has this id. The call must leave the limits just saved for car_02 alone, and they are
    // read back next.
    GameCars::SaveCarModificationLimits("car_09", limits);
    EXPECT_EQ(GameCars::GetCarModificationLimits("car_02")->Suspension.Max, 0.9f);
}
