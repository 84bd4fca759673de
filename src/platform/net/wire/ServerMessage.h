#pragma once
// Messages from the server to a client, and the one parser the client reads them with.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/net/wire/WireRecords.h"
#include "platform/net/wire/WireWriter.h"

namespace engine::wire {

// Which request an OperationFailed answers.
enum class Operation : std::uint8_t { CreateRoom = 0, JoinRoom = 1 };

namespace server {
struct Welcome {
    std::string userId;
};
struct LobbyJoined {};
struct RoomList {
    std::vector<RoomRecord> rooms;
};
struct RoomJoined {
    std::string name;
    bool created = false;
    std::int32_t localActor = 0;
    RoomSettings settings;  // properties without the PIN
    std::vector<PlayerRecord> players;
};
struct OperationFailed {
    Operation operation = Operation::JoinRoom;
    std::int16_t code = 0;
    std::string message;
};
struct PlayerEntered {
    PlayerRecord player;
};
struct PlayerLeft {
    std::int32_t actor = 0;
};
struct PropertiesChanged {
    std::int32_t actor = 0;  // 0: the room
    std::int32_t sender = 0;
    PropertyTable changed;
};
// A refused check-and-set: the current values of the keys it expected (absent keys left out).
struct PropertiesRefused {
    std::int32_t actor = 0;
    PropertyTable current;
};
struct Instantiated {
    std::int32_t sender = 0;
    std::string path;
    std::vector<std::int32_t> viewIds;
    Vector3 position;
    Quaternion rotation;
    std::uint8_t group = 0;
    NetData data;
};
struct Called {
    std::int32_t sender = 0;
    std::int32_t viewId = 0;
    std::string method;
    NetData args;
};
struct Streamed {
    std::int32_t sender = 0;
    std::int32_t viewId = 0;
    NetData values;
};
// The streams a client is sent in one server round, in the order they came: one packet where
// they would be one each.
struct StreamBatch {
    std::vector<Streamed> streams;
};
}  // namespace server

using ServerMessage = std::variant<server::Welcome, server::LobbyJoined, server::RoomList, server::RoomJoined,
                                   server::OperationFailed, server::PlayerEntered, server::PlayerLeft,
                                   server::PropertiesChanged, server::PropertiesRefused, server::Instantiated,
                                   server::Called, server::Streamed, server::StreamBatch>;

std::vector<std::uint8_t> Encode(const ServerMessage& message);
// The whole message or nothing, as ParseClientMessage.
std::optional<ServerMessage> ParseServerMessage(std::span<const std::uint8_t> bytes);
// A StreamBatch written as the relays come: each client Stream message (its bytes, already
// parsed) is added as the Streamed from its sender without writing the values again, and the
// bytes are those Encode gives for the batch.
class StreamBatchWriter {
public:
    void Add(std::int32_t sender, std::span<const std::uint8_t> clientStream);
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return out_.bytes().size(); }
    std::span<const std::uint8_t> bytes() const { return out_.bytes(); }
    void Clear();

private:
    WireWriter out_;
    std::uint16_t count_ = 0;
};

}  // namespace engine::wire

namespace engine::wire {

// Return codes of a failed create or join.
namespace ErrorCode {
inline constexpr std::int16_t OperationNotAllowed = -3;
inline constexpr std::int16_t WrongPin = 32700;
inline constexpr std::int16_t ServerFull = 32762;
inline constexpr std::int16_t GameClosed = 32764;
inline constexpr std::int16_t GameFull = 32765;
inline constexpr std::int16_t GameIdAlreadyExists = 32766;
inline constexpr std::int16_t GameDoesNotExist = 32758;
}  // namespace ErrorCode

}  // namespace engine::wire
