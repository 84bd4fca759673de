// The room server behind its parser: three clients send whatever the input holds, in turns
// (each chunk: one byte naming the client, the clock step and whether the round ends after it,
// two of length, then the message).
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/net/server/RoomServer.h"
#include "platform/net/wire/ClientMessage.h"

namespace {

struct NullOutput final : engine::roomd::ServerOutput {
    void Send(std::span<const engine::roomd::PeerId>, std::span<const std::uint8_t>, bool) override {}
    void Kick(engine::roomd::PeerId, engine::wire::DisconnectCode) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine;
    roomd::ServerConfig config;
    config.appId = "app";
    config.gameVersion = "v";
    config.templates = {"Characters/Player"};
    config.ownerOnlyCalls = {"Shoot"};
    config.maxPlayersPerRoom = 3;
    config.maxRooms = 2;
    NullOutput output;
    roomd::RoomServer server(config, output);
    double now = 0;
    for (roomd::PeerId peer = 1; peer <= 3; ++peer) {
        server.OnConnect(peer, "fuzz", now);
        server.OnReceive(peer, wire::Encode(wire::ClientMessage(wire::client::Hello{"app", "v", "p"})), now);
    }
    std::size_t at = 0;
    while (at + 3 <= size) {
        const std::uint8_t head = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
        const roomd::PeerId peer = 1 + head % 3;
        now += (head >> 2) * 0.05;
        if ((head & 0xF0) == 0xF0) server.OnDisconnect(peer, now);
        else server.OnReceive(peer, std::span(data + at + 3, length), now);
        if (head & 0x08) server.FlushStreams();
        server.Tick(now);
        at += 3 + length;
    }
    return 0;
}
