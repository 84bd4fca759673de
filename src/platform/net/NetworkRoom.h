#pragma once
// Rooms and the players in them, as the client sees them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/net/wire/NetValue.h"

namespace engine {

struct NetworkPlayer {
    int ActorNumber = -1;
    std::string NickName;
    std::string UserId;
    bool IsLocal = false;
    bool IsMasterClient = false;
    PropertyTable CustomProperties;
};

struct RoomOptions {
    std::uint8_t MaxPlayers = 0;  // 0: no limit
    bool IsVisible = true;
    bool IsOpen = true;
    bool PublishUserId = false;
    PropertyTable CustomRoomProperties;
    std::vector<std::string> CustomRoomPropertiesForLobby;
};

// A room as the lobby lists it.
struct RoomInfo {
    std::string Name;
    int PlayerCount = 0;
    std::uint8_t MaxPlayers = 0;
    bool IsVisible = true;
    bool IsOpen = true;
    bool RemovedFromList = false;
    PropertyTable CustomProperties;
};

// The room the client is in.
struct NetworkRoom {
    std::string Name;
    RoomOptions Options;
    PropertyTable CustomProperties;
    std::map<int, NetworkPlayer> Players;  // by actor number

    int PlayerCount() const { return static_cast<int>(Players.size()); }
};

}  // namespace engine
