// The room server sends each client the streams of one round as one batch: in the order they
// came, with their true senders, and never larger than a datagram unless one stream is.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/net/server/RoomServer.h"
#include "platform/net/wire/ClientMessage.h"
#include "platform/net/wire/ServerMessage.h"

namespace {

using namespace engine;
using namespace engine::wire;

// Keeps a copy of every unreliable packet for each peer it went to, so a test can compare what the
// players got. Reliable sends are dropped here; the room traffic of joining would otherwise stand
// between the batches.
struct Recorder final : roomd::ServerOutput {
    std::map<roomd::PeerId, std::vector<std::vector<std::uint8_t>>> unreliable;
    int packets = 0;  // unreliable sends, each one packet for every peer it names
    void Send(std::span<const roomd::PeerId> peers, std::span<const std::uint8_t> bytes, bool reliable) override {
        if (reliable) return;
        ++packets;
        // Only a peer named in a send gets a map entry, which the later checks with empty() and
        // count() rely on.
        for (roomd::PeerId id : peers) unreliable[id].emplace_back(bytes.begin(), bytes.end());
    }
    void Kick(roomd::PeerId, DisconnectCode) override { ADD_FAILURE() << "nobody breaks a rule here"; }
};

// (sender, stamp) of every stream a peer was sent, batch by batch.
std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> Batches(const std::vector<std::vector<std::uint8_t>>& sent) {
    std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> out;
    for (const auto& bytes : sent) {
        auto message = ParseServerMessage(bytes);
        // EXPECT, since ASSERT cannot be used in a function that returns a value. A packet that
        // does not parse is reported and then skipped, so it leaves no empty batch in the result.
        EXPECT_TRUE(message && std::holds_alternative<server::StreamBatch>(*message));
        if (!message) continue;
        auto& batch = out.emplace_back();
        // The stamp is the first value of a stream, where Room::Stream puts it; any other type in
        // that place would make std::get throw.
        for (const server::Streamed& s : std::get<server::StreamBatch>(*message).streams)
            batch.emplace_back(s.sender, std::get<std::int32_t>(s.values[0]));
    }
    return out;
}

roomd::ServerConfig Config() {
    roomd::ServerConfig config;
    // The id, the version and the template must match what Join sends in its Hello and
    // Instantiate.
    config.appId = "app";
    config.gameVersion = "v";
    config.templates = {"Characters/Player"};
    // Peer 1 alone sends 25 messages in the first test, all with the same 0 as OnReceive's last
    // argument.
    config.messageBurst = 1000;
    return config;
}

// Players 1.. in room "r", each with its character (view peer * 1000 + 1).
struct Room {
    // Declared before the server, which holds on to it as its output: members are built in this
    // order and destroyed in reverse.
    Recorder out;
    roomd::RoomServer server{Config(), out};

    void Send(roomd::PeerId peer, const ClientMessage& m) { server.OnReceive(peer, Encode(m), 0); }
    // Peer 1 has to join first, as it creates the room the others enter. Joining in the order 1,
    // 2, 3 is also what lets the tests expect sender numbers equal to the peer ids.
    void Join(roomd::PeerId peer) {
        server.OnConnect(peer, "test", 0);
        Send(peer, client::Hello{"app", "v", "p"});
        if (peer == 1) Send(peer, client::CreateRoom{"r", RoomSettings{}});
        else Send(peer, client::JoinRoom{"r", ""});
        Send(peer, client::Instantiate{"Characters/Player", {static_cast<std::int32_t>(peer) * 1000 + 1}, {}, {}, 0, {}});
    }
    void Stream(roomd::PeerId peer, std::int32_t stamp, std::size_t padding = 0) {
        // The view id is the one Join instantiated for this peer, 2001 for peer 2. The padding
        // only makes the stream larger.
        Send(peer, client::Stream{static_cast<std::int32_t>(peer) * 1000 + 1, {stamp, std::string(padding, 'x')}});
    }
};

TEST(StreamBatchTest, ARoundsStreamsReachEachOtherPlayerAsOneBatchInOrderAndNoBatchPassesADatagram) {
    Room room;
    for (roomd::PeerId peer = 1; peer <= 3; ++peer) room.Join(peer);
    Recorder& out = room.out;
    roomd::RoomServer& server = room.server;
    auto stream = [&](roomd::PeerId peer, std::int32_t stamp, std::size_t padding = 0) { room.Stream(peer, stamp, padding); };

    // Players 1, 2 and 1 again: the batch for player 3 must keep this order and not group by
    // sender, while players 1 and 2 each get it without their own streams.
    stream(1, 10);
    stream(2, 20);
    stream(1, 11);
    EXPECT_TRUE(out.unreliable.empty()) << "nothing leaves before the round ends";
    server.FlushStreams();
    using Batch = std::vector<std::pair<std::int32_t, std::int32_t>>;
    EXPECT_EQ(Batches(out.unreliable[3]), std::vector<Batch>({{{1, 10}, {2, 20}, {1, 11}}}));
    EXPECT_EQ(Batches(out.unreliable[2]), std::vector<Batch>({{{1, 10}, {1, 11}}}));
    EXPECT_EQ(Batches(out.unreliable[1]), std::vector<Batch>({{{2, 20}}}));
    server.FlushStreams();
    EXPECT_EQ(out.unreliable[3].size(), 1u) << "a flush with nothing new sends nothing";

    // Twenty streams of some 130 bytes in one round: full batches leave as they fill, in order,
    // each one packet for both players who only listen.
    out.unreliable.clear();
    // Reset together with the map, because the two are compared below.
    out.packets = 0;
    for (std::int32_t i = 0; i < 20; ++i) stream(1, i, 100);
    server.FlushStreams();
    std::vector<std::int32_t> stamps;
    for (const Batch& batch : Batches(out.unreliable[2]))
        for (const auto& [sender, stamp] : batch) stamps.push_back(stamp);
    EXPECT_EQ(stamps.size(), 20u);
    EXPECT_TRUE(std::is_sorted(stamps.begin(), stamps.end()));
    // Twenty times about 130 bytes is some 2600, more than two datagrams of 1200 can hold.
    EXPECT_GT(out.unreliable[2].size(), 1u);
    EXPECT_EQ(out.unreliable[3], out.unreliable[2]);
    // A send to each player apart would count twice as many packets as player 2 has batches.
    EXPECT_EQ(out.packets, static_cast<int>(out.unreliable[2].size()));
    // Asked with count(), since operator[] would create the entry it looks for.
    EXPECT_FALSE(out.unreliable.count(1)) << "the sender is not sent its own streams";
    for (const auto& bytes : out.unreliable[2]) EXPECT_LE(bytes.size(), 1200u);
}

TEST(StreamBatchTest, APlayerWhoComesMidRoundGetsNoneOfItsEarlierStreamsAndALeaversLastStreamsStillGoOut) {
    Room room;
    for (roomd::PeerId peer = 1; peer <= 3; ++peer) room.Join(peer);
    room.Stream(1, 10);
    // Stream 10 is already waiting when player 4 joins, and stream 20 comes after, so the two have
    // different receivers.
    room.Join(4);
    room.Stream(2, 20);
    room.Send(2, client::LeaveRoom{});
    room.server.FlushStreams();
    using Batch = std::vector<std::pair<std::int32_t, std::int32_t>>;
    // Player 3 was there for both streams, yet gets two batches: one batch is shared by its
    // receivers, and player 4 may not see the first.
    EXPECT_EQ(Batches(room.out.unreliable[3]), std::vector<Batch>({{{1, 10}}, {{2, 20}}}));
    EXPECT_EQ(Batches(room.out.unreliable[4]), std::vector<Batch>({{{2, 20}}}));
    EXPECT_EQ(Batches(room.out.unreliable[1]), std::vector<Batch>({{{2, 20}}}));
    // Player 2 has left before the flush but still gets the stream that was sent while it was in
    // the room.
    EXPECT_EQ(Batches(room.out.unreliable[2]), std::vector<Batch>({{{1, 10}}}));
}

}  // namespace
