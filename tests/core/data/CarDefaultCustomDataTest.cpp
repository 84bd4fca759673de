/*
 * Checks how a car's default look and modification limits are found by id in a data asset. The
 * first entry with the exact id wins; its look is handed out as a copy, its limits as a pointer
 * into the asset. An unknown id or a missing asset still gives a built-in look, but null limits.
 * Some tests hand in an asset of their own, while others read the game's assets through their
 * resource paths.
 */
#include "core/data/CarDefaultCustomData.h"
#include "core/data/GameResources.h"
#include "core/profile/ColorUtils.h"
#include "platform/json/JsonUtility.h"
#include "platform/testing/EngineTest.h"

namespace {

using engine::JsonUtility;
using ZQ::CarCustomization::CarCustomData;

class CarDefaultCustomDataTest : public engine::testing::EngineTest {
protected:
    ~CarDefaultCustomDataTest() override {
        // The instance is static and outlives the test, so it is cleared to keep one test's asset
        // out of the next.
        CarDefaultCustomData::set_Instance(nullptr);
        GameResources::set_Instance(nullptr);
    }
};

// The plate and the rim maximum tell entries apart even when they share an id.
CarDefaultCustomData::DefaultCustomData Entry(const std::string& id, const std::string& plate, float rimMax) {
    CarDefaultCustomData::DefaultCustomData entry;
    entry.CarUnifiedId = id;
    entry.Data.LicensePlateValue = plate;
    entry.ModificationLimits.RimSize.Max = rimMax;
    return entry;
}

TEST_F(CarDefaultCustomDataTest, TheFirstEntryWithExactlyThatIdGivesItsLookAsACopy) {
    CarDefaultCustomData asset;
    // Two entries share car_x to show which one wins, and Car_Y differs from the later query car_y
    // only in case.
    asset.DefaultData = {Entry("car_x", "1_first", 30.0f), Entry("car_x", "1_second", 31.0f), Entry("Car_Y", "2_y", 29.0f)};
    CarDefaultCustomData::set_Instance(&asset);

    std::shared_ptr<CarCustomData> look = CarDefaultCustomData::GetCustomData("car_x");
    EXPECT_EQ(look->LicensePlateValue, "1_first");
    // The address is compared, not the values: the limits are not copied, so the pointer is good
    // only while the asset and its list stay as they are.
    EXPECT_EQ(CarDefaultCustomData::GetCarModificationLimits("car_x"), &asset.DefaultData[0].ModificationLimits);

    // The three changes reach into nested lists, so a copy that still shared one of them with the
    // asset would show up in the JSON comparison.
    look->BodyPaint[0].PaintColor = "000000FF";
    look->WheelCustoms[1].RimSize = 30;
    look->Decals.DecalsList.emplace_back();
    EXPECT_EQ(JsonUtility::ToJson(*CarDefaultCustomData::GetCustomData("car_x")), JsonUtility::ToJson(asset.DefaultData[0].Data))
        << "changing a handed-out look leaves the asset as it was";
    EXPECT_NE(CarCustomData::GetDefaultData("car_x"), CarCustomData::GetDefaultData("car_x")) << "a new record each time";

    // Two ids are wrong only in case and one is empty. All three get the look of a
    // default-constructed record, and null limits.
    for (const char* unknown : {"car_y", "CAR_X", ""}) {
        SCOPED_TRACE(unknown);
        std::shared_ptr<CarCustomData> builtIn = CarDefaultCustomData::GetCustomData(unknown);
        EXPECT_EQ(JsonUtility::ToJson(*builtIn), JsonUtility::ToJson(CarCustomData{}));
        ASSERT_EQ(builtIn->BodyPaint.size(), 2u);
        EXPECT_EQ(builtIn->BodyPaint[1].PaintColor, "4D4D4DFF");
        EXPECT_EQ(builtIn->WheelCustoms[0].RimSize, 20);
        EXPECT_EQ(builtIn->LicensePlateValue, "0_Zazuz Oride");
        EXPECT_EQ(CarDefaultCustomData::GetCarModificationLimits(unknown), nullptr);
    }
    // An unknown id is an ordinary case, so it leaves no log entry.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(CarDefaultCustomDataTest, FreshLimitsAndResourceCounts) {
    CarModificationLimits limits;
    EXPECT_TRUE(limits.RimSize.WholeNumbers);
    EXPECT_EQ(limits.RimSize.Min, 24.0f);
    EXPECT_EQ(limits.RimSize.Max, 32.0f);
    EXPECT_FALSE(limits.Suspension.WholeNumbers);
    // Exact comparison works because the stored value and the literal are the same float, with no
    // arithmetic between them.
    EXPECT_EQ(limits.Suspension.Min, 0.045f);
    EXPECT_EQ(limits.Suspension.Max, 0.4f);
    EXPECT_EQ(limits.AxleWidth.Min, -0.07f);
    EXPECT_EQ(limits.AxleWidth.Max, 0.07f);
    GameResources resources;
    EXPECT_EQ(resources.BrakeTexturesCount, 16);
    EXPECT_EQ(resources.TireTexturesCount, 4);
    EXPECT_TRUE(resources.RimPaths.empty());
}

TEST_F(CarDefaultCustomDataTest, TheGamesAssetsLoadWithAnEntryPerCatalogueCar) {
    // No asset was handed in, so this one is loaded through its resource path.
    ASSERT_NE(CarDefaultCustomData::Instance(), nullptr);
    for (const char* id : {"car_01", "car_02", "car_03", "car_04", "car_05"}) {
        SCOPED_TRACE(id);
        // The limits are checked first because they reveal a missing entry, which GetCustomData()
        // would hide behind the built-in look.
        ASSERT_NE(CarDefaultCustomData::GetCarModificationLimits(id), nullptr);
        std::shared_ptr<CarCustomData> look = CarDefaultCustomData::GetCustomData(id);
        EXPECT_EQ(look->CarId, id);
        EXPECT_EQ(look->WheelCustoms.size(), 2u);
        engine::Color32 paint;
        // at() throws on an empty paint list instead of reading past its end.
        EXPECT_TRUE(ZQ::CarCustomization::ColorUtils::HexToColor(look->BodyPaint.at(0).PaintColor, paint));
    }
    GameResources* resources = GameResources::Instance();
    ASSERT_NE(resources, nullptr);
    EXPECT_FALSE(resources->RimPaths.empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(CarDefaultCustomDataTest, MissingAssetsAreLoggedOnEveryUse) {
    ExpectLog(engine::LogType::Error, "[ZQ] FETAL ERROR: CarDefaultCustomData NOT Found !!!");
    ExpectLog(engine::LogType::Error, "[ZQ] FETAL: GameResources NOT Found !!!");
    // Set before the first use, so there is no loaded asset to fall back on.
    engine::Resources::SetAssetsPath("/nonexistent");
    EXPECT_EQ(CarDefaultCustomData::GetCustomData("car_01")->LicensePlateValue, "0_Zazuz Oride");
    EXPECT_EQ(CarDefaultCustomData::GetCarModificationLimits("car_01"), nullptr);
    // One line comes from the look and one from the limits, as each lookup asks for the asset
    // again.
    EXPECT_EQ(log.Count("[ZQ] FETAL ERROR: CarDefaultCustomData NOT Found !!!"), 2);
    EXPECT_EQ(GameResources::Instance(), nullptr);
    EXPECT_EQ(GameResources::Instance(), nullptr);
    EXPECT_EQ(log.Count("[ZQ] FETAL: GameResources NOT Found !!!"), 2);
}

}  // namespace
