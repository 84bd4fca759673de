// roomd's relay on one core: simulated clients in rooms of 20, each streaming one character
// block at 20 Hz over ENet on 127.0.0.1, against a bare ENet relay (no parsing, no rules) in
// the same binary under the same load. Reports relayed messages per second and the relay
// latency (sender to receiver) at the 50th and 99th percentile. The server thread has the last
// core to itself, the clients' threads run on the others; what else the machine ran on the
// server's core is reported beside, as are the datagrams that carried the streams and the
// server's CPU time for each.
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/server/EnetRoomHost.h"
#include "platform/net/wire/ClientMessage.h"
#include "platform/net/wire/ServerMessage.h"

namespace {

using namespace engine;
using namespace engine::wire;
using Clock = std::chrono::steady_clock;

constexpr int kRoomSize = 20;
constexpr double kStreamHz = 20.0;
constexpr int kFleets = 4;
constexpr int kClientTickMicros = 200;
constexpr int kStampField = 10;  // the block's "current item id" carries the send time (µs)
constexpr int kMeasuredSeconds = 3;
const Clock::time_point kEpoch = Clock::now();

std::int32_t Micros() {
    return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - kEpoch).count());
}

// The character block: inputs, flags, item, position, rotation, velocity, health.
NetData CharacterBlock(std::int32_t stamp) {
    return {0.25f, -1.0f, 0.0f, 0.5f, false, false, false, true, false, true, stamp,
            Vector3(12.5f, 0.0f, -40.25f), Quaternion(0, 0.38f, 0, 0.92f), Vector3(3.0f, 0.0f, 1.5f), 100.0f};
}

int ServerCore() { return static_cast<int>(std::thread::hardware_concurrency()) - 1; }

// The server alone on its core; the clients anywhere but there.
void PinServer(std::thread& t) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(ServerCore(), &set);
    pthread_setaffinity_np(t.native_handle(), sizeof set, &set);
}
void KeepOffServer(std::thread& t) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int core = 0; core < ServerCore(); ++core) CPU_SET(core, &set);
    pthread_setaffinity_np(t.native_handle(), sizeof set, &set);
}

// CPU seconds a thread has used so far.
double CpuSeconds(std::thread& t) {
    clockid_t clock{};
    pthread_getcpuclockid(t.native_handle(), &clock);
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Jiffies the core has been busy (anything running, interrupts, time stolen by the hypervisor)
// and in all, from /proc/stat.
std::pair<double, double> CoreJiffies(int core) {
    std::ifstream stat("/proc/stat");
    const std::string name = "cpu" + std::to_string(core);
    for (std::string line; std::getline(stat, line);) {
        std::istringstream fields(line);
        std::string label;
        fields >> label;
        if (label != name) continue;
        double user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
        fields >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal;
        const double busy = user + nice + system + irq + softirq + steal;
        return {busy, busy + idle + iowait};
    }
    return {0, 0};
}

struct Shared {
    std::atomic<bool> measuring{false};
    std::atomic<bool> stop{false};
    std::atomic<int> ready{0};
};

// One thread's share of the clients: one ENet host with many peers.
class Fleet {
public:
    Fleet(bool roomd, int first, int count, std::uint16_t port, Shared& shared)
        : roomd_(roomd), shared_(shared) {
        host_ = enet_host_create(nullptr, static_cast<std::size_t>(count), 2, 0, 0);
        // A quarter of the clients read on one socket: a buffer as deep as theirs together,
        // so a reader the machine holds up loses nothing and its late messages are measured.
        enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, 4 << 20);
        ENetAddress address{};
        enet_address_set_host(&address, "127.0.0.1");
        address.port = port;
        for (int i = 0; i < count; ++i) {
            Sim sim;
            sim.index = first + i;
            sim.peer = enet_host_connect(host_, &address, 2, 0);
            sim.peer->data = reinterpret_cast<void*>(static_cast<std::intptr_t>(i));
            sims_.push_back(sim);
        }
        // Room for every latency of the measured seconds, so no reallocation stalls a reader.
        latencies.reserve(static_cast<std::size_t>(2 * count * kStreamHz * (kRoomSize - 1) * kMeasuredSeconds));
        ticks.reserve(static_cast<std::size_t>(2e6 / kClientTickMicros * kMeasuredSeconds));
    }
    ~Fleet() { enet_host_destroy(host_); }

    void Run() {
        prctl(PR_SET_TIMERSLACK, 1000UL);  // the tick's sleep ends within a microsecond of it
        double tickStart = Seconds();
        while (!shared_.stop) {
            if (const double now = Seconds(); shared_.measuring) {
                ticks.push_back((now - tickStart) * 1000.0);
                tickStart = now;
            } else {
                tickStart = now;
            }
            ENetEvent event;
            while (enet_host_service(host_, &event, 0) > 0) Handle(event);
            if (shared_.measuring) datagrams += host_->totalReceivedPackets - seenDatagrams;
            seenDatagrams = host_->totalReceivedPackets;
            const double now = Seconds();
            for (Sim& sim : sims_) {
                if (sim.state == State::Joining && sim.retryAt > 0 && now >= sim.retryAt) Join(sim);
                if (sim.state != State::Streaming || now < sim.nextSend) continue;
                sim.nextSend += 1.0 / kStreamHz;
                const auto bytes = Encode(ClientMessage(client::Stream{sim.view, CharacterBlock(Micros())}));
                ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), 0);
                enet_peer_send(sim.peer, 1, packet);
            }
            enet_host_flush(host_);
            // A game client reads the network on its own tick rather than sleeping on the
            // socket, so a server's send never has to wake it; a short tick keeps the
            // measured latency close to the relay's own.
            std::this_thread::sleep_for(std::chrono::microseconds(kClientTickMicros));
        }
    }

    std::vector<double> latencies;  // milliseconds
    std::uint64_t received = 0;
    std::uint64_t datagrams = 0;  // what carried them
    std::vector<double> ticks;    // milliseconds from one read of the network to the next

private:
    enum class State { Connecting, Greeting, Joining, Streaming };
    struct Sim {
        ENetPeer* peer = nullptr;
        int index = 0;
        State state = State::Connecting;
        std::int32_t view = 0;
        double retryAt = 0;
        double nextSend = 0;
    };

    static double Seconds() { return std::chrono::duration<double>(Clock::now() - kEpoch).count(); }

    void SendReliable(Sim& sim, const ClientMessage& m) {
        const auto bytes = Encode(m);
        enet_peer_send(sim.peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    }
    void Join(Sim& sim) {
        sim.retryAt = 0;
        const std::string room = "room-" + std::to_string(sim.index / kRoomSize);
        if (sim.index % kRoomSize == 0) SendReliable(sim, client::CreateRoom{room, RoomSettings{kRoomSize, false, true, false, {}, {}}});
        else SendReliable(sim, client::JoinRoom{room, ""});
    }
    void StartStreaming(Sim& sim) {
        sim.state = State::Streaming;
        sim.nextSend = Seconds() + (sim.index % 50) / 1000.0;  // spread over the 50 ms period
        ++shared_.ready;
    }

    void Handle(const ENetEvent& event) {
        Sim& sim = sims_[static_cast<std::size_t>(reinterpret_cast<std::intptr_t>(event.peer->data))];
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            // ENet drops unreliable packets both ways when the round trip grows (the peer's
            // setting reaches the server too): every block is to be relayed and measured,
            // however late.
            enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                         ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
            if (!roomd_) {
                sim.view = (sim.index + 1) * 1000 + 1;
                return StartStreaming(sim);
            }
            sim.state = State::Greeting;
            return SendReliable(sim, client::Hello{"bench", "ZQB", "sim"});
        }
        if (event.type != ENET_EVENT_TYPE_RECEIVE) return;
        std::span<const std::uint8_t> bytes(event.packet->data, event.packet->dataLength);
        std::vector<const NetData*> streams;
        std::optional<ServerMessage> fromServer;
        std::optional<ClientMessage> relayed;
        if (roomd_) {
            fromServer = ParseServerMessage(bytes);
            if (fromServer) {
                if (auto* batch = std::get_if<server::StreamBatch>(&*fromServer)) {
                    for (const server::Streamed& s : batch->streams) streams.push_back(&s.values);
                } else if (auto* s = std::get_if<server::Streamed>(&*fromServer)) {
                    streams.push_back(&s->values);
                } else if (std::holds_alternative<server::Welcome>(*fromServer)) {
                    sim.state = State::Joining;
                    Join(sim);
                } else if (auto* joined = std::get_if<server::RoomJoined>(&*fromServer)) {
                    sim.view = joined->localActor * 1000 + 1;
                    SendReliable(sim, client::Instantiate{"Characters/Player", {sim.view}, {}, Quaternion(), 0, {}});
                    StartStreaming(sim);
                } else if (std::holds_alternative<server::OperationFailed>(*fromServer)) {
                    sim.retryAt = Seconds() + 0.02;  // the room's creator is not there yet
                }
            }
        } else if ((relayed = ParseClientMessage(bytes))) {
            if (auto* s = std::get_if<client::Stream>(&*relayed)) streams.push_back(&s->values);
        }
        for (const NetData* values : streams) {
            if (values->size() <= kStampField || !shared_.measuring) continue;
            ++received;
            latencies.push_back((Micros() - std::get<std::int32_t>((*values)[kStampField])) / 1000.0);
        }
        enet_packet_destroy(event.packet);
    }

    bool roomd_;
    Shared& shared_;
    ENetHost* host_ = nullptr;
    std::vector<Sim> sims_;
    enet_uint32 seenDatagrams = 0;
};

// The same relay with nothing of roomd: every packet goes to the other peers of its group.
class BareRelay {
public:
    explicit BareRelay(std::size_t peers) {
        ENetAddress address{};
        enet_address_set_host(&address, "127.0.0.1");
        address.port = 0;
        host_ = enet_host_create(&address, peers, 2, 0, 0);
        enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, roomd::EnetRoomHost::kReceiveBufferBytes);
    }
    ~BareRelay() { enet_host_destroy(host_); }
    std::uint16_t port() const {
        ENetAddress bound{};
        enet_socket_get_address(host_->socket, &bound);
        return bound.port;
    }
    void Service(int timeoutMs) {
        ENetEvent event;
        int wait = timeoutMs;
        while (enet_host_service(host_, &event, static_cast<enet_uint32>(wait)) > 0) {
            wait = 0;
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                const std::size_t group = connected_++ / kRoomSize;
                if (groups_.size() <= group) groups_.resize(group + 1);
                groups_[group].push_back(event.peer);
                event.peer->data = reinterpret_cast<void*>(group);
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                bool sent = false;
                for (ENetPeer* other : groups_[reinterpret_cast<std::size_t>(event.peer->data)])
                    if (other != event.peer && enet_peer_send(other, 1, event.packet) == 0) sent = true;
                if (!sent) enet_packet_destroy(event.packet);
            }
        }
        enet_host_flush(host_);
    }

private:
    ENetHost* host_ = nullptr;
    std::size_t connected_ = 0;
    std::vector<std::vector<ENetPeer*>> groups_;
};

template <class Serve>
void RunLoad(benchmark::State& state, bool roomd, std::uint16_t port, Serve&& serve) {
    const int clients = static_cast<int>(state.range(0));
    Shared shared;
    std::atomic<bool> serverStop{false};
    std::thread server([&] {
        while (!serverStop) serve();
    });
    PinServer(server);
    pthread_setname_np(server.native_handle(), "relay-server");
    std::vector<std::unique_ptr<Fleet>> fleets;
    for (int f = 0; f < kFleets; ++f)
        fleets.push_back(std::make_unique<Fleet>(roomd, f * clients / kFleets, clients / kFleets, port, shared));
    std::vector<std::thread> threads;
    for (auto& fleet : fleets) {
        threads.emplace_back([&fleet] { fleet->Run(); });
        KeepOffServer(threads.back());
    }

    for (int i = 0; i < 3000 && shared.ready < clients; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::seconds(1));  // every client streaming steadily
    double seconds = 0;
    double serverCpu = 0;  // CPU seconds the server thread used while measured
    double coreBusy = 0;   // share of the server's core anything used meanwhile
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpuAtStart = CpuSeconds(server);
        const auto [busyAtStart, allAtStart] = CoreJiffies(ServerCore());
        shared.measuring = true;
        std::this_thread::sleep_for(std::chrono::seconds(kMeasuredSeconds));
        shared.measuring = false;
        serverCpu = CpuSeconds(server) - cpuAtStart;
        const auto [busyAtEnd, allAtEnd] = CoreJiffies(ServerCore());
        coreBusy = allAtEnd > allAtStart ? (busyAtEnd - busyAtStart) / (allAtEnd - allAtStart) : 0;
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    shared.stop = true;
    for (auto& t : threads) t.join();
    serverStop = true;
    server.join();

    std::vector<double> all;
    std::vector<double> ticks;
    std::uint64_t received = 0;
    std::uint64_t datagrams = 0;
    for (auto& fleet : fleets) {
        received += fleet->received;
        datagrams += fleet->datagrams;
        all.insert(all.end(), fleet->latencies.begin(), fleet->latencies.end());
        ticks.insert(ticks.end(), fleet->ticks.begin(), fleet->ticks.end());
    }
    auto at = [](std::vector<double>& v, double q) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
    };
    state.counters["clients_streaming"] = shared.ready.load();
    state.counters["relayed_per_s"] = static_cast<double>(received) / seconds;
    state.counters["datagrams_per_s"] = static_cast<double>(datagrams) / seconds;  // the server's, as received
    // The server's CPU time per datagram it sent: its cost whatever the batching.
    state.counters["server_us_per_datagram"] = datagrams ? serverCpu * 1e6 / static_cast<double>(datagrams) : 0.0;
    state.counters["expected_per_s"] = clients * kStreamHz * (kRoomSize - 1);
    state.counters["p50_ms"] = at(all, 0.50);
    state.counters["p99_ms"] = at(all, 0.99);
    // A client tick the machine stretched delays what that client reads: above the tick's
    // 0.2 ms, the clients' own threads add to the latency measured.
    state.counters["client_tick_p99_ms"] = at(ticks, 0.99);
    state.counters["server_core_busy"] = serverCpu / seconds;  // share of its one core
    // What else ran on the server's core (other processes, the hypervisor): near 0 on a quiet machine.
    state.counters["core_taken_by_others"] = std::max(0.0, coreBusy - serverCpu / seconds);
}

void BM_RoomdRelay(benchmark::State& state) {
    enet_initialize();
    roomd::ServerConfig config;
    config.appId = "bench";
    config.gameVersion = "ZQB";
    config.templates = {"Characters/Player"};
    config.maxRooms = 10000;
    // ENet walks its whole peer table on every service: both relays have one sized to the load.
    config.maxClients = static_cast<int>(state.range(0));
    roomd::EnetRoomHost host(config, "127.0.0.1", 0);
    RunLoad(state, true, host.port(), [&] { host.Service(1); });
}

void BM_BareEnetRelay(benchmark::State& state) {
    enet_initialize();
    BareRelay relay(static_cast<std::size_t>(state.range(0)) + 64);  // as many peers as roomd's
    RunLoad(state, false, relay.port(), [&] { relay.Service(1); });
}

}  // namespace

BENCHMARK(BM_RoomdRelay)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_BareEnetRelay)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
