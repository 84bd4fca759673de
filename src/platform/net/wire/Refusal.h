#pragma once
// Why the server closed a connection: the cause the client reports and the rule behind it.
// Both travel in the transport's 32-bit disconnect value (cause in the low byte).
#include <cstdint>
#include <string_view>

#include "platform/net/wire/DisconnectCause.h"

namespace engine::wire {

enum class Refusal : std::uint8_t {
    None = 0,
    Malformed,             // a message the parser refused, or one not allowed at this point
    Oversize,              // above the server's message size
    RateLimit,             // more messages than the rate and burst allow
    NotOwner,              // a stream or an owner-only call on a view of someone else
    UnregisteredTemplate,  // instantiation of a path the server does not serve
    ForeignView,           // view ids outside the sender's range or already in use
    WrongAppId,
    WrongVersion,
    ServerFull,
    IdleTimeout,
    ConnectTimeout,
    Shutdown,
    BufferFull,  // the room keeps no more for late joiners
};
inline constexpr std::uint8_t kLastRefusal = static_cast<std::uint8_t>(Refusal::BufferFull);

struct DisconnectCode {
    DisconnectCause cause = DisconnectCause::None;
    Refusal refusal = Refusal::None;

    std::uint32_t Pack() const { return static_cast<std::uint32_t>(cause) | (static_cast<std::uint32_t>(refusal) << 8); }
    // Unknown numbers read as a disconnect without a stated reason.
    static DisconnectCode Unpack(std::uint32_t value);
};

std::string_view RefusalText(Refusal refusal);
std::string_view CauseName(DisconnectCause cause);

}  // namespace engine::wire
