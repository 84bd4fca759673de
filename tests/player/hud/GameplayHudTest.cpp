/*
 * Builds the gameplay HUD in code on top of the car world and checks that its groups, cameras and
 * panels follow the mode. SetUp registers the core and the car templates, makes the fake character
 * local and only then builds the HUD. The tests switch to driving by calling EnableCarMode
 * themselves, without going through a real entry.
 */
#include "HudFixture.h"
#include "player/hud/Radio.h"
#include "platform/sdk/AnalyticsRecorder.h"
#include "player/car/CarDashboard.h"
#include "core/RegisterCore.h"
#include "player/hud/GameplayHud.h"

namespace {

class GameplayHudTest : public carstest::PlayerCarTest {
protected:
    engine::AnalyticsRecorder analytics;
    hudtest::FakeCharacter* character = nullptr;
    engine::GameObject* notifications = nullptr;
    MainUI* ui = nullptr;

    void SetUp() override {
        ZQ::RegisterCore();
        PlayerCarTest::SetUp();
        character = engine::GameObject::Create("Player")->AddComponent<hudtest::FakeCharacter>();
        ILocalCharacter::SetLocal(character);
        notifications = engine::GameObject::Create("NotificationHolder");
        ui = ZQ::BuildGameplayHud(notifications);
        ASSERT_NE(ui, nullptr);
    }
    engine::GameObject* At(const char* path) const { return ui->transform()->Find(path)->gameObject(); }
};

TEST_F(GameplayHudTest, TheLayoutIsWiredForWalkingAndDriving) {
    Frames(1);
    for (engine::GameObject* group : {ui->CharacterControls.get(), ui->ShooterBttns.get(), ui->CommonUI.get(),
                                      ui->CarControls.get(), ui->CarSharedUI.get(), ui->EnterCarBttn.get(),
                                      ui->ExitCarBttn.get()})
        ASSERT_NE(group, nullptr);
    EXPECT_TRUE(ui->CharacterControls->activeSelf());
    EXPECT_FALSE(ui->CarControls->activeSelf());
    EXPECT_FALSE(ui->CarSharedUI->activeSelf());
    EXPECT_NE(ui->CurrentCamera(), nullptr);
    ASSERT_NE(PlayerInfoPanel::Instance.get(), nullptr);

    CarController* car = Spawn();
    // The car and the seated flag are set by hand, because EnableCarMode is called here without
    // the entry that would normally come before it.
    CarController::LocalPlayerCar = car;
    character->seated = true;
    ui->EnableCarMode(car->transform(), true);
    EXPECT_TRUE(ui->CarControls->activeSelf());
    EXPECT_TRUE(ui->ExitCarBttn->activeSelf());
    EXPECT_EQ(ui->CurrentCamera(), ui->CarCamera->GetComponent<engine::Camera>());
    EXPECT_EQ(PlayerInfoPanel::Instance->HealthBarIcon->sprite(), PlayerInfoPanel::Instance->CarHealthIcon.get());

    auto* dashboard = At("CarSharedUI/Dashboard")->GetComponent<CarDashboard>();
    ASSERT_NE(dashboard, nullptr);
    // Blanking the text first means that whatever it shows three frames later was written by the
    // dashboard.
    dashboard->SpeedTxt->set_text("");
    Frames(3);
    EXPECT_NE(dashboard->SpeedTxt->text(), "");
}

TEST_F(GameplayHudTest, TheRadioPanelOpensFromItsButtonWhileInACar) {
    CarController* car = Spawn();
    Frames(1);
    ui->EnableCarMode(car->transform(), true);
    Frames(1);
    Radio* radio = Radio::Instance();
    ASSERT_NE(radio, nullptr);
    radio->RadioPanelTrigger->onClick.Invoke();
    EXPECT_TRUE(At("CarSharedUI/Radio/RadioPanel")->activeSelf());
    EXPECT_FALSE(notifications->activeSelf());
    radio->RadioPanelTrigger->onClick.Invoke();
    // Opening shows at once, but closing takes time, so the panel and the notifications are
    // checked only after 0.6 s.
    StepSeconds(0.6f);
    EXPECT_FALSE(At("CarSharedUI/Radio/RadioPanel")->activeSelf());
    EXPECT_TRUE(notifications->activeSelf());
    EXPECT_EQ(analytics.Events().size(), 2u);
}

}  // namespace
