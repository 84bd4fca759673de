#pragma once
// A room server (in this process, or roomd's ENet host on 127.0.0.1 with a free port) and
// several clients in one engine world, with what each client heard written down.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/net/LoopbackServer.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetworkStream.h"
#include "platform/net/NetworkView.h"
#include "platform/net/server/EnetRoomHost.h"
#include "platform/testing/EngineTest.h"

namespace nettest {

using namespace engine;

enum class Link { Loopback, Enet };

// What a client heard, one line per callback.
class Recorder : public NetworkCallbacks {
public:
    std::vector<std::string> heard;
    std::vector<RoomInfo> rooms;  // every room record of every list update, in order
    DisconnectCause cause = DisconnectCause::None;
    bool disconnected = false;

    void OnConnectedToMaster() override { heard.push_back("master"); }
    void OnDisconnected(DisconnectCause c) override {
        cause = c;
        disconnected = true;
        heard.push_back("disconnected " + std::to_string(static_cast<int>(c)));
    }
    void OnJoinedLobby() override { heard.push_back("lobby"); }
    void OnRoomListUpdate(const std::vector<RoomInfo>& list) override {
        for (const RoomInfo& r : list) rooms.push_back(r);
    }
    void OnCreatedRoom() override { heard.push_back("created"); }
    void OnJoinedRoom() override { heard.push_back("joined"); }
    void OnJoinRoomFailed(std::int16_t code, const std::string& message) override {
        heard.push_back("join failed " + std::to_string(code) + " " + message);
    }
    void OnCreateRoomFailed(std::int16_t code, const std::string& message) override {
        heard.push_back("create failed " + std::to_string(code) + " " + message);
    }
    void OnPlayerEnteredRoom(const NetworkPlayer& p) override { heard.push_back("entered " + std::to_string(p.ActorNumber)); }
    void OnPlayerLeftRoom(const NetworkPlayer& p) override { heard.push_back("left " + std::to_string(p.ActorNumber)); }
    void OnMasterClientSwitched(const NetworkPlayer& p) override { heard.push_back("master is " + std::to_string(p.ActorNumber)); }
    bool Heard(const std::string& line) const;
};

// The networked test character: streams its position and a tick counter, keeps what it was
// created with and every call it ran (into the world's journal).
class Avatar : public MonoBehaviour, public NetworkObservable, public NetworkCallReceiver {
public:
    NetData data;
    int ticksWritten = 0;
    int ticksRead = 0;
    int lastTick = -1;
    Vector3 streamed;

    void Awake() override;
    void OnNetworkSerializeView(NetworkStream& stream, const NetworkMessageInfo& info) override;
    bool OnNetworkCall(std::string_view method, const NetData& args, const NetworkMessageInfo& info) override;
};

std::vector<std::string>& Journal();

struct TestClient {
    std::string nick;
    NetClient client;
    Recorder heard;
};

class NetWorld : public engine::testing::EngineTest, public ::testing::WithParamInterface<Link> {
protected:
    roomd::ServerConfig config;

    NetWorld();
    ~NetWorld() override;

    void StartServer();
    std::string Address() const;
    // A client named nick, connected (to the master server) with the world's app id and version.
    TestClient& Connect(const std::string& nick, bool waitForMaster = true);
    // Steps frames (on ENet in step with the real clock) until done() or a few seconds passed.
    bool StepUntil(const std::function<bool()>& done, float seconds = 5.0f);
    void StepFor(float seconds);
    TestClient& InRoom(const std::string& nick, const std::string& room, bool create);
    std::vector<std::string> ServerLog();
    std::unique_ptr<ClientTransport> RawConnection();

    std::vector<std::unique_ptr<TestClient>> clients;

private:
    std::unique_ptr<LoopbackServer> loopback_;
    std::unique_ptr<roomd::EnetRoomHost> host_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex logMutex_;
    std::vector<std::string> serverLog_;
};

// A connection that speaks the wire directly: what a modified client could send.
class RawPeer {
public:
    explicit RawPeer(std::unique_ptr<ClientTransport> transport) : transport_(std::move(transport)) {}
    void Send(const wire::ClientMessage& message, bool reliable = true) { transport_->Send(wire::Encode(message), reliable); }
    void SendBytes(const std::vector<std::uint8_t>& bytes) { transport_->Send(bytes, true); }
    // Moves events along; true once connected.
    void Pump();
    bool connected = false;
    bool closed = false;
    wire::DisconnectCode code;
    std::vector<wire::ServerMessage> received;

private:
    std::unique_ptr<ClientTransport> transport_;
};

std::string LinkName(const ::testing::TestParamInfo<Link>& info);

}  // namespace nettest
