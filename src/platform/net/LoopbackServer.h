#pragma once
// A room server inside this process, reached through the address "loopback:<name>": tests run
// several clients and a server in one process, deterministic on the engine clock.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/ClientTransport.h"
#include "platform/net/server/RoomServer.h"

namespace engine {

class LoopbackServer {
public:
    LoopbackServer(std::string name, roomd::ServerConfig config);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    static LoopbackServer* Find(std::string_view name);
    std::string address() const { return "loopback:" + name_; }
    // A new connection; it reports Connected at its first poll.
    std::unique_ptr<ClientTransport> Connect();
    roomd::RoomServer& server() { return *server_; }
    const std::vector<std::string>& log() const { return log_; }

private:
    struct Endpoint;
    class Output;
    class Transport;

    std::string name_;
    std::unique_ptr<Output> output_;
    std::unique_ptr<roomd::RoomServer> server_;
    std::vector<std::string> log_;
    roomd::PeerId nextPeer_ = 1;
};

}  // namespace engine
