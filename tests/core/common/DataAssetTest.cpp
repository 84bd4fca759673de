/*
 * Runs one templated check over seven data asset types, so that each answers its static Instance()
 * by the same rule and differs only in its error text. The fixture first points the resource root
 * at a directory meant to hold no assets, so the missing case can come first. The helper then adds
 * an asset and finally hands one in; this order matters, because an added asset stays found for
 * the rest of the test.
 */
#include <memory>
#include <string>

#include "core/achievements/GameAchievements.h"
#include "core/data/CarDefaultCustomData.h"
#include "core/data/GameCars.h"
#include "core/data/GameResources.h"
#include "core/data/GameStoresData.h"
#include "core/localization/Icons.h"
#include "core/localization/Translator.h"
#include "platform/testing/EngineTest.h"

namespace {

class DataAssetTest : public engine::testing::EngineTest {
protected:
    DataAssetTest() { engine::Resources::SetAssetsPath(::testing::TempDir() + "/no-assets"); }

    // The one rule, for asset T at its resource path: missing, every read logs and tries again;
    // an added asset is found and kept; one handed in wins while it lives.
    template <class T>
    void FollowsTheRule(const std::string& notFound) {
        SCOPED_TRACE(T::ResourcePath);
        ExpectLog(engine::LogType::Error, notFound);
        EXPECT_EQ(T::Instance(), nullptr);
        // The second read must fail as loudly as the first: a remembered failure would leave the
        // count at 1.
        EXPECT_EQ(T::Instance(), nullptr);
        EXPECT_EQ(log.Count(notFound), 2);

        auto loaded = std::make_unique<T>();
        // Add() takes ownership, so the raw pointer is kept beforehand to compare identities.
        T* stored = loaded.get();
        engine::Resources::Add(T::ResourcePath, std::move(loaded));
        EXPECT_EQ(T::Instance(), stored);
        {
            // The scope ends this asset's life without a call to set_Instance(), so the read after
            // it shows that a destroyed asset is let go.
            T assigned;
            T::set_Instance(&assigned);
            EXPECT_EQ(T::Instance(), &assigned);
        }
        EXPECT_EQ(T::Instance(), stored);  // the handed-in asset is gone
        T::set_Instance(nullptr);
        EXPECT_EQ(log.Count(notFound), 2);
    }
};

}  // namespace

TEST_F(DataAssetTest, EveryDataAssetFollowsOneRuleAndLogsItsOwnLineWhileMissing) {
    FollowsTheRule<Translator>("[ZQ] FETAL: Translator object NOT Found !!!");
    FollowsTheRule<Icons>("[ZQ] FETAL: Icons object NOT Found !!!");
    FollowsTheRule<GameStoresData>("[ZQ] FETAL: GameStoresData object NOT Found !!!");
    FollowsTheRule<GameCars>("[ZQ] FETAL: GameCars object NOT Found !!!");
    FollowsTheRule<GameAchievements>("[ZQ] FETAL: AchievementData object NOT Found !!!");
    FollowsTheRule<GameResources>("[ZQ] FETAL: GameResources NOT Found !!!");
    FollowsTheRule<CarDefaultCustomData>("[ZQ] FETAL ERROR: CarDefaultCustomData NOT Found !!!");
}
