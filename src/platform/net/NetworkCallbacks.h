#pragma once
// What the networking client tells its callback targets. Every callback runs on the main
// thread; the defaults do nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/wire/DisconnectCause.h"
#include "platform/net/NetworkRoom.h"

namespace engine {

class NetworkCallbacks {
public:
    virtual ~NetworkCallbacks() = default;
    // Connection
    virtual void OnConnected() {}
    virtual void OnConnectedToMaster() {}
    virtual void OnDisconnected(DisconnectCause /*cause*/) {}
    virtual void OnRegionListReceived() {}
    virtual void OnCustomAuthenticationResponse() {}
    virtual void OnCustomAuthenticationFailed(const std::string& /*debugMessage*/) {}
    // Lobby
    virtual void OnJoinedLobby() {}
    virtual void OnLeftLobby() {}
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>& /*roomList*/) {}
    // Matchmaking
    virtual void OnCreatedRoom() {}
    virtual void OnCreateRoomFailed(std::int16_t /*returnCode*/, const std::string& /*message*/) {}
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRoomFailed(std::int16_t /*returnCode*/, const std::string& /*message*/) {}
    virtual void OnJoinRandomFailed(std::int16_t /*returnCode*/, const std::string& /*message*/) {}
    virtual void OnLeftRoom() {}
    // In the room
    virtual void OnPlayerEnteredRoom(const NetworkPlayer& /*player*/) {}
    virtual void OnPlayerLeftRoom(const NetworkPlayer& /*player*/) {}
    virtual void OnRoomPropertiesUpdate(const PropertyTable& /*changed*/) {}
    virtual void OnPlayerPropertiesUpdate(const NetworkPlayer& /*player*/, const PropertyTable& /*changed*/) {}
    virtual void OnMasterClientSwitched(const NetworkPlayer& /*newMaster*/) {}
    // A check-and-set the server refused: the current values of the keys it expected (0: the
    // room's table, else that player's).
    virtual void OnPropertiesChangeFailed(int /*actorNumber*/, const PropertyTable& /*current*/) {}
};

}  // namespace engine
