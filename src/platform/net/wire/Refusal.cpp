/*
 * Reads a disconnect value back into its cause and refusal and gives the texts for both. Unpack
 * checks the numbers before casting them, so what it returns always has a text below.
 */
#include "platform/net/wire/Refusal.h"

namespace engine::wire {

// Undoes Pack. DisconnectByServerLogic (5) with RateLimit (3) packs to 5 + 3 * 256 = 773; here 773
// & 0xFF gives 5 and 773 >> 8 gives 3.
DisconnectCode DisconnectCode::Unpack(std::uint32_t value) {
    const std::uint32_t cause = value & 0xFF;
    const std::uint32_t refusal = (value >> 8) & 0xFF;
    // Both enums count up from 0 without gaps, so comparing with the last enumerator is enough.
    // One added at the end of either must become the new bound, or it will read as unknown. One
    // bad part discards both: a known cause is not kept beside an unknown refusal.
    if (cause > static_cast<std::uint32_t>(DisconnectCause::DisconnectByClientLogic) || refusal > kLastRefusal ||
        (value >> 16) != 0)
        return {DisconnectCause::DisconnectByServerReasonUnknown, Refusal::None};
    return {static_cast<DisconnectCause>(cause), static_cast<Refusal>(refusal)};
}

// The views point at string literals and so stay valid for the whole run.
std::string_view RefusalText(Refusal refusal) {
    switch (refusal) {
        case Refusal::None: return "no reason given";
        case Refusal::Malformed: return "malformed or misplaced message";
        case Refusal::Oversize: return "message too large";
        case Refusal::RateLimit: return "message rate exceeded";
        case Refusal::NotOwner: return "view not owned by the sender";
        case Refusal::UnregisteredTemplate: return "unregistered template";
        case Refusal::ForeignView: return "view id not the sender's";
        case Refusal::WrongAppId: return "wrong application id";
        case Refusal::WrongVersion: return "wrong game version";
        case Refusal::ServerFull: return "server full";
        case Refusal::IdleTimeout: return "idle too long";
        case Refusal::ConnectTimeout: return "no greeting in time";
        case Refusal::Shutdown: return "server shutting down";
        case Refusal::BufferFull: return "room buffer full";
    }
    // Reached just by a number cast to the enum that matches no enumerator. With no default case,
    // compilers can warn when a new refusal is left out of the switch.
    return "?";
}

// Returns the enumerator's own spelling, so renaming a cause means changing its string here too.
std::string_view CauseName(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::None: return "None";
        case DisconnectCause::ExceptionOnConnect: return "ExceptionOnConnect";
        case DisconnectCause::Exception: return "Exception";
        case DisconnectCause::ServerTimeout: return "ServerTimeout";
        case DisconnectCause::ClientTimeout: return "ClientTimeout";
        case DisconnectCause::DisconnectByServerLogic: return "DisconnectByServerLogic";
        case DisconnectCause::DisconnectByServerReasonUnknown: return "DisconnectByServerReasonUnknown";
        case DisconnectCause::InvalidAuthentication: return "InvalidAuthentication";
        case DisconnectCause::CustomAuthenticationFailed: return "CustomAuthenticationFailed";
        case DisconnectCause::AuthenticationTicketExpired: return "AuthenticationTicketExpired";
        case DisconnectCause::MaxCcuReached: return "MaxCcuReached";
        case DisconnectCause::InvalidRegion: return "InvalidRegion";
        case DisconnectCause::OperationNotAllowedInCurrentState: return "OperationNotAllowedInCurrentState";
        case DisconnectCause::DisconnectByClientLogic: return "DisconnectByClientLogic";
    }
    return "?";
}

}  // namespace engine::wire
