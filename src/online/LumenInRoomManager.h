#pragma once
// LumenInRoomManager: the players of the current room by actor number and the character of
// each by its view's owner. The car seat messages find the character that gets in or out here,
// the local character hears from it when the owner of the car it rides in leaves, and a lost
// connection ends in a message and the way back to the main menu.
#include <map>
#include <vector>

#include "core/contracts/LumenInRoomManagerState.h"
#include "platform/core/Action.h"
#include "platform/core/Ref.h"
#include "platform/net/NetworkCallbacksBehaviour.h"
#include "platform/net/NetworkRoom.h"
#include "player/character/CharacterController.h"

namespace ZQ::Lumen {

using PlayerListChangeCallback = engine::Action<const engine::NetworkPlayer&>;

class LumenInRoomManager : public LumenInRoomManagerState, public engine::NetworkCallbacksBehaviour {
public:
    // The remembered manager, else the one in the scene, else a new scene object "[Rooms-Manager]".
    static LumenInRoomManager* Instance();

    PlayerListChangeCallback NewPlayerEntered;
    // Raised for a known player that leaves, before its character is forgotten.
    PlayerListChangeCallback PlayerLeft;
    std::map<int, engine::NetworkPlayer> PlayerList;
    std::map<int, engine::Ref<ZQ::CharacterController::CharacterController>> playerCharacterList;

    // The first registration under a number wins.
    void AddPlayerCharacter(int playerActorNum, ZQ::CharacterController::CharacterController* character);
    // The registered character, or null.
    ZQ::CharacterController::CharacterController* GetPlayerCharacter(int ownerActorNum) const;
    std::vector<engine::NetworkPlayer> GetPlayerList() const;

    void Awake() override;
    void OnDestroy() override;
    void OnPlayerEnteredRoom(const engine::NetworkPlayer& player) override;
    void OnPlayerLeftRoom(const engine::NetworkPlayer& player) override;
    void OnDisconnected(engine::DisconnectCause cause) override;

private:
    static inline engine::Ref<LumenInRoomManager> _instance;
};

}  // namespace ZQ::Lumen
