/*
 * Connects a RoomServer to ENet in both directions. Service turns ENet events into OnConnect,
 * OnReceive and OnDisconnect calls, while Impl, as the server's ServerOutput, turns its replies
 * into packets and disconnects. Both sides know a client by a PeerId, kept in the peers map and in
 * ENet's own peer->data, where 0 marks a client already kicked. Network work happens inside
 * Service, so it must be called in a loop.
 */
#include "platform/net/server/EnetRoomHost.h"

#include <enet/enet.h>

#include <chrono>
#include <stdexcept>
#include <unordered_map>

namespace engine::roomd {
namespace {

double Now() {
    using clock = std::chrono::steady_clock;
    // The steady clock does not jump when the system time is changed, so timeouts measured from it
    // stay right.
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

// ENet keeps one library-wide state; initialised once for the process.
void InitEnet() {
    // A failed start is remembered too: later calls throw again without another attempt.
    static const bool ok = enet_initialize() == 0;
    if (!ok) throw std::runtime_error("ENet could not be initialised");
}

constexpr std::size_t kChannels = 2;

}  // namespace

struct EnetRoomHost::Impl final : ServerOutput {
    ENetHost* host = nullptr;
    std::unordered_map<PeerId, ENetPeer*> peers;
    // Starts at 1 because 0 in peer->data means no client.
    PeerId nextPeer = 1;
    std::unique_ptr<RoomServer> server;
    double lastTick = 0;

    void Send(std::span<const PeerId> ids, std::span<const std::uint8_t> bytes, bool reliable) override {
        // ENet copies the bytes here, so the caller's buffer may go once Send returns. One packet
        // is shared by all receivers.
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(),
                                                reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        bool sent = false;
        for (PeerId id : ids) {
            auto it = peers.find(id);
            if (it == peers.end()) continue;
            if (enet_peer_send(it->second, reliable ? 0 : 1, packet) == 0) sent = true;
        }
        // ENet frees a packet after the last peer it was queued for; one that no peer accepted is
        // still ours to free.
        if (!sent) enet_packet_destroy(packet);
    }

    void Kick(PeerId id, wire::DisconnectCode code) override {
        auto it = peers.find(id);
        if (it == peers.end()) return;
        // Later events of this peer then carry id 0 and are ignored, so the server hears nothing
        // more from a client it has kicked.
        it->second->data = nullptr;
        // The "later" form first sends what is already queued, so messages sent just before the
        // kick still arrive.
        enet_peer_disconnect_later(it->second, code.Pack());
        peers.erase(it);
    }
};

EnetRoomHost::EnetRoomHost(ServerConfig config, const std::string& host, std::uint16_t port, RoomServer::LogSink log)
    : impl_(std::make_unique<Impl>()) {
    InitEnet();
    ENetAddress address{};
    if (enet_address_set_host(&address, host.c_str()) != 0) throw std::runtime_error("unknown host " + host);
    address.port = port;
    // The spare slots let a client beyond maxClients connect and be told by the RoomServer that
    // the server is full. With maxClients 1000 there are 1064 slots.
    const std::size_t maxPeers = static_cast<std::size_t>(config.maxClients) + 64;
    const std::size_t maxMessage = config.maxMessageBytes;
    impl_->host = enet_host_create(&address, std::min<std::size_t>(maxPeers, ENET_PROTOCOL_MAXIMUM_PEER_ID), kChannels, 0, 0);
    if (!impl_->host) throw std::runtime_error("cannot bind " + host + ":" + std::to_string(port));
    // Bigger messages than ours still reach the parser's size check (and end that client);
    // anything past this ENet drops before reassembly.
    impl_->host->maximumPacketSize = 4 * maxMessage;
    impl_->host->maximumWaitingData = 16 * maxMessage;
    enet_socket_set_option(impl_->host->socket, ENET_SOCKOPT_RCVBUF, kReceiveBufferBytes);
    // Comes last because config is moved away here, after its limits were read above.
    impl_->server = std::make_unique<RoomServer>(std::move(config), *impl_, std::move(log));
}

EnetRoomHost::~EnetRoomHost() {
    // Destroying the host tells the clients nothing; Shutdown has to run first for that.
    if (impl_->host) enet_host_destroy(impl_->host);
}

std::uint16_t EnetRoomHost::port() const {
    // Asks the socket, because with port 0 the system picked the number when binding.
    ENetAddress bound{};
    enet_socket_get_address(impl_->host->socket, &bound);
    return bound.port;
}

RoomServer& EnetRoomHost::server() { return *impl_->server; }

void EnetRoomHost::Service(int timeoutMs) {
    Impl& impl = *impl_;
    auto handle = [&impl](const ENetEvent& event) {
        const double now = Now();
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                const PeerId id = impl.nextPeer++;
                event.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
                impl.peers[id] = event.peer;
                char name[64] = "?";
                enet_address_get_host_ip(&event.peer->address, name, sizeof name);
                impl.server->OnConnect(id, std::string(name) + ":" + std::to_string(event.peer->address.port), now);
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                const auto id = static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(event.peer->data));
                // A message still queued from a kicked client has id 0: it is dropped, but its
                // packet must be freed all the same.
                if (id != 0) impl.server->OnReceive(id, std::span(event.packet->data, event.packet->dataLength), now);
                enet_packet_destroy(event.packet);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                const auto id = static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(event.peer->data));
                event.peer->data = nullptr;
                if (id != 0) {
                    impl.peers.erase(id);
                    impl.server->OnDisconnect(id, now);
                }
                break;
            }
            case ENET_EVENT_TYPE_NONE: break;
        }
    };
    // One round: everything ENet has taken in, then the streams it relayed as one batch per
    // client, which the next service sends (with the round's other messages) before it reads.
    ENetEvent event;
    // Only the first service call may wait. Once an event has come, wait is 0, so the loop ends as
    // soon as nothing more is at hand.
    int wait = timeoutMs;
    for (;;) {
        while (enet_host_check_events(impl.host, &event) > 0) handle(event);
        impl.server->FlushStreams();
        if (enet_host_service(impl.host, &event, static_cast<enet_uint32>(wait)) <= 0) break;
        wait = 0;
        handle(event);
    }
    // Timeouts are seconds long: looking ten times a second is enough, and keeps a busy loop cheap.
    if (const double now = Now(); now - impl.lastTick >= 0.1) {
        impl.lastTick = now;
        impl.server->Tick(now);
        enet_host_flush(impl.host);  // the goodbyes of the timed out; the rest left with the service
    }
}

void EnetRoomHost::Shutdown() {
    // The ids are copied first because Kick erases from peers, which would break a loop over it.
    std::vector<PeerId> ids;
    for (const auto& [id, peer] : impl_->peers) ids.push_back(id);
    for (PeerId id : ids) {
        impl_->Kick(id, {DisconnectCause::DisconnectByServerLogic, wire::Refusal::Shutdown});
        // Kick cleared peer->data, so ENet's own disconnect event would be ignored; the server is
        // told here instead.
        impl_->server->OnDisconnect(id, Now());
    }
    enet_host_flush(impl_->host);
}

}  // namespace engine::roomd
