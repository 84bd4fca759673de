/*
 * Runs a room server and several clients inside one test process, over a loopback link or over
 * ENet depending on the test parameter. The constructor fills the config, StartServer hands it to
 * the server, and clients then connect and are driven frame by frame through StepUntil. On ENet
 * the server runs on its own thread, so its log is locked and stepping keeps pace with the real
 * clock.
 */
#include "NetTestWorld.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/net/EnetTransport.h"
#include "platform/net/NetworkClient.h"

namespace nettest {

// Matches whole lines only: "join failed" alone finds nothing, because the code and message are
// part of the stored line.
bool Recorder::Heard(const std::string& line) const { return std::find(heard.begin(), heard.end(), line) != heard.end(); }

std::vector<std::string>& Journal() {
    // One list for all clients in the process, so calls run by different clients appear in the
    // order they ran. The NetWorld constructor empties it for each test.
    static std::vector<std::string> journal;
    return journal;
}

void Avatar::Awake() {
    NetworkView* view = GetComponent<NetworkView>();
    data = view->InstantiationData;
    // Adds the avatar to the observed list only if it is not there yet, so that it is not listed
    // twice.
    for (const Ref<Component>& observed : view->ObservedComponents)
        if (observed.get() == this) return;
    view->ObservedComponents.push_back(Ref<Component>(this));
}

void Avatar::OnNetworkSerializeView(NetworkStream& stream, const NetworkMessageInfo&) {
    if (stream.IsWriting()) {
        stream.SendNext(transform()->position());
        // Sends the count before raising it: the first message carries 0, and after three writes
        // the reader's lastTick is 2. Reading must follow the same order, position first.
        stream.SendNext(std::int32_t{ticksWritten++});
        return;
    }
    streamed = stream.ReceiveNext(Vector3{});
    lastTick = stream.ReceiveNext(std::int32_t{-1});
    // The two fields above are overwritten even by a failed read. Only ticksRead tells how many
    // messages were read whole.
    if (!stream.Failed()) ++ticksRead;
}

bool Avatar::OnNetworkCall(std::string_view method, const NetData& args, const NetworkMessageInfo& info) {
    NetworkView* view = GetComponent<NetworkView>();
    // Builds lines such as "ann: Wave(3hi) from 1 on 12". Arguments run together without a
    // separator, and values other than int32 and string are left out.
    std::string line = view->Client().LocalPlayer().NickName + ": " + std::string(method) + "(";
    for (const NetValue& v : args)
        if (const auto* i = std::get_if<std::int32_t>(&v)) line += std::to_string(*i);
        else if (const auto* s = std::get_if<std::string>(&v)) line += *s;
    line += ") from " + std::to_string(info.Sender.ActorNumber) + " on " + std::to_string(view->ViewID);
    Journal().push_back(line);
    return true;
}

NetWorld::NetWorld() {
    Journal().clear();
    config.appId = "test-app";
    config.gameVersion = "ZQB";
    config.templates = {"Characters/Player"};
    config.ownerOnlyCalls = {"EquipWeaponRPC"};
    config.maxPlayersPerRoom = 8;
    LoadScene("net", [] {});
    Resources::RegisterTemplate("Characters/Player", [] {
        GameObject* go = GameObject::Create("Player");
        go->AddComponent<NetworkView>();
        go->AddComponent<Avatar>();
        return go;
    });
    // Known to the clients' resources but absent from config.templates, so a test can ask for a
    // template the server was not told about.
    Resources::RegisterTemplate("Props/Unlisted", [] {
        GameObject* go = GameObject::Create("Unlisted");
        go->AddComponent<NetworkView>();
        return go;
    });
}

NetWorld::~NetWorld() {
    // Clients disconnect while the server still runs. The thread must be joined before the members
    // go, because it uses host_, and the sink it may call uses the log and its mutex.
    for (auto& c : clients) c->client.Disconnect();
    clients.clear();
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    NetworkClient::ResetForTests();
}

void NetWorld::StartServer() {
    auto sink = [this](std::string_view line) {
        std::lock_guard lock(logMutex_);
        serverLog_.emplace_back(line);
    };
    if (GetParam() == Link::Loopback) {
        loopback_ = std::make_unique<LoopbackServer>("test", config);
        return;
    }
    // Port 0 lets the system pick a free port, which Address() reads back. From here on the thread
    // below services the host and also shuts it down.
    host_ = std::make_unique<roomd::EnetRoomHost>(config, "127.0.0.1", 0, sink);
    thread_ = std::thread([this] {
        while (!stop_) host_->Service(2);
        host_->Shutdown();
    });
}

std::string NetWorld::Address() const {
    // Needs StartServer first, since without a loopback server host_ is used unchecked.
    return loopback_ ? loopback_->address() : "127.0.0.1:" + std::to_string(host_->port());
}

std::vector<std::string> NetWorld::ServerLog() {
    if (loopback_) return loopback_->log();
    std::lock_guard lock(logMutex_);
    return serverLog_;
}

std::unique_ptr<ClientTransport> NetWorld::RawConnection() {
    if (loopback_) return loopback_->Connect();
    std::string error;
    return EnetTransport::Connect(Address(), error);
}

bool NetWorld::StepUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
        if (done()) return true;
        Step(1);
        // The ENet server lives in real time, so each frame waits about a sixtieth of a second.
        // Loopback runs as fast as it can.
        if (GetParam() == Link::Enet) std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    // A last look, as the final step may have met the condition.
    return done();
}

void NetWorld::StepFor(float seconds) {
    StepUntil([] { return false; }, seconds);
}

TestClient& NetWorld::Connect(const std::string& nick, bool waitForMaster) {
    auto c = std::make_unique<TestClient>();
    c->nick = nick;
    c->client.settings.AppId = config.appId;
    c->client.settings.ServerAddress = Address();
    c->client.SetGameVersion(config.gameVersion);
    c->client.SetLocalNickName(nick);
    // Registered before connecting, so that no callback is missed.
    c->client.AddCallbackTarget(&c->heard);
    // Stays valid as the list grows, since the list holds pointers and the client itself does not
    // move.
    TestClient& ref = *c;
    clients.push_back(std::move(c));
    EXPECT_TRUE(ref.client.ConnectUsingSettings());
    if (waitForMaster) {
        EXPECT_TRUE(StepUntil([&] { return ref.heard.Heard("master"); })) << nick;
    }
    return ref;
}

TestClient& NetWorld::InRoom(const std::string& nick, const std::string& room, bool create) {
    TestClient& c = Connect(nick);
    if (create) c.client.CreateRoom(room, RoomOptions{});
    else c.client.JoinRoom(room);
    EXPECT_TRUE(StepUntil([&] { return c.client.InRoom(); })) << nick;
    return c;
}

void RawPeer::Pump() {
    std::vector<TransportEvent> events;
    transport_->Poll(events);
    for (TransportEvent& e : events) {
        if (e.kind == TransportEvent::Kind::Connected) connected = true;
        else if (e.kind == TransportEvent::Kind::Disconnected) {
            closed = true;
            // Only set on a disconnect, so read it once closed is true. Messages that do not parse
            // are dropped without a trace.
            code = e.code;
        } else if (auto m = wire::ParseServerMessage(e.bytes)) {
            received.push_back(std::move(*m));
        }
    }
}

std::string LinkName(const ::testing::TestParamInfo<Link>& info) {
    return info.param == Link::Loopback ? "Loopback" : "Enet";
}

}  // namespace nettest
