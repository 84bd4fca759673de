#pragma once
// How a networking client reaches its server. Polled on the main thread; events come out in
// the order they happened.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/net/wire/Refusal.h"

namespace engine {

struct TransportEvent {
    enum class Kind { Connected, Received, Disconnected };
    Kind kind = Kind::Received;
    std::vector<std::uint8_t> bytes;
    wire::DisconnectCode code;
};

class ClientTransport {
public:
    virtual ~ClientTransport() = default;
    virtual void Send(std::span<const std::uint8_t> bytes, bool reliable) = 0;
    // Moves what arrived into out; sends what waits.
    virtual void Poll(std::vector<TransportEvent>& out) = 0;
    // Ends the connection from this side; no event follows.
    virtual void Close() = 0;
};

}  // namespace engine
