#pragma once
// What the client connects with. The application id is build configuration (the CMake cache
// variable GAME_NET_APP_ID); the server address comes from the game's --server option. With
// no address there is no online play and connecting fails at once.
#include <string>

namespace engine {

struct NetworkSettings {
    std::string AppId = GAME_NET_APP_ID;
    std::string ServerAddress;  // "HOST:PORT" (ENet) or "loopback:<name>" (in-process)
    int SendRate = 30;           // outgoing flushes per second
    int SerializationRate = 10;  // stream ticks per second
};

}  // namespace engine
