#pragma once
// Records that both sides put into messages.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/wire/NetValue.h"

namespace engine::wire {

// How a remote call is delivered (the client's RpcTarget, same numbers).
enum class CallTarget : std::uint8_t { All = 0, Others = 1, AllBuffered = 2, AllViaServer = 3, AllBufferedViaServer = 4 };
inline constexpr std::uint8_t kLastCallTarget = 4;

struct RoomSettings {
    std::uint8_t maxPlayers = 0;  // 0: the server's limit
    bool isVisible = true;
    bool isOpen = true;
    bool publishUserId = false;
    PropertyTable properties;
    std::vector<std::string> lobbyKeys;
};

struct PlayerRecord {
    std::int32_t actor = 0;
    std::string nickName;
    std::string userId;  // empty unless the room publishes user ids
    PropertyTable properties;
};

// A room as the lobby sees it: only its lobby-visible properties.
struct RoomRecord {
    std::string name;
    std::int32_t playerCount = 0;
    std::uint8_t maxPlayers = 0;
    bool isVisible = true;
    bool isOpen = true;
    bool removed = false;
    PropertyTable properties;
};

}  // namespace engine::wire

namespace engine::wire {
class WireReader;
class WireWriter;

void Write(WireWriter& w, const RoomSettings& s);
void Write(WireWriter& w, const PlayerRecord& p);
void Write(WireWriter& w, const RoomRecord& r);
void Read(WireReader& r, RoomSettings& s);
void Read(WireReader& r, PlayerRecord& p);
void Read(WireReader& r, RoomRecord& room);

}  // namespace engine::wire
