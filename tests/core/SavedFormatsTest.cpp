// The formats the game stores (the profile) and sends to other players (the car and character
// looks), pinned by golden files: a change to any of them shows as a diff of tests/core/golden.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/profile/CarCustomData.h"
#include "core/profile/CharacterCustomData.h"
#include "core/profile/PlayerData.h"
#include "platform/json/JsonUtility.h"
#include "platform/testing/EngineTest.h"
#include "platform/testing/Golden.h"
#include "profile/ProfileTestSupport.h"

namespace {

using engine::JsonUtility;
using ZQ::CarCustomization::CarCustomData;

const std::filesystem::path kGolden = std::filesystem::path(__FILE__).parent_path() / "golden";

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The record as written, and the golden text read back and written again unchanged.
template <class T>
void ExpectFormat(const T& record, const std::string& file) {
    SCOPED_TRACE(file);
    engine::testing::ExpectGolden(kGolden / file, JsonUtility::ToJson(record, true) + "\n");
    auto read = JsonUtility::FromJson<T>(Read(kGolden / file));
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(JsonUtility::ToJson(*read), JsonUtility::ToJson(record));
}

CarCustomData CarLook() {
    CarCustomData look;
    look.CarId = "car_03";
    look.CarName = "Desert Runner";
    look.FrontGlassWritingValue = "\xd8\xb2\xd9\x8a\xd8\xa7\xd8\xaf";
    look.RearGlassWritingValue = "ZQ";
    look.LicensePlateValue = "7_12345";
    ZQ::CarCustomization::DecalInfo decal;
    decal.Index = 4;
    decal.HexColor = "FF8800FF";
    look.Decals.DecalsList.push_back(decal);
    return look;
}

TEST(SavedFormatsTest, ProfileCarLookAndCharacterLookMatchTheirGoldenFiles) {
    auto profile = profile_test::ProfileWithCars(1);
    profile->Profile.UserId = "user-0001";
    profile->Profile.Name = "Ziad";
    profile->Profile.Country = "SA";
    profile->Progress.FinishedFirstCinematics = true;
    profile->SelectedCharacter = Character::Rerir;
    profile->OutfitsPurchaseHistory.Outfits = {"tolvek"};
    profile->Cars.CarsList[0].CustomData = std::make_shared<CarCustomData>(CarLook());
    ExpectFormat(*profile, "profile.json");
    ExpectFormat(CarLook(), "car-look.json");
    ExpectFormat(CharacterCustomData{3, 5, 1, 0, 2, 1, -1, 4, 1, 2, 3}, "character-look.json");
}

}  // namespace
