/*
 * Checks how the analytics and push components start their services when a scene loads. Analytics
 * asks for its dependencies on a worker thread and acts on the answer in a later frame, so the
 * tests step, wait for the worker, then step again. Both services keep static state that outlives
 * a scene, which is why the rows of a table must reset it. Push is checked through its settings
 * and the logged permission answer.
 */
#include "core/analytics/BeaconInit.h"
#include "core/analytics/PushwellInit.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/AnalyticsApp.h"
#include "platform/sdk/PushNotifications.h"
#include "platform/testing/EngineTest.h"

using engine::AnalyticsApp;
using engine::DependencyStatus;
using engine::PushNotifications;

namespace {

class StartupSdkTest : public engine::testing::EngineTest {};

TEST_F(StartupSdkTest, AnalyticsStartsOnTheDependencyAnswerHandedToTheMainThread) {
    // Both failing rows log an error, so the two messages are announced before the loop begins.
    ExpectLog(engine::LogType::Error, "Could not resolve all Beacon dependencies: UnavailableMissing");
    ExpectLog(engine::LogType::Error, "Could not resolve all Beacon dependencies: UnavailableUpdating");
    struct Case {
        DependencyStatus answer;
        bool started;
        const char* error;
    } cases[] = {
        {DependencyStatus::Available, true, nullptr},
        {DependencyStatus::UnavailableMissing, false, "Could not resolve all Beacon dependencies: UnavailableMissing"},
        {DependencyStatus::UnavailableUpdating, false, "Could not resolve all Beacon dependencies: UnavailableUpdating"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::DependencyStatusName(c.answer));
        // The service state is static, so a successful row would otherwise leave collection
        // enabled for the next. The answer is set before the scene loads because the component
        // asks for it in Start.
        AnalyticsApp::ResetForTests();
        AnalyticsApp::SetDependencyAnswer(c.answer);
        log.Clear();
        BeaconInit* beacon = nullptr;
        LoadScene("Start-Up", [&] { beacon = engine::GameObject::Create("Beacon")->AddComponent<BeaconInit>(); });
        Step();  // Start asks; the worker answers, a later frame handles the answer
        // Waiting here removes the race with the worker. Without it, the next step could run
        // before there is an answer to handle.
        AnalyticsApp::WaitForChecks();
        Step();
        EXPECT_EQ(beacon->app != nullptr, c.started);
        EXPECT_EQ(AnalyticsApp::AnalyticsCollectionEnabled(), c.started);
        if (c.error) {
            EXPECT_EQ(log.Messages(engine::LogType::Error), (std::vector<std::string>{c.error}));
        } else {
            EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());
        }
        // The component survives scene loads, so it is removed by hand; otherwise it would still
        // be present in the next row.
        engine::Object::DestroyImmediate(beacon->gameObject());
    }
}

TEST_F(StartupSdkTest, AnalyticsStartUpLivesForTheWholeRun) {
    BeaconInit* beacon = nullptr;
    LoadScene("Start-Up", [&] { beacon = engine::GameObject::Create("Beacon")->AddComponent<BeaconInit>(); });
    // The reference can be tested for null after the scene change, which a raw pointer to a
    // destroyed component could not.
    engine::Ref<BeaconInit> kept(beacon);
    // The scene changes before the first step, so the dependency answer is handled while the
    // second scene is loaded.
    LoadScene("Main-Menu", [] {});
    Step();
    ASSERT_TRUE(kept);
    AnalyticsApp::WaitForChecks();
    Step();
    EXPECT_NE(kept->app, nullptr);
}

TEST_F(StartupSdkTest, PushStartsWithTheBuildsIdAndLogsThePermissionAnswer) {
    LoadScene("Start-Up", [] { engine::GameObject::Create("Push")->AddComponent<PushwellInit>(); });
    Step();
    EXPECT_TRUE(PushNotifications::IsInitialized());
    // Comparing with the build's own macro keeps the check valid whichever id the build is given.
    EXPECT_EQ(PushNotifications::AppId(), PUSH_APP_ID);
    EXPECT_EQ(PushNotifications::InitSettings(),
              (PushNotifications::Settings{{PushNotifications::kSettingAutoPrompt, false},
                                           {PushNotifications::kSettingInAppLaunchUrl, false}}));
    EXPECT_TRUE(PushNotifications::HasOpenedHandler());
    EXPECT_EQ(PushNotifications::inFocusDisplaying(), engine::PushDisplayType::Notification);
    EXPECT_TRUE(PushNotifications::PromptShown());

    PushNotifications::OpenNotification({"n-1", ""});  // nothing to do
    PushNotifications::AnswerPermissionPrompt(false);
    // The whole log is compared, so this also shows that opening the notification above wrote
    // nothing.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Pushwell_promptForPushNotificationsResponse: False"}));
    // The handler is called directly for the other answer. The earlier False line is still in the
    // log, so the last check looks for the new line instead of comparing the list.
    PushwellInit::Pushwell_promptForPushNotificationsResponse(true);
    EXPECT_TRUE(log.Contains("Pushwell_promptForPushNotificationsResponse: True"));
}

}  // namespace
