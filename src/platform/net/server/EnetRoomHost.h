#pragma once
// Serves a RoomServer over ENet: one UDP port, channel 0 reliable, channel 1 unreliable
// sequenced. ENet's own packet and waiting-data limits are lowered to a few times the
// server's message size, so a peer cannot make it buffer megabytes. The socket's receive
// buffer holds a burst of some 50 ms at a thousand streaming clients.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/server/RoomServer.h"

namespace engine::roomd {

class EnetRoomHost {
public:
    static constexpr int kReceiveBufferBytes = 1 << 20;

    // Binds host:port (port 0 picks a free one); throws std::runtime_error when it cannot.
    EnetRoomHost(ServerConfig config, const std::string& host, std::uint16_t port, RoomServer::LogSink log = {});
    ~EnetRoomHost();
    EnetRoomHost(const EnetRoomHost&) = delete;
    EnetRoomHost& operator=(const EnetRoomHost&) = delete;

    std::uint16_t port() const;
    // Handles what arrived, waiting up to timeoutMs for the first event, and the timeouts.
    void Service(int timeoutMs);
    // Closes every connection with the Shutdown refusal and sends the goodbyes.
    void Shutdown();
    RoomServer& server();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::roomd
