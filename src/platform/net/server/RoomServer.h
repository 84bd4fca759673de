#pragma once
// The room service: greets clients (application id and game version), keeps the lobby and the
// rooms, orders every room's traffic and holds what a client cannot forge: the sender of every
// call and stream, view ownership, the templates that may be created, room PINs (checked here,
// never sent to clients) and the limits. A client that breaks a rule is disconnected with a
// cause; the others only see it leave. Single-threaded: the host calls in from one loop.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/net/server/ServerConfig.h"
#include "platform/net/server/ServerOutput.h"
#include "platform/net/wire/ClientMessage.h"
#include "platform/net/wire/ServerMessage.h"

namespace engine::roomd {

class RoomServer {
public:
    using LogSink = std::function<void(std::string_view line)>;

    RoomServer(ServerConfig config, ServerOutput& output, LogSink log = {});
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    void OnConnect(PeerId peer, std::string_view address, double now);
    void OnReceive(PeerId peer, std::span<const std::uint8_t> bytes, double now);
    void OnDisconnect(PeerId peer, double now);
    // Ends connections that stayed silent past their timeouts.
    void Tick(double now);
    // Sends each client the streams relayed to it since the last call, as one batch (one packet
    // for all in a room who streamed nothing): the host calls this once it has handled what
    // arrived, before its transport sends.
    void FlushStreams();

    const ServerConfig& config() const { return config_; }
    int ClientCount() const { return static_cast<int>(peers_.size()); }
    int RoomCount() const { return static_cast<int>(rooms_.size()); }

private:
    struct Peer;
    struct Room;

    void Handle(Peer& peer, wire::client::Hello& m);
    void Handle(Peer& peer, wire::client::Ping& m);
    void Handle(Peer& peer, wire::client::JoinLobby& m);
    void Handle(Peer& peer, wire::client::CreateRoom& m);
    void Handle(Peer& peer, wire::client::JoinRoom& m);
    void Handle(Peer& peer, wire::client::LeaveRoom& m);
    void Handle(Peer& peer, wire::client::SetProperties& m);
    void Handle(Peer& peer, wire::client::Instantiate& m);
    void Handle(Peer& peer, wire::client::Call& m);
    void Handle(Peer& peer, wire::client::Stream& m);

    void Kick(Peer& peer, DisconnectCause cause, wire::Refusal refusal);
    void Forget(PeerId id);
    void Enter(Peer& peer, Room& room, bool created);
    void LeaveRoom(Peer& peer);
    void FlushStreams(Room& room);
    // Counts bytes against the room's buffer; false when they do not fit.
    bool Keep(Room& room, std::size_t bytes);
    void Fail(Peer& peer, wire::Operation op, std::int16_t code, std::string message);
    void SendTo(const Peer& peer, const wire::ServerMessage& message);
    void SendToRoom(const Room& room, const wire::ServerMessage& message, std::int32_t exceptActor, bool reliable);
    void PublishToLobby(const Room& room, bool removed);
    wire::RoomRecord Record(const Room& room, bool removed) const;
    void Log(const std::string& line);

    ServerConfig config_;
    ServerOutput& output_;
    LogSink log_;
    std::unordered_map<PeerId, std::unique_ptr<Peer>> peers_;
    std::map<std::string, std::unique_ptr<Room>, std::less<>> rooms_;
    std::vector<PeerId> lobby_;
    std::uint64_t nextUser_ = 1;
    std::uint64_t nextRoomName_ = 1;
    std::vector<PeerId> scratch_;
    std::vector<Room*> streaming_;  // rooms with streams waiting
    std::span<const std::uint8_t> current_;  // the message being handled, as it came
};

}  // namespace engine::roomd
