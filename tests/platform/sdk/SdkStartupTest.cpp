/*
 * Drives the dependency check and the push notifications through their static interfaces, with the
 * test supplying the answers that the callbacks then receive. A dependency answer is set before
 * the check starts; the test waits for the check and then steps a frame, which runs the
 * continuation on the test's own thread. Push callbacks are registered first and run within the
 * call that supplies the answer, with no frame step.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "platform/sdk/AnalyticsApp.h"
#include "platform/sdk/PushNotifications.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {

class SdkStartupTest : public engine::testing::EngineTest {};

TEST_F(SdkStartupTest, DependencyAnswerReachesTheMainThreadInTheNextFrame) {
    for (DependencyStatus answer : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        AnalyticsApp::SetDependencyAnswer(answer);
        std::optional<DependencyStatus> heard;
        std::thread::id heardOn;
        DependencyCheck check = AnalyticsApp::CheckAndFixDependenciesAsync();
        check.ContinueWithOnMainThread([&](DependencyStatus status) {
            heard = status;
            heardOn = std::this_thread::get_id();
        });
        // Once this returns the check is complete, so an empty `heard` below shows that delivery
        // waits for a frame, not that the worker is still busy.
        AnalyticsApp::WaitForChecks();
        EXPECT_TRUE(check.IsCompleted());
        EXPECT_FALSE(heard.has_value());  // never on the worker, never before a frame
        Step();
        ASSERT_TRUE(heard.has_value());
        EXPECT_EQ(*heard, answer);
        EXPECT_EQ(heardOn, std::this_thread::get_id());

        std::optional<DependencyStatus> late;  // a continuation added after the answer
        check.ContinueWithOnMainThread([&](DependencyStatus status) { late = status; });
        Step();
        EXPECT_EQ(late, answer);
    }
    EXPECT_STREQ(DependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
}

TEST_F(SdkStartupTest, PushStandInRecordsItsSetUpAndHandsOnTheAnswers) {
    std::string opened;
    PushNotifications::StartInit("app-id")
        .HandleNotificationOpened([&](const PushOpenedResult& result) { opened = result.notificationId; })
        .WithSettings({{PushNotifications::kSettingAutoPrompt, false}})
        .EndInit();
    EXPECT_TRUE(PushNotifications::IsInitialized());
    EXPECT_EQ(PushNotifications::AppId(), "app-id");
    EXPECT_FALSE(PushNotifications::InitSettings().at(PushNotifications::kSettingAutoPrompt));
    PushNotifications::OpenNotification({"n-1", ""});
    EXPECT_EQ(opened, "n-1");

    std::optional<bool> answer;
    // An answer with no prompt pending must not use up or replace the later one: the callback
    // registered next has to end with false.
    PushNotifications::AnswerPermissionPrompt(true);  // nobody asked yet
    PushNotifications::PromptForPushNotificationsWithUserResponse([&](bool accepted) { answer = accepted; });
    EXPECT_TRUE(PushNotifications::PromptShown());
    PushNotifications::AnswerPermissionPrompt(false);
    EXPECT_EQ(answer, false);
}

}  // namespace
