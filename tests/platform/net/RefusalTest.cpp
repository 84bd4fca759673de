// What the server refuses: each rule broken ends only the breaker's connection, with its
// cause; the server and the other players go on.
#include "NetTestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/net/wire/WireLimits.h"

namespace nettest {
namespace {

using namespace wire;

using RefusalTest = NetWorld;

// One row of the table below: what a hostile connection does, and the cause and refusal it must be
// closed with.
struct BadMove {
    const char* name;
    bool greet;  // greeted and in the room first
    // Receives the view id of A's character and the breaker's own actor number, which is 0 in rows
    // that don't greet.
    std::function<void(RawPeer&, int victimView, int ownActor)> act;
    DisconnectCause cause;
    Refusal refusal;
};

// A and B share a room for the whole test while each row opens a fresh raw connection, breaks one
// rule and waits to be closed. After each row a call from B must still reach both players, so
// damage done by one row shows up in that row's trace.
TEST_P(RefusalTest, EachBrokenRuleEndsOnlyTheBreakersConnectionWithItsCause) {
    // Low limits keep the rows small: the 3000-character chat is over 2048 bytes by its text
    // alone.
    config.maxMessageBytes = 2048;
    config.messagesPerSecond = 50;
    config.messageBurst = 30;
    StartServer();
    TestClient& a = InRoom("A", "r", true);
    TestClient& b = InRoom("B", "r", false);
    GameObject* body = a.client.Instantiate("Characters/Player", {}, Quaternion::identity(), 0, {});
    // B must know the view before the rows start, because each row ends with B calling through
    // FindView(view), whose result is used without a null check.
    ASSERT_TRUE(StepUntil([&] { return b.client.FindView(body->GetComponent<NetworkView>()->ViewID); }));
    const int view = body->GetComponent<NetworkView>()->ViewID;

    // Each row breaks a single rule and keeps the rest of its message valid, so the refusal
    // checked is the one meant. The eight greeted rows take actor numbers 3 to 10; the last three
    // never join and take none.
    const std::vector<BadMove> moves = {
        {"forged sender", true,
         [](RawPeer& p, int v, int) { p.SendBytes(Encode(ServerMessage(server::Called{1, v, "ApplyDamage", {std::int32_t{100}}}))); },
         DisconnectCause::DisconnectByServerLogic, Refusal::Malformed},
        {"stream for a view of another", true,
         [](RawPeer& p, int v, int) { p.Send(client::Stream{v, {Vector3(0, 100, 0)}}, false); },
         DisconnectCause::DisconnectByServerLogic, Refusal::NotOwner},
        {"owner-only call on a view of another", true,
         [](RawPeer& p, int v, int) { p.Send(client::Call{v, "EquipWeaponRPC", CallTarget::AllBuffered, {std::int32_t{3}}}); },
         DisconnectCause::DisconnectByServerLogic, Refusal::NotOwner},
        {"unregistered template", true,
         [](RawPeer& p, int, int actor) {
             // The id comes from the breaker's own range, so only the template name is wrong. In
             // this row, the fourth, actor is 6 and the id is 6 * kViewsPerActor + 1; an id from
             // A's range would be about ForeignView instead, as in the next row.
             p.Send(client::Instantiate{"Props/Unlisted", {actor * kViewsPerActor + 1}, {}, Quaternion::identity(), 0, {}});
         },
         DisconnectCause::DisconnectByServerLogic, Refusal::UnregisteredTemplate},
        {"view ids of another", true,
         [](RawPeer& p, int v, int) { p.Send(client::Instantiate{"Characters/Player", {v}, {}, Quaternion::identity(), 0, {}}); },
         DisconnectCause::DisconnectByServerLogic, Refusal::ForeignView},
        {"oversize message", true,
         [](RawPeer& p, int v, int) { p.Send(client::Call{v, "Chat", CallTarget::All, {std::string(3000, 'x')}}); },
         DisconnectCause::DisconnectByServerLogic, Refusal::Oversize},
        {"flood past the rate limit", true,
         [](RawPeer& p, int, int) {
             // Sent with no frame stepped in between, 40 pings overrun the burst of 30 before the
             // 50 per second can make up for it.
             for (int i = 0; i < 40; ++i) p.Send(client::Ping{});
         },
         DisconnectCause::DisconnectByServerLogic, Refusal::RateLimit},
        {"garbage", true, [](RawPeer& p, int, int) { p.SendBytes({7, 0xFF, 0xFF, 0xFF}); },
         DisconnectCause::DisconnectByServerLogic, Refusal::Malformed},
        {"wrong application id", false, [](RawPeer& p, int, int) { p.Send(client::Hello{"other-app", "ZQB", "M"}); },
         DisconnectCause::InvalidAuthentication, Refusal::WrongAppId},
        {"wrong game version", false, [](RawPeer& p, int, int) { p.Send(client::Hello{"test-app", "ZQA", "M"}); },
         DisconnectCause::DisconnectByServerLogic, Refusal::WrongVersion},
        {"anything before the greeting", false, [](RawPeer& p, int, int) { p.Send(client::JoinLobby{}); },
         DisconnectCause::DisconnectByServerLogic, Refusal::Malformed},
    };
    // A and B hold 1 and 2. A number is not given out again after its player leaves, so this goes
    // up by one per greeted row.
    int expectedActor = 3;
    for (const BadMove& move : moves) {
        SCOPED_TRACE(move.name);
        RawPeer mallory(RawConnection());
        // The comma expression pumps on every step and yields only the flag; without the pump no
        // event would reach the raw peer.
        ASSERT_TRUE(StepUntil([&] { return mallory.Pump(), mallory.connected; }));
        int actor = 0;
        if (move.greet) {
            mallory.Send(client::Hello{"test-app", "ZQB", "M"});
            mallory.Send(client::JoinRoom{"r", ""});
            ASSERT_TRUE(StepUntil([&] {
                mallory.Pump();
                // The whole list is scanned again on each step, and get_if skips every message
                // that isn't RoomJoined. Actor 0 means no answer yet.
                for (const ServerMessage& m : mallory.received)
                    if (const auto* joined = std::get_if<server::RoomJoined>(&m)) actor = joined->localActor;
                return actor != 0;
            }));
            EXPECT_EQ(actor, expectedActor++);
            // A has to see the breaker come in first, so that the later "left" line and the count
            // of 2 are real changes.
            ASSERT_TRUE(StepUntil([&] { return a.client.CurrentRoom()->PlayerCount() == 3; }));
        }
        move.act(mallory, view, actor);
        ASSERT_TRUE(StepUntil([&] { return mallory.Pump(), mallory.closed; }));
        EXPECT_EQ(mallory.code.cause, move.cause);
        EXPECT_EQ(mallory.code.refusal, move.refusal);
        // Only the start and end of the log line are compared; what stands between them, which
        // differs per connection, is left open.
        const std::string kick = ": " + std::string(CauseName(move.cause)) + " (" + std::string(RefusalText(move.refusal)) + ")";
        ASSERT_TRUE(StepUntil([&] {
            const auto lines = ServerLog();
            return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with("kick ") && l.ends_with(kick); });
        }));
        // The others only see the breaker leave, and play on.
        if (move.greet) {
            ASSERT_TRUE(StepUntil([&] { return a.heard.Heard("left " + std::to_string(actor)) && b.heard.Heard("left " + std::to_string(actor)); }));
        }
        // The journal is shared by all clients, so it is emptied first: the one call then leaves
        // exactly two entries, one run on A and one on B.
        Journal().clear();
        b.client.FindView(view)->RPC("Still", RpcTarget::AllViaServer, {std::int32_t{actor}});
        ASSERT_TRUE(StepUntil([&] { return Journal().size() == 2; }));
        EXPECT_TRUE(a.client.InRoom());
        EXPECT_TRUE(b.client.InRoom());
        EXPECT_EQ(a.client.CurrentRoom()->PlayerCount(), 2);
        // The body was created at the origin, and the stream row tried to move it to (0, 100, 0).
        EXPECT_EQ(body->transform()->position(), Vector3(0, 0, 0));
    }
    EXPECT_EQ(b.client.CurrentRoom()->PlayerCount(), 2);
    EXPECT_FALSE(a.heard.disconnected);
    EXPECT_FALSE(b.heard.disconnected);
}

// The same refusals as a player of this client sees them.
TEST_P(RefusalTest, AClientToldOffReportsTheCauseAndLogsTheRule) {
    StartServer();
    struct Case {
        std::string appId, version;
        DisconnectCause cause;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"other-app", "ZQB", DisconnectCause::InvalidAuthentication,
         "[NetworkClient]: Disconnected: InvalidAuthentication (wrong application id)."},
        {"test-app", "old", DisconnectCause::DisconnectByServerLogic,
         "[NetworkClient]: Disconnected: DisconnectByServerLogic (wrong game version)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        NetClient client;
        Recorder heard;
        client.AddCallbackTarget(&heard);
        client.settings.AppId = c.appId;
        client.settings.ServerAddress = Address();
        client.SetGameVersion(c.version);
        client.ConnectUsingSettings();
        ASSERT_TRUE(StepUntil([&] { return heard.disconnected; }));
        EXPECT_EQ(heard.cause, c.cause);
        // The exact list proves that no "master" callback came before the disconnect.
        EXPECT_EQ(heard.heard, (std::vector<std::string>{"disconnected " + std::to_string(static_cast<int>(c.cause))}));
        ExpectLog(LogType::Warning, c.line);
        EXPECT_EQ(client.State(), ClientState::Disconnected);
    }

    TestClient& a = InRoom("A", "r", true);
    TestClient& b = InRoom("B", "r", false);
    // The object is returned at once, before the server has judged the request; the refusal only
    // arrives later, as a disconnect.
    ASSERT_NE(b.client.Instantiate("Props/Unlisted", {}, Quaternion::identity(), 0, {}), nullptr);
    ASSERT_TRUE(StepUntil([&] { return b.heard.disconnected; }));
    EXPECT_EQ(b.heard.cause, DisconnectCause::DisconnectByServerLogic);
    ExpectLog(LogType::Warning, "[NetworkClient]: Disconnected: DisconnectByServerLogic (unregistered template).");
    ASSERT_TRUE(StepUntil([&] { return a.heard.Heard("left 2"); }));
    EXPECT_FALSE(a.heard.disconnected);
}

INSTANTIATE_TEST_SUITE_P(Links, RefusalTest, ::testing::Values(Link::Loopback, Link::Enet), LinkName);

// Limits and timeouts on the engine clock (the in-process server).
class LimitTest : public NetWorld {};

TEST_P(LimitTest, RoomsAndPlayersStopAtTheirLimitsAndSilentConnectionsEnd) {
    config.maxRooms = 1;
    config.maxPlayersPerRoom = 2;
    config.idleTimeoutSeconds = 10;
    config.connectTimeoutSeconds = 3;
    StartServer();
    TestClient& a = InRoom("A", "r", true);
    TestClient& b = InRoom("B", "r", false);
    EXPECT_EQ(a.client.CurrentRoom()->Options.MaxPlayers, 2);  // no limit asked: the server's
    TestClient& c = Connect("C");
    c.client.JoinRoom("r");
    c.client.CreateRoom("s");  // refused here: already joining
    // The wait also brings C out of Joining, so the same CreateRoom call now goes to the server
    // and fails on maxRooms instead.
    ASSERT_TRUE(StepUntil([&] { return c.heard.Heard("join failed 32765 Game full"); }));
    c.client.CreateRoom("s");
    ASSERT_TRUE(StepUntil([&] { return c.heard.Heard("create failed 32762 The server holds no more rooms."); }));
    c.client.JoinRoom("t");
    ASSERT_TRUE(StepUntil([&] { return c.heard.Heard("join failed 32758 Game does not exist"); }));
    EXPECT_EQ(c.client.State(), ClientState::ConnectedToMaster);

    // One peer never greets and falls under the 3 second connect timeout; the other greets once,
    // then falls under the 10 second idle timeout.
    RawPeer silent(RawConnection());
    RawPeer quiet(RawConnection());
    silent.Pump();
    quiet.Pump();
    quiet.Send(client::Hello{"test-app", "ZQB", "Q"});
    StepFor(4.0f);
    silent.Pump();
    EXPECT_TRUE(silent.closed);
    EXPECT_EQ(silent.code.refusal, Refusal::ConnectTimeout);
    // 4 + 7 = 11 seconds since the greeting, just past the idle limit of 10.
    StepFor(7.0f);
    quiet.Pump();
    EXPECT_TRUE(quiet.closed);
    EXPECT_EQ(quiet.code.cause, DisconnectCause::ServerTimeout);
    EXPECT_EQ(quiet.code.refusal, Refusal::IdleTimeout);
    // Clients that have nothing to say keep their connection alive.
    EXPECT_TRUE(a.client.InRoom());
    EXPECT_TRUE(b.client.InRoom());
    EXPECT_TRUE(c.client.IsConnected());
    ExpectLog(LogType::Error, "CreateRoom failed. Client is Joining but must be on the master server or in a lobby.");
}

TEST_P(LimitTest, ARoomKeepsOnlyWhatFitsItsBufferForLateJoiners) {
    config.maxBufferedBytesPerRoom = 1024;
    StartServer();
    TestClient& a = InRoom("A", "r", true);
    TestClient& b = InRoom("B", "r", false);
    GameObject* body = a.client.Instantiate("Characters/Player", {}, Quaternion::identity(), 0, {});
    ASSERT_TRUE(StepUntil([&] { return b.client.FindView(body->GetComponent<NetworkView>()->ViewID); }));
    NetworkView* view = b.client.FindView(body->GetComponent<NetworkView>()->ViewID);
    // Three texts make 900 characters and can fit in 1024 bytes; the fourth makes 1200 and cannot,
    // whatever each call adds.
    for (int i = 0; i < 4; ++i) view->RPC("Note", RpcTarget::AllBuffered, {std::string(300, 'n')});
    ASSERT_TRUE(StepUntil([&] { return b.heard.disconnected; }));
    ExpectLog(LogType::Warning, "[NetworkClient]: Disconnected: DisconnectByServerLogic (room buffer full).");
    // B's calls left with B: the room has room again.
    ASSERT_TRUE(StepUntil([&] { return a.heard.Heard("left 2"); }));
    // 750 characters fit only because B's 900 are gone from the buffer.
    for (int i = 0; i < 3; ++i) body->GetComponent<NetworkView>()->RPC("Note", RpcTarget::AllBuffered, {std::string(250, 'n')});
    TestClient& c = InRoom("C", "r", false);
    // C joined after the calls were made, so its three come from the buffer. The journal also
    // holds B's earlier calls and isn't cleared here, hence a lower bound.
    ASSERT_TRUE(StepUntil([&] { return Journal().size() >= 3 + 3 + 3; }));
    EXPECT_FALSE(a.heard.disconnected);
    EXPECT_TRUE(c.client.InRoom());
}

// Loopback only: on ENet, stepping keeps pace with the real clock, and the 11 seconds of waiting
// would really pass.
INSTANTIATE_TEST_SUITE_P(Links, LimitTest, ::testing::Values(Link::Loopback), LinkName);

}  // namespace
}  // namespace nettest
