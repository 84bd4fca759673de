#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/LumenInRoomManager.h"
#include "online/RemotePlayerUI.h"
#include "platform/core/GameObject.h"
#include "platform/net/NetworkClient.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/testing/EngineTest.h"
#include "player/character/CharacterController.h"

using namespace engine;
using ZQ::CharacterController::CharacterController;
using ZQ::Lumen::LumenInRoomManager;

namespace {

class OnlineTest : public engine::testing::EngineTest {
protected:
    ~OnlineTest() override { NetworkClient::ResetForTests(); }
    void SetUp() override {
        LoadScene("Gameplay", [] {});
    }
    static NetworkPlayer Player(int actor) {
        NetworkPlayer p;
        p.ActorNumber = actor;
        return p;
    }
    static CharacterController* Character(const std::string& name) {
        return GameObject::Create(name)->AddComponent<CharacterController>();
    }
};

// The tracker is made on first use and stays the one; the first character under a number wins;
// a player already listed is not added again; a leaver raises PlayerLeft (its character still
// known then) only when listed, and its character is forgotten either way.
TEST_F(OnlineTest, TheRoomTrackerKeepsPlayersAndTheirCharacters) {
    NetworkClient::set_OfflineMode(true);
    NetworkClient::CreateRoom("Corniche");
    LumenInRoomManager* rooms = LumenInRoomManager::Instance();
    ASSERT_NE(rooms, nullptr);
    EXPECT_EQ(rooms->gameObject()->name(), "[Rooms-Manager]");
    EXPECT_EQ(LumenInRoomManager::Instance(), rooms);
    GameObject::Create("Second")->AddComponent<LumenInRoomManager>();
    Step();
    EXPECT_EQ(Object::FindObjectsOfType<LumenInRoomManager>().size(), 1u);
    EXPECT_EQ(rooms->PlayerList.count(1), 1u);  // the offline room's own player, listed at creation

    std::vector<std::string> heard;
    rooms->NewPlayerEntered +=
        [&](const NetworkPlayer& p) { heard.push_back("entered " + std::to_string(p.ActorNumber)); };
    rooms->PlayerLeft += [&](const NetworkPlayer& p) {
        heard.push_back("left " + std::to_string(p.ActorNumber) +
                        (LumenInRoomManager::Instance()->GetPlayerCharacter(p.ActorNumber) ? " with" : " without"));
    };
    rooms->OnPlayerEnteredRoom(Player(1));
    rooms->OnPlayerEnteredRoom(Player(2));
    CharacterController* first = Character("First");
    rooms->AddPlayerCharacter(2, first);
    rooms->AddPlayerCharacter(2, Character("Later"));
    rooms->AddPlayerCharacter(3, Character("Unlisted"));
    EXPECT_EQ(rooms->GetPlayerCharacter(2), first);
    EXPECT_EQ(rooms->GetPlayerCharacter(4), nullptr);

    rooms->OnPlayerLeftRoom(Player(2));
    rooms->OnPlayerLeftRoom(Player(3));
    EXPECT_EQ(heard, (std::vector<std::string>{"entered 2", "left 2 with"}));
    EXPECT_EQ(rooms->GetPlayerCharacter(2), nullptr);
    EXPECT_EQ(rooms->GetPlayerCharacter(3), nullptr);

    LumenInRoomManager::DisconnectedIntentionally = true;
    rooms->OnDisconnected(DisconnectCause::DisconnectByClientLogic);
    EXPECT_FALSE(LumenInRoomManager::DisconnectedIntentionally);
}

// The name tag: the name as plain text, the health bar's low colour at or below the threshold
// (a fraction of the bar's maximum), a move to a car keeping the height when given none, and
// the tag hidden while its target's renderer (its own or its first child's) is seen by no camera.
TEST_F(OnlineTest, TheNameTagShowsNameAndHealthAndFollowsItsTarget) {
    GameObject* tagObject = Object::Instantiate(RemotePlayerUI::BuildTemplate());
    auto* tag = tagObject->GetComponent<RemotePlayerUI>();
    GameObject* body = GameObject::Create("Body");
    GameObject* model = GameObject::Create("Model");
    model->transform()->SetParent(body->transform(), false);
    model->AddComponent<MeshRenderer>();
    float health = 100.0f;
    tag->SetTarget(body->transform(), "<b>Noor</b>", 3, nullptr, [&] { return health; });
    EXPECT_EQ(tag->PlayerNameText->text(), "<b>Noor</b>");
    EXPECT_FALSE(tag->PlayerNameText->richText());
    EXPECT_EQ(tag->RankText->text(), "3");
    EXPECT_EQ(tag->targetRenderer.get(), model->GetComponent<MeshRenderer>());
    EXPECT_EQ(tag->LowHealthThreshold, 50.0f);

    struct Case {
        float health;
        Color fill;
    };
    for (const Case& c : {Case{50.5f, tag->FullHealthColor}, Case{50.0f, tag->LowHealthColor}}) {
        health = c.health;
        Step();
        EXPECT_EQ(tag->HealthSlider->value(), c.health);
        EXPECT_EQ(tag->HealthSliderFill->color(), c.fill);
    }
    EXPECT_FALSE(tag->Root->activeSelf());  // no camera sees the body

    GameObject* car = GameObject::Create("Car");
    tag->SetTarget(car->transform(), 0.0f, Vector3{0, 35, 0}, [] { return 100.0f; });
    EXPECT_EQ(tag->TargetHeight, 2.0f);
    tag->SetTarget(car->transform(), 2.5f, Vector3{0, 40, 0}, [] { return 100.0f; });
    EXPECT_EQ(tag->TargetHeight, 2.5f);
    EXPECT_EQ(tag->ScreenOffset, Vector3(0, 40, 0));
    tag->Root->SetActive(true);
    Step();
    EXPECT_TRUE(tag->Root->activeSelf());  // a target without a renderer never hides the tag
    EXPECT_EQ(tag->HealthSlider->value(), 100.0f);
}

}  // namespace
