/*
 * Runs a client's connection to one server over an ENet host with a single peer. Connect parses
 * the address, creates host and peer and starts the handshake without waiting for it. Poll later
 * drains ENet's events into TransportEvents and sets the connected flag, which Send needs before
 * it passes bytes on. A null peer means the connection is over: Send, Poll and Close then return
 * at once, while the host stays until the destructor.
 */
#include "platform/net/EnetTransport.h"

#include <enet/enet.h>

#include <charconv>

#include "platform/net/wire/WireLimits.h"

namespace engine {
namespace {

constexpr std::size_t kChannels = 2;
constexpr enet_uint32 kConnectTimeoutMs = 5000;
// What a client takes from a server at most in one message (a full room list).
constexpr std::size_t kMaxIncoming = 1024 * 1024;

// The static runs enet_initialize once per process and keeps its result, so a failure is
// remembered and not retried.
bool InitEnet() {
    static const bool ok = enet_initialize() == 0;
    return ok;
}

}  // namespace

struct EnetTransport::Impl {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool connected = false;
};

EnetTransport::EnetTransport(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

EnetTransport::~EnetTransport() {
    Close();
    if (impl_->host) enet_host_destroy(impl_->host);
}

std::unique_ptr<EnetTransport> EnetTransport::Connect(const std::string& address, std::string& error) {
    if (!InitEnet()) {
        error = "ENet could not be initialised";
        return nullptr;
    }
    // The last colon splits host from port: "game:7000" gives colon 4, host "game" and port text
    // from index 5. Without a colon, npos + 1 wraps to 0, so the pointer stays inside the string
    // until the test below rejects it.
    const auto colon = address.rfind(':');
    unsigned port = 0;
    const char* portText = address.data() + colon + 1;
    if (colon == std::string::npos || colon == 0 ||
        std::from_chars(portText, address.data() + address.size(), port).ec != std::errc{} || port == 0 || port > 65535) {
        error = "the server address must be HOST:PORT, not \"" + address + "\"";
        return nullptr;
    }
    ENetAddress target{};
    if (enet_address_set_host(&target, address.substr(0, colon).c_str()) != 0) {
        error = "unknown host " + address.substr(0, colon);
        return nullptr;
    }
    target.port = static_cast<enet_uint16>(port);
    auto impl = std::make_unique<Impl>();
    impl->host = enet_host_create(nullptr, 1, kChannels, 0, 0);
    if (!impl->host) {
        error = "no local socket";
        return nullptr;
    }
    impl->host->maximumPacketSize = kMaxIncoming;
    impl->host->maximumWaitingData = 4 * kMaxIncoming;
    impl->peer = enet_host_connect(impl->host, &target, kChannels, 0);
    if (!impl->peer) {
        error = "no peer for the connection";
        enet_host_destroy(impl->host);
        return nullptr;
    }
    // The 0 keeps ENet's default retry limit; the other two values let an unanswered peer time out
    // after between 5 and 10 seconds.
    enet_peer_timeout(impl->peer, 0, kConnectTimeoutMs, 2 * kConnectTimeoutMs);
    return std::unique_ptr<EnetTransport>(new EnetTransport(std::move(impl)));
}

void EnetTransport::Send(std::span<const std::uint8_t> bytes, bool reliable) {
    if (!impl_->peer || !impl_->connected) return;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // ENet takes over the packet when the send succeeds; after a failure it still belongs to the
    // caller and would leak.
    if (enet_peer_send(impl_->peer, reliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
}

void EnetTransport::Poll(std::vector<TransportEvent>& out) {
    if (!impl_->peer) return;
    ENetEvent event;
    // The peer is tested again on each round because a disconnect event clears it inside the loop.
    while (impl_->peer && enet_host_service(impl_->host, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                impl_->connected = true;
                out.push_back({TransportEvent::Kind::Connected, {}, {}});
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                out.push_back({TransportEvent::Kind::Received,
                               std::vector<std::uint8_t>(event.packet->data, event.packet->data + event.packet->dataLength),
                               {}});
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT: {
                wire::DisconnectCode code;
                // A disconnect before any connect event means the attempt failed. After that, a
                // value of 0 is read as a timeout, and other values unpack to the server's own
                // code.
                if (!impl_->connected) code.cause = DisconnectCause::ExceptionOnConnect;
                else if (event.data == 0) code.cause = DisconnectCause::ClientTimeout;
                else code = wire::DisconnectCode::Unpack(event.data);
                impl_->peer = nullptr;
                impl_->connected = false;
                out.push_back({TransportEvent::Kind::Disconnected, {}, code});
                break;
            }
            case ENET_EVENT_TYPE_NONE: break;
        }
    }
    if (impl_->host) enet_host_flush(impl_->host);
}

void EnetTransport::Close() {
    if (!impl_->peer) return;
    // Notifies the server at once and produces no local disconnect event, so the fields are reset
    // by hand.
    enet_peer_disconnect_now(impl_->peer, 0);
    impl_->peer = nullptr;
    impl_->connected = false;
}

}  // namespace engine
