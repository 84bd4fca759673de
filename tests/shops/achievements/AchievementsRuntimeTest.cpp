/*
 * Tests how achievement points are counted and how levels are claimed with them. Increment adds
 * points to an entry in the player's profile, and ClaimReward pays out the next level once the
 * points reach its threshold. The fixture starts each test with in-memory preferences and an empty
 * profile, and its event handlers record what the runtime announces, which the tests then compare.
 * Claims also need level definitions, so a test either adds the small two-level asset or reads the
 * game's own.
 */
#include "shops/achievements/AchievementsRuntime.h"

#include "core/achievements/GameAchievements.h"
#include "core/contracts/AchievementCounter.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/testing/EngineTest.h"
#include "shops/RegisterShops.h"

namespace {

using engine::LogType;
using ZQ::RewardingSystem::Reward;
using ZQ::RewardingSystem::RewardType;

class AchievementsRuntimeTest : public engine::testing::EngineTest {
protected:
    AchievementsRuntimeTest() {
        engine::PlayerPrefs::OpenInMemory();
        PlayerDataManager::Data = std::make_shared<PlayerData>();
        // Counts OnStatsChange events rather than writes to storage, so anything that raises the
        // event adds to saves.
        PlayerDataManager::OnStatsChange += [this](int, int) { ++saves; };
        // Keeps the shared pointer, not a snapshot. A later increment therefore shows through
        // earlier elements too: after 30 and then 120 points, updates[0] and updates[1] both read
        // 150.
        AchievementsRuntime::OnAchievementUpdate += [this](std::shared_ptr<AchievementProgress> p) { updates.push_back(p); };
        AchievementsRuntime::OnAchievementClaimed += [this](std::shared_ptr<AchievementProgress> p,
                                                            const std::vector<Reward>& rewards) {
            // The rewards are copied, but progress still points at the live entry, so LastClaimed
            // read from an old claim gives the current value, not the one at the time of that
            // claim.
            claims.push_back({p, rewards});
        };
    }
    ~AchievementsRuntimeTest() override { engine::PlayerPrefs::Close(); }

    // An asset with one achievement "steal_traffic_car" whose levels need 10 and 30 points.
    void UseTwoLevelAsset(int firstThreshold = 10) {
        auto asset = std::make_unique<GameAchievements>();
        Achievement achievement;
        achievement.Id = "steal_traffic_car";
        achievement.Levels = {{"level_1", firstThreshold, {{RewardType::Cash, 100}}},
                              {"level_2", 30, {{RewardType::Gold, 5}, {RewardType::XP, 1}}}};
        asset->Achievements = {achievement};
        // Ownership of the asset moves to Resources here, so it has to be filled in before this
        // call.
        engine::Resources::Add(GameAchievements::ResourcePath, std::move(asset));
    }

    struct Claim {
        std::shared_ptr<AchievementProgress> progress;
        std::vector<Reward> rewards;
    };
    int saves = 0;
    std::vector<std::shared_ptr<AchievementProgress>> updates;
    std::vector<Claim> claims;
};

// The achievement id is part of the text, so this constant fits only refusals for
// steal_traffic_car.
const std::string NotReady =
    "[AchievementsRuntime]::ClaimReward(): Achievement steal_traffic_car is not ready to be claimed or already been claimed!";

TEST_F(AchievementsRuntimeTest, IncrementCreatesAddsSavesAndAnnounces) {
    AchievementsRuntime::Increment("buy_ammo", 30);
    AchievementsRuntime::Increment("buy_ammo", 120);
    // An amount of 0 is not skipped: it still creates the entry, saves and announces. That is why
    // there are three updates and three saves but only two stored entries.
    AchievementsRuntime::Increment("deal_damage", 0);
    ASSERT_EQ(updates.size(), 3u);
    EXPECT_EQ(updates[0], updates[1]) << "the stored entry itself";
    EXPECT_EQ(updates[1]->Points, 150) << "grows by the amount given";
    // LastClaimed holds the index of the last claimed level, so -1 means none yet and the first
    // claim moves it to 0.
    EXPECT_EQ(updates[1]->LastClaimed, -1);
    EXPECT_EQ(updates[2]->Id, "deal_damage");
    EXPECT_EQ(PlayerDataManager::Data->Progress.Achievements.Progress.size(), 2u);
    EXPECT_EQ(saves, 3);
    EXPECT_TRUE(log.Entries().empty()) << "ids are not checked against the asset";
}

TEST_F(AchievementsRuntimeTest, CoreCountsThroughTheCounterOnceTheShopsRegister) {
    AchievementCounter::Increment("login_game", 1);  // shops not registered: nothing counts
    EXPECT_TRUE(updates.empty());
    ZQ::RegisterShops();
    AchievementCounter::Increment("login_game", 1);
    // Exactly one update shows that the call made before registration was dropped, not kept and
    // replayed.
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(PlayerDataManager::GetAchievementProgress("login_game")->Points, 1);
    EXPECT_EQ(saves, 1);
}

TEST_F(AchievementsRuntimeTest, LevelsAreClaimedOneAtATimeInOrder) {
    // Announced once, though the cases below are refused five times with this text: once, twice,
    // once and once.
    ExpectLog(engine::LogType::Error, "[AchievementsRuntime]::ClaimReward(): Achievement steal_traffic_car is not ready to be claimed or already been claimed!");
    struct Case {
        int points;
        std::vector<bool> claims;  // whether each successive claim succeeds
    };
    // With 35 points both thresholds, 10 and 30, are met, so two claims succeed and the third
    // finds no level left. 9 is one short of the first level, while 10 and 30 show that reaching a
    // threshold exactly is enough.
    const Case cases[] = {
        {35, {true, true, false}},
        {9, {false, false}},
        {10, {true, false}},
        {30, {true, true, false}},
    };
    UseTwoLevelAsset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // A new profile drops the points and LastClaimed of the previous case; otherwise the 9
        // points would be added to the earlier 35.
        PlayerDataManager::Data = std::make_shared<PlayerData>();
        claims.clear();
        AchievementsRuntime::Increment("steal_traffic_car", c.points);
        for (std::size_t i = 0; i < c.claims.size(); ++i) {
            // Emptied before each claim so that the checks see only what this claim logged.
            log.Clear();
            // The number of claims made so far in this case is also the index of the level due
            // next: 0 for level_1, 1 for level_2. This holds because claims is cleared for each
            // case.
            const std::size_t before = claims.size();
            AchievementsRuntime::ClaimReward("steal_traffic_car");
            if (c.claims[i]) {
                ASSERT_EQ(claims.size(), before + 1);
                EXPECT_EQ(claims.back().progress->LastClaimed, static_cast<int>(before));
                EXPECT_TRUE(log.Entries().empty());
            } else {
                EXPECT_EQ(claims.size(), before);
                EXPECT_EQ(log.Messages(LogType::Error), std::vector<std::string>{NotReady});
            }
        }
    }
    // What remains in claims comes from the last case, the one with 30 points.
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[0].rewards, (std::vector<Reward>{{RewardType::Cash, 100}}));
    EXPECT_EQ(claims[1].rewards, (std::vector<Reward>{{RewardType::Gold, 5}, {RewardType::XP, 1}}));
    EXPECT_EQ(claims[1].progress->Points, 30) << "claims do not spend points";
}

// The two claims fail for different reasons: the first id has no definition, the second has one
// but its 0 points are below the 10 needed. Neither may leave an entry behind in the profile,
// raise a save or announce a claim.
TEST_F(AchievementsRuntimeTest, ClaimsThatCannotHappenChangeNothing) {
    ExpectLog(engine::LogType::Error, "[AchievementsRuntime]::ClaimReward(): No such achievement with id no_such_id.");
    ExpectLog(engine::LogType::Error, "[AchievementsRuntime]::ClaimReward(): Achievement steal_traffic_car is not ready to be claimed or already been claimed!");
    UseTwoLevelAsset();
    const int savesBefore = saves;
    AchievementsRuntime::ClaimReward("no_such_id");
    AchievementsRuntime::ClaimReward("steal_traffic_car");  // no entry: 0 points
    EXPECT_EQ(log.Messages(LogType::Error),
              (std::vector<std::string>{"[AchievementsRuntime]::ClaimReward(): No such achievement with id no_such_id.",
                                        NotReady}));
    EXPECT_TRUE(PlayerDataManager::Data->Progress.Achievements.Progress.empty());
    EXPECT_EQ(saves, savesBefore);
    EXPECT_TRUE(claims.empty());
}

TEST_F(AchievementsRuntimeTest, ALevelNeedingNoPointsIsClaimedWithoutAnEntry) {
    UseTwoLevelAsset(0);
    AchievementsRuntime::ClaimReward("steal_traffic_car");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].progress->Points, 0);
    EXPECT_EQ(claims[0].progress->LastClaimed, 0);
    // Both pointers are the same, so the claim stored a new entry in the profile and announced
    // that very object.
    EXPECT_EQ(PlayerDataManager::GetAchievementProgress("steal_traffic_car"), claims[0].progress);
}

TEST_F(AchievementsRuntimeTest, TheGamesAssetDefinesEveryCountedAchievement) {
    GameAchievements* asset = GameAchievements::Instance();
    ASSERT_NE(asset, nullptr);
    for (const char* id : {"login_game", "steal_traffic_car", "get_busted", "buy_cars", "buy_weapons", "buy_ammo",
                           "flee_cops", "deal_damage"}) {
        SCOPED_TRACE(id);
        const Achievement* achievement = GameAchievements::GetAchievementData(id);
        ASSERT_NE(achievement, nullptr);
        ASSERT_FALSE(achievement->Levels.empty());
        // Starting at -1 lets a first level with a threshold of 0 pass the strict comparison.
        int previous = -1;
        for (const AchievementLevel& level : achievement->Levels) {
            EXPECT_GT(level.RequiredPoints, previous) << "thresholds rise level by level";
            previous = level.RequiredPoints;
            ASSERT_FALSE(level.Rewards.empty());
            EXPECT_GT(level.Rewards[0].Amount, 0);
        }
    }
    // Ids are matched with regard to case.
    EXPECT_EQ(GameAchievements::GetAchievementData("LOGIN_GAME"), nullptr);
}

TEST_F(AchievementsRuntimeTest, AMissingAssetIsLoggedOnEveryUse) {
    ExpectLog(engine::LogType::Error, "[ZQ] FETAL: AchievementData object NOT Found !!!");
    ExpectLog(engine::LogType::Error, "[AchievementsRuntime]::ClaimReward(): No such achievement with id login_game.");
    engine::Resources::SetAssetsPath("/nonexistent");
    EXPECT_EQ(GameAchievements::GetAchievementData("login_game"), nullptr);
    AchievementsRuntime::ClaimReward("login_game");
    // One message comes from the direct lookup and one from the lookup inside ClaimReward, so a
    // failed load is tried and reported again each time.
    EXPECT_EQ(log.Count("[ZQ] FETAL: AchievementData object NOT Found !!!"), 2);
}

}  // namespace
