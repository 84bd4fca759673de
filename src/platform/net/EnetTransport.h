#pragma once
// The client's ENet connection to a room server (roomd): channel 0 reliable, channel 1
// unreliable sequenced, the server's disconnect value read as its cause.
#include <memory>
#include <string>

#include "platform/net/ClientTransport.h"

namespace engine {

class EnetTransport final : public ClientTransport {
public:
    // Starts connecting to "host:port"; null (with the reason in error) when it cannot start.
    static std::unique_ptr<EnetTransport> Connect(const std::string& address, std::string& error);
    ~EnetTransport() override;

    void Send(std::span<const std::uint8_t> bytes, bool reliable) override;
    void Poll(std::vector<TransportEvent>& out) override;
    void Close() override;

private:
    struct Impl;
    explicit EnetTransport(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
