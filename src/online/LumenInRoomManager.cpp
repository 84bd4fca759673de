/*
 * Keeps two maps keyed by actor number, one of players and one of their characters, in step with
 * the network callbacks. Players come from the room at start and from enter and leave events
 * afterwards; characters are registered separately through AddPlayerCharacter. The single instance
 * is found or made on demand.
 */
#include "online/LumenInRoomManager.h"

#include "core/localization/Translator.h"
#include "core/screens/BlackFade.h"
#include "core/screens/LoadingScreen.h"
#include "core/screens/Popups.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StaticState.h"
#include "platform/net/NetClient.h"

namespace ZQ::Lumen {

LumenInRoomManager* LumenInRoomManager::Instance() {
    if (!_instance) _instance = engine::Object::FindObjectOfType<LumenInRoomManager>();
    if (!_instance) _instance = engine::GameObject::Create("[Rooms-Manager]")->AddComponent<LumenInRoomManager>();
    return _instance.get();
}

// A second manager removes only its own component, not its object. Players already in the room are
// copied without raising NewPlayerEntered.
void LumenInRoomManager::Awake() {
    if (_instance && _instance.get() != this) {
        Destroy(this);
        return;
    }
    _instance = this;
    if (const engine::NetworkRoom* room = engine::NetClient::Current().CurrentRoom())
        for (const auto& [actor, player] : room->Players) PlayerList.emplace(actor, player);
}

void LumenInRoomManager::OnDestroy() {
    // The test keeps a removed duplicate from clearing the remembered manager.
    if (_instance.get() == this) _instance = nullptr;
}

void LumenInRoomManager::AddPlayerCharacter(int playerActorNum,
                                            ZQ::CharacterController::CharacterController* character) {
    if (!character || playerCharacterList.count(playerActorNum)) return;
    playerCharacterList.emplace(playerActorNum, character);
}

ZQ::CharacterController::CharacterController* LumenInRoomManager::GetPlayerCharacter(int ownerActorNum) const {
    auto it = playerCharacterList.find(ownerActorNum);
    return it == playerCharacterList.end() ? nullptr : it->second.get();
}

std::vector<engine::NetworkPlayer> LumenInRoomManager::GetPlayerList() const {
    std::vector<engine::NetworkPlayer> players;
    // The map is ordered, so the copies come out by ascending actor number.
    for (const auto& [actor, player] : PlayerList) players.push_back(player);
    return players;
}

void LumenInRoomManager::OnPlayerEnteredRoom(const engine::NetworkPlayer& player) {
    // A player already known, for example from Awake, raises nothing.
    if (!PlayerList.emplace(player.ActorNumber, player).second) return;
    NewPlayerEntered(player);
}

void LumenInRoomManager::OnPlayerLeftRoom(const engine::NetworkPlayer& player) {
    if (PlayerList.erase(player.ActorNumber)) PlayerLeft(player);
    // The character goes after the event, so listeners can still look it up; it also goes when the
    // player was not listed.
    playerCharacterList.erase(player.ActorNumber);
}

void LumenInRoomManager::OnDisconnected(engine::DisconnectCause) {
    DisconnectedIntentionally = false;
    auto* popups = Popups::Instance();
    if (!popups) return;
    popups->ShowSingleBttnPopup(
        Translator::Get("Error"), Translator::Get("Connection-Lost-Msg"),
        [] {
            ZQ::Common::BlackFade::FadeIn(
                [] {
                    // The flag must be set before the load it applies to.
                    ZQ::Common::BlackFade::FadeOutOnSceneLoad = true;
                    LoadingScreen::ShowLoading();
                    engine::SceneManager::LoadScene("Main-Menu");
                },
                0.5f, engine::Ease::InOutSine);
        },
        Translator::Get("OK"));
}

}  // namespace ZQ::Lumen
