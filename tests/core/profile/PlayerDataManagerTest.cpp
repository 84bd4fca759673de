/*
 * Drives PlayerDataManager through loading, saving and its lookups against a PlayerPrefs store. A
 * save turns PlayerDataManager::Data into JSON, encrypts it, stores it under PPR and then calls
 * the OnStatsChange listeners. StoredJson follows that route backwards, and the length of notified
 * counts the saves. Tests that need particular content assign Data directly instead of loading it.
 * Manager state is static, so reading a profile back from a clean start takes a second process and
 * a store in a file.
 */
#include <fstream>
#include <sstream>

#include "ProfileTestSupport.h"
#include "core/profile/Encryption.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/Ref.h"
#include "platform/json/JsonUtility.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/EngineTest.h"

namespace {

using engine::JsonUtility;
using engine::LogType;
using engine::PlayerPrefs;
using ZQ::Encryption;
using ZQ::CarCustomization::CarCustomData;

// Gives each test an empty in-memory store and a listener that records every notification. The
// recorded pairs are gold first, then cash, the reverse of the order in which Stats is
// initialised.
class PlayerDataManagerTest : public engine::testing::EngineTest {
protected:
    PlayerDataManagerTest() {
        PlayerPrefs::OpenInMemory();
        PlayerDataManager::OnStatsChange += [this](int gold, int cash) { notified.push_back({gold, cash}); };
    }
    ~PlayerDataManagerTest() override { PlayerPrefs::Close(); }

    std::string StoredJson() { return Encryption::Decrypt(PlayerPrefs::GetString("PPR")); }

    std::vector<std::pair<int, int>> notified;
};

// The child side of the fresh-process test: loads the profile from the named store and
// writes the result and the profile's JSON to the named file.
ENGINE_TEST_CHILD(LoadsTheStoredProfile) {
    const char* store = engine::testing::ChildVariable("PROFILE_STORE");
    const char* output = engine::testing::ChildVariable("PROFILE_OUTPUT");
    // The parent asserts exit status 0, so missing variables show up there as a failure.
    if (!store || !output) return 2;
    engine::Debug::SetStderrEnabled(false);
    PlayerPrefs::Open(store);
    PlayerDataManager::LoadResult result = PlayerDataManager::LoadData();
    // Writes three digits on the first line and the JSON on the second. The parent can read each
    // with one getline, because the JSON has no line breaks of its own.
    std::ofstream(output) << result.loaded << result.firstRun << PlayerDataManager::IsDataLoaded << "\n"
                          << JsonUtility::ToJson(*PlayerDataManager::Data);
    return 0;
}

TEST_F(PlayerDataManagerTest, FirstRunStoresTheProfileAndAFreshProcessReadsItBack) {
    profile_test::TempDirectory dir;
    const std::string store = dir.File("prefs.sqlite");
    // Replaces the fixture's in-memory store with a file, which the child process can open too.
    ASSERT_TRUE(PlayerPrefs::Open(store));

    // The result is {loaded, firstRun}. A first run counts as not loaded, yet it saves the new
    // profile at once, which is why one notification with 25 gold and 10000 cash follows.
    EXPECT_EQ(PlayerDataManager::LoadData(), (PlayerDataManager::LoadResult{false, true}));
    EXPECT_FALSE(PlayerDataManager::IsDataLoaded);
    EXPECT_EQ(notified, (std::vector<std::pair<int, int>>{{25, 10000}}));
    ASSERT_TRUE(PlayerPrefs::HasKey("PPR"));

    const PlayerData& data = *PlayerDataManager::Data;
    EXPECT_EQ(data.SelectedCharacter, Character::Vozudi);
    EXPECT_EQ(*data.CharacterCustomData, (CharacterCustomData{-1, 5, 1, 0, 0, -1, -1, -1, 0, 0, 0}));
    EXPECT_EQ(data.OutfitsPurchaseHistory.Outfits, std::vector<std::string>{"tolvek"});
    EXPECT_EQ(data.OutfitsPurchaseHistory.Shoes, std::vector<std::string>{"tolvek"});
    EXPECT_TRUE(data.OutfitsPurchaseHistory.Masks.empty());
    EXPECT_TRUE(data.Cars.CarsList.empty());
    EXPECT_TRUE(data.Weapons.empty());
    EXPECT_FALSE(data.Progress.FinishedFirstCinematics);
    const std::string written = JsonUtility::ToJson(data);
    EXPECT_EQ(StoredJson(), written);
    EXPECT_TRUE(written.starts_with(R"({"Profile":{"UserId":"","DisplayName":"","Name":"","Country":""},)"
                                    R"("Stats":{"Cash":10000,"Gold":25},"Progress":{"FinishedFirstCinematics":false,)"
                                    R"("Achievements":{"Progress":[]}},"SelectedCharacter":0,"CharacterCustomData":)"
                                    R"({"Outfit":-1,"Tops":5,"Bottoms":1,"Shoes":0,)"))
        << written;
    // Closed before the child starts, so the child works from what reached the file and not beside
    // an open store.
    PlayerPrefs::Close();

    const std::string output = dir.File("child-output");
    pid_t child = engine::testing::SpawnChild("LoadsTheStoredProfile",
                                       {{"PROFILE_STORE", store}, {"PROFILE_OUTPUT", output}});
    // The output file is complete only once the child has ended, so the wait has to come before
    // reading it.
    ASSERT_EQ(engine::testing::WaitChild(child), 0);
    std::ifstream in(output);
    std::string flags, json;
    std::getline(in, flags);
    std::getline(in, json);
    EXPECT_EQ(flags, "101") << "(true, false) and IsDataLoaded";
    EXPECT_EQ(json, written);
}

TEST_F(PlayerDataManagerTest, AnUnreadableProfileIsKeptAsideAndPlayGoesOnWithTheFirstRunProfile) {
    // These are the messages the loop below brings about. Both warnings occur in every case, and
    // the Base64 error comes from the first case and again from the text "other!" that each case
    // stores later.
    ExpectLog(engine::LogType::Error, "[PlayerDataManager]: An exception thrown while loading player profile, Exception: The stored text is not valid Base64.");
    ExpectLog(engine::LogType::Warning, "[PlayerDataManager]: The unreadable profile was kept under \"PPR_Backup\".");
    ExpectLog(engine::LogType::Warning, "[PlayerDataManager]: The unreadable profile was kept under \"PPR_Backup_1\".");
    ExpectLog(engine::LogType::Error, "[PlayerDataManager]: An exception thrown while loading player profile, Exception: The cipher text is not a whole number of 16-byte blocks.");
    ExpectLog(engine::LogType::Error, "[PlayerDataManager]: An exception thrown while loading player profile, Exception: invalid JSON at byte 1");
    ExpectLog(engine::LogType::Error, "[PlayerDataManager]: An exception thrown while loading player profile, Exception: Stats.Cash: expected a whole number, got a string");
    struct Case {
        const char* name;
        std::string stored;
        const char* exception;
    };
    const std::string secret = R"({"Profile":{"DisplayName":"secret-name"},"Stats":{"Cash":"lots"}})";
    // Each case gets one step further on the way back: Base64, block length, JSON syntax, then
    // field types. The second is valid Base64, but 16 characters with one = hold only 11 bytes.
    const Case cases[] = {
        {"not base64", "secret-name!!", "The stored text is not valid Base64."},
        {"not whole blocks", "c2VjcmV0LW5hbWU=", "The cipher text is not a whole number of 16-byte blocks."},
        {"not json", Encryption::Encrypt("secret-name {"), "invalid JSON at byte"},
        {"wrong types", Encryption::Encrypt(secret), "Stats.Cash: expected a whole number, got a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Store, profile, log and notifications are all cleared, so no case finds the backup keys
        // or messages of the one before.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("PPR", c.stored);
        PlayerDataManager::Data.reset();
        log.Clear();
        notified.clear();

        // Neither loaded nor first run. Unlike a real first run, the starting profile is not saved
        // here, since that would overwrite the player's text under PPR.
        EXPECT_EQ(PlayerDataManager::LoadData(), (PlayerDataManager::LoadResult{false, false}));
        const std::string prefix = "[PlayerDataManager]: An exception thrown while loading player profile, Exception: ";
        // Counted before the further loads below, which log errors of their own.
        ASSERT_EQ(log.Messages(LogType::Error).size(), 1u);
        const std::string line = log.Messages(LogType::Error)[0];
        // Only the beginning is compared, because the JSON error goes on with a byte position.
        EXPECT_EQ(line.substr(0, prefix.size() + std::string(c.exception).size()), prefix + c.exception);
        for (const std::string& message : log.Messages()) {
            EXPECT_EQ(message.find("secret-name"), std::string::npos) << "the profile text is never logged";
        }
        EXPECT_EQ(PlayerPrefs::GetString("PPR"), c.stored) << "the stored text stays as it was";
        EXPECT_EQ(PlayerPrefs::GetString("PPR_Backup"), c.stored);
        EXPECT_FALSE(PlayerDataManager::IsDataLoaded);
        ASSERT_TRUE(PlayerDataManager::Data);
        EXPECT_EQ(PlayerDataManager::Data->Stats.Cash, 10000);
        EXPECT_TRUE(notified.empty()) << "nothing was saved";

        // A later run that finds the same text keeps the one copy; a different text gets a key of its own.
        PlayerDataManager::LoadData();
        EXPECT_FALSE(PlayerPrefs::HasKey("PPR_Backup_1"));
        PlayerPrefs::SetString("PPR", "other!");
        PlayerDataManager::LoadData();
        EXPECT_EQ(PlayerPrefs::GetString("PPR_Backup"), c.stored);
        EXPECT_EQ(PlayerPrefs::GetString("PPR_Backup_1"), "other!");
    }
}

TEST_F(PlayerDataManagerTest, SavingWithoutAProfileLogsAndDoesNothing) {
    ExpectLog(engine::LogType::Error, "[PlayerDataManager]: SaveData called before a profile was loaded; nothing was saved.");
    PlayerDataManager::SaveData();
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"[PlayerDataManager]: SaveData called before a profile was loaded; nothing was saved."});
    EXPECT_FALSE(PlayerPrefs::HasKey("PPR"));
    EXPECT_TRUE(notified.empty());
}

TEST_F(PlayerDataManagerTest, EverySaveStoresTheWholeProfileThenNotifies) {
    PlayerDataManager::Data = profile_test::ProfileWithCars(2);
    // Reads the store from inside the notification. The first save proves the order, since PPR is
    // still empty before it; at the second save the stored text is already the same.
    PlayerDataManager::OnStatsChange += [this](int, int) {
        EXPECT_EQ(StoredJson(), JsonUtility::ToJson(*PlayerDataManager::Data)) << "stored before listeners run";
    };
    PlayerDataManager::Data->Stats = {5, 7};
    PlayerDataManager::SaveData();
    PlayerDataManager::SaveData();
    EXPECT_EQ(notified, (std::vector<std::pair<int, int>>{{7, 5}, {7, 5}})) << "gold first, on every save";
}

TEST_F(PlayerDataManagerTest, CarLooksAreSharedWithTheProfile) {
    // The single car has the id car_01, so car_02 below is a car that is not owned and CAR_01
    // differs only in case.
    PlayerDataManager::Data = profile_test::ProfileWithCars(1);
    PlayerDataManager* manager = PlayerDataManager::Instance();
    ASSERT_NE(manager, nullptr);
    const std::string ownedId = PlayerDataManager::Data->Cars.CarsList[0].Id;

    std::shared_ptr<CarCustomData> look;
    EXPECT_TRUE(manager->GetCarCustomData(ownedId, look));
    // The caller gets the profile's own record, so a change through look reaches the store with
    // the next save and needs no call to SetCarSaveData.
    EXPECT_EQ(look, PlayerDataManager::Data->Cars.CarsList[0].CustomData) << "the stored record itself";
    look->LicensePlateValue = "5_changed";
    PlayerDataManager::SaveData();
    EXPECT_NE(StoredJson().find("5_changed"), std::string::npos);

    std::shared_ptr<CarCustomData> fallback;
    // The out parameter is filled even when the result is false. Only the return value tells an
    // owned car's record from a default look, and changes to the latter are not saved.
    EXPECT_FALSE(manager->GetCarCustomData("car_02", fallback));
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->CarId, "car_02") << "the default look of that car";
    EXPECT_FALSE(manager->GetCarCustomData("CAR_01", fallback)) << "ids match exactly";
    EXPECT_FALSE(PlayerDataManager::Data->OwnsCar("CAR_01"));
    EXPECT_TRUE(PlayerDataManager::Data->OwnsCar(ownedId));

    notified.clear();
    auto replacement = std::make_shared<CarCustomData>();
    // Swaps the pointer and does not copy into the old record: look still holds the earlier
    // record, which is no longer part of the profile.
    manager->SetCarSaveData(ownedId, replacement);
    EXPECT_EQ(PlayerDataManager::Data->Cars.CarsList[0].CustomData, replacement);
    manager->SetCarSaveData("car_04", std::make_shared<CarCustomData>());
    EXPECT_EQ(PlayerDataManager::Data->Cars.CarsList.size(), 1u) << "a car that is not owned is not added";
    EXPECT_EQ(notified.size(), 2u) << "saved in both cases";
}

TEST_F(PlayerDataManagerTest, WeaponAmmoOfOwnedWeaponsOnly) {
    PlayerDataManager::Data = profile_test::ProfileWithCars(0);
    // ProfileWithCars gives weapon i an ammo count of 30 * i, so weapon_2 has 60, whatever the
    // number of cars.
    EXPECT_EQ(PlayerDataManager::GetWeaponAmmo("weapon_2"), 60);
    EXPECT_EQ(PlayerDataManager::GetWeaponAmmo("missing"), 0);
    // An unknown weapon is neither added nor saved, in contrast to SetCarSaveData, which saves
    // even when it finds no car.
    PlayerDataManager::UpdateWeaponAmmo("missing", 5);
    EXPECT_TRUE(notified.empty());
    EXPECT_EQ(PlayerDataManager::Data->Weapons.size(), 4u);
    PlayerDataManager::UpdateWeaponAmmo("weapon_2", 5);
    EXPECT_EQ(PlayerDataManager::GetWeaponAmmo("weapon_2"), 5);
    EXPECT_EQ(notified.size(), 1u);
}

TEST_F(PlayerDataManagerTest, AchievementProgressStore) {
    PlayerDataManager::Data = std::make_shared<PlayerData>();
    // A reference into the current profile, valid only as long as Data is not assigned again.
    auto& list = PlayerDataManager::Data->Progress.Achievements.Progress;

    // An unknown id yields a new entry that is not in the list, so setting its fields would not
    // reach a save.
    auto unknown = PlayerDataManager::GetAchievementProgress("flee_cops");
    EXPECT_EQ(unknown->Id, "flee_cops");
    EXPECT_EQ(unknown->Points, 0);
    EXPECT_EQ(unknown->LastClaimed, -1);
    EXPECT_TRUE(list.empty()) << "looking does not store";

    auto claimed = PlayerDataManager::IncrementAchievementLastClaimed("get_busted");
    // A new entry starts at -1, meaning nothing claimed, so the first increment gives 0. Unlike
    // the lookup, an increment stores the entry it creates.
    EXPECT_EQ(claimed->LastClaimed, 0);
    EXPECT_EQ(claimed->Points, 0);
    auto points = PlayerDataManager::IncrementAchievementPoints("get_busted", 3);
    EXPECT_EQ(points, claimed) << "the stored entry itself";
    EXPECT_EQ(points->Points, 3);
    EXPECT_EQ(list.size(), 1u);

    // An entry given for a new id is stored under that id, whatever id it carried.
    auto given = std::make_shared<AchievementProgress>("something_else", 8, 2);
    // The null result says that there was no entry under this id. The given object itself goes
    // into the list and has its Id overwritten.
    EXPECT_EQ(PlayerDataManager::SetAchievementProgress("buy_cars", given), nullptr);
    EXPECT_EQ(PlayerDataManager::GetAchievementProgress("buy_cars"), given);
    EXPECT_EQ(given->Id, "buy_cars");
    EXPECT_EQ(PlayerDataManager::GetAchievementProgress("something_else")->Points, 0);

    // When the id already has an entry, the values are copied into it and the pointer stays, so
    // claimed now shows 9 and 1. The id "x" of the argument is dropped.
    auto stored = PlayerDataManager::SetAchievementProgress("get_busted", std::make_shared<AchievementProgress>("x", 9, 1));
    EXPECT_EQ(stored, claimed);
    EXPECT_EQ(stored->Id, "get_busted");
    EXPECT_EQ(stored->Points, 9);
    EXPECT_EQ(stored->LastClaimed, 1);
    // Two increments and two sets make four saves; the lookups add none.
    EXPECT_EQ(notified.size(), 4u) << "every change saves";

    auto back = JsonUtility::FromJson<PlayerData>(StoredJson());
    ASSERT_TRUE(back) << back.error;
    ASSERT_EQ(back->Progress.Achievements.Progress.size(), 2u);
    // Entries keep the order in which they were first stored: get_busted at 0, buy_cars at 1.
    EXPECT_EQ(back->Progress.Achievements.Progress[1]->Id, "buy_cars");
}

TEST_F(PlayerDataManagerTest, ADuplicateManagerDestroysItselfAndTheLiveOneStays) {
    PlayerDataManager* live = PlayerDataManager::Instance();
    ASSERT_NE(live, nullptr);
    engine::Ref<engine::GameObject> other = engine::GameObject::Create("other");
    other->AddComponent<PlayerDataManager>();
    Step();
    // The test never destroys the object itself; the reference tests false because the second
    // manager took its whole GameObject down.
    EXPECT_FALSE(other);
    EXPECT_EQ(PlayerDataManager::Instance(), live);
}

}  // namespace
