// The same scripted run, played twice from the same start, prints the same screens and leaves
// the same analytics and store, byte for byte: the sample scripts of the README, a first run
// through the language choice into the gameplay and a later run through the menu.
#include <string>
#include <vector>

#include "SampleScript.h"
#include "platform/testing/EngineTest.h"
#include "platform/testing/GameProcess.h"

using engine::testing::GameProcess;

namespace {

class RunDeterminismTest : public engine::testing::EngineTest {
protected:
    struct Outcome {
        std::string screens, analytics, store;
    };

    // Plays the sample in a fresh data directory of its own.
    Outcome Play(const std::string& sample, const std::vector<std::string>& extra, int run) {
        GameProcess game(GAME_EXECUTABLE, TempDir() / (sample + "-" + std::to_string(run)));
        const GameProcess::Result result = game.Run(SampleScript(sample), extra);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return {result.out, game.ReadFile("analytics.jsonl"), game.StoreContents()};
    }

    void ExpectSameTwice(const std::string& sample, const std::vector<std::string>& extra, const char* lastScene) {
        SCOPED_TRACE(sample);
        const Outcome first = Play(sample, extra, 1);
        const Outcome second = Play(sample, extra, 2);
        EXPECT_EQ(first.screens, second.screens);
        EXPECT_EQ(first.analytics, second.analytics);
        EXPECT_EQ(first.store, second.store);
        const auto screens = GameProcess::Screens(first.screens);
        ASSERT_FALSE(screens.empty());
        EXPECT_NE(screens.back().find(std::string("scene \"") + lastScene + "\""), std::string::npos) << screens.back();
        EXPECT_NE(first.store.find("PPR "), std::string::npos) << first.store;
        EXPECT_FALSE(first.analytics.empty());
    }
};

TEST_F(RunDeterminismTest, TheSampleRunsGiveTheSameScreensAnalyticsAndStoreTwice) {
    ExpectSameTwice("first-run", {}, "Gameplay");
    ExpectSameTwice("later-run-menu", {"--finish-story"}, "Main-Menu");
    ExpectSameTwice("free-play", {"--finish-story"}, "Gameplay");
    ExpectSameTwice("free-play-car", {"--finish-story"}, "Gameplay");
}

}  // namespace
