#pragma once
// Messages from a client to the server, and the one parser the server reads them with.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/net/wire/WireRecords.h"

namespace engine::wire {

namespace client {
struct Hello {
    std::string appId;
    std::string gameVersion;
    std::string nickName;
};
struct Ping {};
struct JoinLobby {};
struct CreateRoom {
    std::string name;
    RoomSettings settings;
};
struct JoinRoom {
    std::string name;
    std::string pin;  // checked against the room's "PN" when the room is private
};
struct LeaveRoom {};
// actor 0: the room's table; else the sender's own. A non-empty expected table makes it a
// check-and-set: every expected key must hold exactly that value (absent: must be absent).
struct SetProperties {
    std::int32_t actor = 0;
    PropertyTable changed;
    PropertyTable expected;
    std::vector<std::string> expectedAbsent;
};
struct Instantiate {
    std::string path;
    std::vector<std::int32_t> viewIds;
    Vector3 position;
    Quaternion rotation;
    std::uint8_t group = 0;
    NetData data;
};
struct Call {
    std::int32_t viewId = 0;
    std::string method;
    CallTarget target = CallTarget::All;
    NetData args;
};
struct Stream {
    std::int32_t viewId = 0;
    NetData values;
};
}  // namespace client

using ClientMessage = std::variant<client::Hello, client::Ping, client::JoinLobby, client::CreateRoom, client::JoinRoom,
                                   client::LeaveRoom, client::SetProperties, client::Instantiate, client::Call,
                                   client::Stream>;

std::vector<std::uint8_t> Encode(const ClientMessage& message);
// The whole message or nothing: wrong type byte, short or trailing bytes, out-of-range counts,
// enums or flags, property keys out of order or twice, invalid UTF-8 and non-finite numbers
// are all refused.
std::optional<ClientMessage> ParseClientMessage(std::span<const std::uint8_t> bytes);

}  // namespace engine::wire
