/*
 * Gives one car component good, malformed and oversized look JSON in turn and tells by the car
 * name which look is current. The good look is applied again before the oversized one, so old data
 * merely left in place would still read Falcon and fail the check.
 */
#include <gtest/gtest.h>

#include <string>

#include "carcustom/CarCustomization.h"
#include "platform/core/GameObject.h"
#include "platform/testing/EngineTest.h"

using namespace engine;
using ZQ::CarCustomization::CarCustomization;

namespace {

using CarCustomizationTest = engine::testing::EngineTest;

// A look from another player is used when it reads; one that does not read, or is too long,
// shows the car's default look.
TEST_F(CarCustomizationTest, AReceivedLookThatCannotBeUsedShowsTheDefault) {
    auto* look = GameObject::Create("Car")->AddComponent<CarCustomization>();
    look->CarId = "car_02";
    look->ApplySaveDataJson(R"({"CarId":"car_02","CarName":"Falcon"})");
    ASSERT_TRUE(look->CurrentData());
    EXPECT_EQ(look->CurrentData()->CarName, "Falcon");

    ExpectLogStartingWith(LogType::Warning, "CarCustomization: a received look could not be read (");
    look->ApplySaveDataJson("{not json");
    EXPECT_EQ(look->CurrentData()->CarId, "car_02");
    EXPECT_NE(look->CurrentData()->CarName, "Falcon");

    look->ApplySaveDataJson(R"({"CarId":"car_02","CarName":"Falcon"})");
    // The filler alone is as long as the limit, so the JSON around it pushes the text over. It is
    // still well formed, so only its length can reject it.
    const std::string huge =
        R"({"CarId":"car_02","CarName":")" + std::string(CarCustomization::MaxLookJsonLength, 'x') + "\"}";
    ExpectLog(LogType::Warning, "CarCustomization: a received look of " + std::to_string(huge.size()) +
                                    " bytes is too long; showing the default look.");
    look->ApplySaveDataJson(huge);
    EXPECT_NE(look->CurrentData()->CarName, "Falcon");
}

}  // namespace
