/*
 * Joins clients and a RoomServer in one process by plain calls, without a socket. A Transport's
 * Send calls straight into the server, whose replies go through Output into the inbox of the
 * addressed Endpoint and wait there for that client's Poll. Poll also ticks the server, so its
 * time advances as clients poll. Transport and Output share each Endpoint, so either side can go
 * first; a null server pointer tells the transport that the server is gone.
 */
#include "platform/net/LoopbackServer.h"

#include <map>
#include <unordered_map>

#include "platform/core/Time.h"

namespace engine {
namespace {

// The table holds plain pointers: a server enters itself in its constructor and leaves in its
// destructor. std::less<> lets Find look up a string_view without building a string.
std::map<std::string, LoopbackServer*, std::less<>>& Servers() {
    static std::map<std::string, LoopbackServer*, std::less<>> servers;
    return servers;
}

double Now() { return Time::unscaledTime; }

}  // namespace

// One connection as both ends see it.
struct LoopbackServer::Endpoint {
    roomd::PeerId id = 0;
    std::vector<TransportEvent> inbox;
    bool open = true;
    LoopbackServer* server = nullptr;
};

class LoopbackServer::Output final : public roomd::ServerOutput {
public:
    std::unordered_map<roomd::PeerId, std::shared_ptr<Endpoint>> endpoints;

    void Send(std::span<const roomd::PeerId> peers, std::span<const std::uint8_t> bytes, bool) override {
        for (roomd::PeerId id : peers) {
            auto it = endpoints.find(id);
            if (it == endpoints.end()) continue;
            it->second->inbox.push_back({TransportEvent::Kind::Received, {bytes.begin(), bytes.end()}, {}});
        }
    }
    // The disconnect event is queued before the entry is erased. The transport still holds the
    // Endpoint, so its next Poll delivers that event.
    void Kick(roomd::PeerId id, wire::DisconnectCode code) override {
        auto it = endpoints.find(id);
        if (it == endpoints.end()) return;
        it->second->inbox.push_back({TransportEvent::Kind::Disconnected, {}, code});
        it->second->open = false;
        endpoints.erase(it);
    }
};

class LoopbackServer::Transport final : public ClientTransport {
public:
    explicit Transport(std::shared_ptr<Endpoint> end) : end_(std::move(end)) {}
    ~Transport() override { Close(); }

    void Send(std::span<const std::uint8_t> bytes, bool) override {
        if (!end_->open || !end_->server) return;
        end_->server->server_->OnReceive(end_->id, bytes, Now());
        end_->server->server_->FlushStreams();
    }
    void Poll(std::vector<TransportEvent>& out) override {
        // Ticking first lets messages and kicks caused by this tick arrive in the same poll.
        if (end_->server) end_->server->server_->Tick(Now());
        for (TransportEvent& e : end_->inbox) out.push_back(std::move(e));
        end_->inbox.clear();
    }
    void Close() override {
        if (!end_->open) return;
        end_->open = false;
        if (!end_->server) return;
        // Erased before the server is told, so whatever it sends in response no longer reaches
        // this inbox.
        end_->server->output_->endpoints.erase(end_->id);
        end_->server->server_->OnDisconnect(end_->id, Now());
    }

private:
    std::shared_ptr<Endpoint> end_;
};

LoopbackServer::LoopbackServer(std::string name, roomd::ServerConfig config)
    : name_(std::move(name)), output_(std::make_unique<Output>()) {
    // The server keeps using *output_, so the output is built before it.
    server_ = std::make_unique<roomd::RoomServer>(std::move(config), *output_,
                                                  [this](std::string_view line) { log_.emplace_back(line); });
    Servers()[name_] = this;
}

LoopbackServer::~LoopbackServer() {
    Servers().erase(name_);
    for (auto& [id, end] : output_->endpoints) {
        // Transports may outlive the server; clearing the pointer stops their calls into it, and
        // the queued event tells them why.
        end->server = nullptr;
        end->open = false;
        end->inbox.push_back({TransportEvent::Kind::Disconnected, {}, {DisconnectCause::DisconnectByServerLogic, wire::Refusal::Shutdown}});
    }
}

LoopbackServer* LoopbackServer::Find(std::string_view name) {
    auto it = Servers().find(name);
    return it == Servers().end() ? nullptr : it->second;
}

std::unique_ptr<ClientTransport> LoopbackServer::Connect() {
    auto end = std::make_shared<Endpoint>();
    end->id = nextPeer_++;
    end->server = this;
    // Registered before OnConnect, so a reply sent from there finds its inbox.
    output_->endpoints[end->id] = end;
    server_->OnConnect(end->id, "loopback", Now());
    end->inbox.push_back({TransportEvent::Kind::Connected, {}, {}});
    return std::make_unique<Transport>(std::move(end));
}

}  // namespace engine
