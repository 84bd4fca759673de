#pragma once
// What a room server serves and the limits it holds every client to.
#include <cstddef>
#include <set>
#include <string>

namespace engine::roomd {

struct ServerConfig {
    std::string appId;
    std::string gameVersion;
    std::set<std::string, std::less<>> templates;       // paths a client may instantiate
    std::set<std::string, std::less<>> ownerOnlyCalls;  // calls relayed only from the view's owner
    std::size_t maxMessageBytes = 16 * 1024;
    double messagesPerSecond = 120.0;  // sustained, per client
    double messageBurst = 240.0;       // on top of the rate, after a quiet spell
    std::size_t maxBufferedBytesPerRoom = 4 * 1024 * 1024;  // kept instantiations and buffered calls
    int maxPlayersPerRoom = 20;
    int maxRooms = 1000;
    int maxClients = 4000;
    double idleTimeoutSeconds = 30.0;    // no message for this long ends the connection
    double connectTimeoutSeconds = 5.0;  // connected without a greeting for this long
};

}  // namespace engine::roomd
