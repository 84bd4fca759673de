#pragma once
// Where the room server's traffic goes: the transport that carries it (ENet in roomd, memory
// in loopback tests).
#include <cstdint>
#include <span>

#include "platform/net/wire/Refusal.h"

namespace engine::roomd {

using PeerId = std::uint32_t;

class ServerOutput {
public:
    virtual ~ServerOutput() = default;
    // The same bytes to every peer listed.
    virtual void Send(std::span<const PeerId> peers, std::span<const std::uint8_t> bytes, bool reliable) = 0;
    // Ends the connection; the peer learns the cause and the rule it broke.
    virtual void Kick(PeerId peer, wire::DisconnectCode code) = 0;
};

}  // namespace engine::roomd
