// Rooms over the in-process server and over ENet: the lobby list, PINs, objects, calls,
// streams, leavers, the spawn-slot check-and-set and the master client.
#include <algorithm>

#include "NetTestWorld.h"
#include "platform/core/GameObject.h"

namespace nettest {
namespace {

using RoomTest = NetWorld;

RoomOptions LobbyRoom(const std::string& name, bool isPrivate, const std::string& pin) {
    RoomOptions options;
    options.MaxPlayers = 4;
    options.PublishUserId = true;
    options.CustomRoomProperties = {{"N", name}, {"CN", std::string("Host")}, {"ruid", std::int32_t{1001}},
                                    {"P", isPrivate}, {"PN", pin}, {"SP", std::vector<std::int32_t>{0}}};
    options.CustomRoomPropertiesForLobby = {"N", "CN", "ruid", "P", "PN"};
    return options;
}

const RoomInfo* Last(const Recorder& r, const std::string& name) {
    for (auto it = r.rooms.rbegin(); it != r.rooms.rend(); ++it)
        if (it->Name == name) return &*it;
    return nullptr;
}

TEST_P(RoomTest, TheLobbyListFollowsRoomsAsTheyOpenFillAndClose) {
    StartServer();
    TestClient& a = Connect("A");
    TestClient& watcher = Connect("W");
    watcher.client.JoinLobby();
    ASSERT_TRUE(StepUntil([&] { return watcher.client.InLobby(); }));

    a.client.CreateRoom("1001", LobbyRoom("Corniche", false, ""));
    RoomOptions hidden;
    hidden.IsVisible = false;
    TestClient& h = Connect("H");
    h.client.CreateRoom("secret", hidden);
    ASSERT_TRUE(StepUntil([&] { return a.client.InRoom() && h.client.InRoom() && Last(watcher.heard, "1001"); }));
    const RoomInfo* row = Last(watcher.heard, "1001");
    EXPECT_EQ(row->PlayerCount, 1);
    EXPECT_EQ(row->MaxPlayers, 4);
    EXPECT_EQ(std::get<std::string>(row->CustomProperties.at("N")), "Corniche");
    EXPECT_FALSE(row->CustomProperties.count("PN"));
    EXPECT_FALSE(row->CustomProperties.count("SP"));  // not one of the lobby's keys
    EXPECT_EQ(a.heard.heard, (std::vector<std::string>{"master", "created", "joined"}));

    TestClient& b = Connect("B");
    b.client.JoinRoom("1001");
    ASSERT_TRUE(StepUntil([&] { return Last(watcher.heard, "1001")->PlayerCount == 2; }));
    EXPECT_TRUE(a.heard.Heard("entered 2"));
    EXPECT_EQ(b.client.LocalPlayer().ActorNumber, 2);
    EXPECT_EQ(b.client.CurrentRoom()->Players.at(1).NickName, "A");
    EXPECT_FALSE(b.client.CurrentRoom()->Players.at(1).UserId.empty());  // the room publishes user ids

    b.client.LeaveRoom();
    ASSERT_TRUE(StepUntil([&] { return Last(watcher.heard, "1001")->PlayerCount == 1; }));
    a.client.Disconnect();
    ASSERT_TRUE(StepUntil([&] { return Last(watcher.heard, "1001")->RemovedFromList; }));
    // A room that is not visible never reaches the lobby.
    EXPECT_EQ(Last(watcher.heard, "secret"), nullptr);
    // The lobby saw the room new, filled, emptied and gone, in that order.
    std::vector<int> counts;
    for (const RoomInfo& r : watcher.heard.rooms)
        if (r.Name == "1001") counts.push_back(r.RemovedFromList ? -1 : r.PlayerCount);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, -1}));
}

TEST_P(RoomTest, APrivateRoomTakesOnlyItsPinAndNeverShowsIt) {
    StartServer();
    TestClient& a = Connect("A");
    a.client.CreateRoom("1001", LobbyRoom("Souk", true, "4821"));
    TestClient& b = Connect("B");
    b.client.JoinLobby();
    ASSERT_TRUE(StepUntil([&] { return a.client.InRoom() && Last(b.heard, "1001"); }));
    const RoomInfo* row = Last(b.heard, "1001");
    EXPECT_TRUE(std::get<bool>(row->CustomProperties.at("P")));
    EXPECT_FALSE(row->CustomProperties.count("PN"));

    b.client.JoinRoom("1001", "1111");
    ASSERT_TRUE(StepUntil([&] { return b.heard.Heard("join failed 32700 Wrong PIN"); }));
    EXPECT_TRUE(b.client.InLobby());
    b.client.JoinRoom("1001");  // no PIN at all
    ASSERT_TRUE(StepUntil([&] { return std::count(b.heard.heard.begin(), b.heard.heard.end(), "join failed 32700 Wrong PIN") == 2; }));
    b.client.JoinRoom("1001", "4821");
    ASSERT_TRUE(StepUntil([&] { return b.client.InRoom(); }));
    EXPECT_FALSE(b.client.CurrentRoom()->CustomProperties.count("PN"));
    EXPECT_EQ(std::get<std::string>(b.client.CurrentRoom()->CustomProperties.at("N")), "Souk");
    // A later change of the PIN reaches nobody either.
    a.client.SetRoomProperties({{"PN", std::string("9999")}, {"N", std::string("Souk 2")}});
    ASSERT_TRUE(StepUntil([&] { return std::get<std::string>(b.client.CurrentRoom()->CustomProperties.at("N")) == "Souk 2"; }));
    EXPECT_FALSE(b.client.CurrentRoom()->CustomProperties.count("PN"));
    EXPECT_FALSE(a.client.CurrentRoom()->CustomProperties.count("PN"));

    b.client.JoinRoom("nowhere");
    EXPECT_FALSE(b.client.InLobby());  // already in a room: refused on this side
    ExpectLog(LogType::Error, "JoinRoom failed. Client is Joined but must be on the master server or in a lobby.");
}

GameObject* Spawn(TestClient& c, const Vector3& at, const std::string& look) {
    return c.client.Instantiate("Characters/Player", at, Quaternion::identity(), 0, {look, c.nick});
}

// The copy of owner's object that viewer holds.
Avatar* CopyOf(TestClient& viewer, GameObject* original) {
    NetworkView* view = viewer.client.FindView(original->GetComponent<NetworkView>()->ViewID);
    return view ? view->GetComponent<Avatar>() : nullptr;
}

std::vector<std::string> Lines(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : Journal())
        if (line.starts_with(prefix)) out.push_back(line);
    return out;
}

TEST_P(RoomTest, ObjectsCallsAndStreamsReachEveryClientWithTheTrueSender) {
    StartServer();
    TestClient& a = InRoom("A", "r", true);
    TestClient& b = InRoom("B", "r", false);
    GameObject* aBody = Spawn(a, {1, 0, 2}, "{\"Hair\":3}");
    GameObject* bBody = Spawn(b, {5, 0, 5}, "{}");
    ASSERT_TRUE(StepUntil([&] { return CopyOf(b, aBody) && CopyOf(a, bBody); }));
    Avatar* aOnB = CopyOf(b, aBody);
    EXPECT_EQ(aOnB->data, (NetData{std::string("{\"Hair\":3}"), std::string("A")}));
    EXPECT_EQ(aOnB->transform()->position(), Vector3(1, 0, 2));
    EXPECT_FALSE(aOnB->GetComponent<NetworkView>()->IsMine());
    EXPECT_TRUE(aBody->GetComponent<NetworkView>()->IsMine());
    EXPECT_EQ(aOnB->GetComponent<NetworkView>()->OwnerActorNr, 1);

    NetworkView* view = aBody->GetComponent<NetworkView>();
    const std::string id = std::to_string(view->ViewID);
    view->RPC("All", RpcTarget::All, {std::int32_t{1}});
    EXPECT_EQ(Lines("A:"), (std::vector<std::string>{"A: All(1) from 1 on " + id}));  // at once for the sender
    view->RPC("Others", RpcTarget::Others, {std::int32_t{2}});
    view->RPC("Buffered", RpcTarget::AllBuffered, {std::int32_t{3}});
    view->RPC("ViaServer", RpcTarget::AllViaServer, {std::int32_t{4}});
    view->RPC("BufferedViaServer", RpcTarget::AllBufferedViaServer, {std::int32_t{5}});
    ASSERT_TRUE(StepUntil([&] { return Lines("A:").size() == 4 && Lines("B:").size() == 5; }));
    // B calls on A's object too: the sender is B, whatever the arguments claim.
    b.client.FindView(view->ViewID)->RPC("Buffered", RpcTarget::AllBuffered, {std::string("from A, honestly")});
    ASSERT_TRUE(StepUntil([&] { return Lines("B:").size() == 6 && Lines("A:").size() == 5; }));
    EXPECT_EQ(Lines("A:"), (std::vector<std::string>{
                               "A: All(1) from 1 on " + id, "A: Buffered(3) from 1 on " + id,
                               "A: ViaServer(4) from 1 on " + id, "A: BufferedViaServer(5) from 1 on " + id,
                               "A: Buffered(from A, honestly) from 2 on " + id}) );
    EXPECT_EQ(Lines("B:"), (std::vector<std::string>{
                               "B: All(1) from 1 on " + id, "B: Others(2) from 1 on " + id,
                               "B: Buffered(3) from 1 on " + id, "B: ViaServer(4) from 1 on " + id,
                               "B: BufferedViaServer(5) from 1 on " + id,
                               "B: Buffered(from A, honestly) from 2 on " + id}));

    // A late joiner gets both objects with their data, then the buffered calls in their order.
    TestClient& c = InRoom("C", "r", false);
    ASSERT_TRUE(StepUntil([&] { return Lines("C:").size() == 3; }));
    ASSERT_NE(CopyOf(c, aBody), nullptr);
    ASSERT_NE(CopyOf(c, bBody), nullptr);
    EXPECT_EQ(CopyOf(c, bBody)->data, (NetData{std::string("{}"), std::string("B")}));
    EXPECT_EQ(Lines("C:"), (std::vector<std::string>{"C: Buffered(3) from 1 on " + id,
                                                      "C: BufferedViaServer(5) from 1 on " + id,
                                                      "C: Buffered(from A, honestly) from 2 on " + id}));

    // Streams: the owner writes at the default rate (10 a second), every other client reads.
    aBody->transform()->set_position({7, 0, 7});
    const Avatar* copy = CopyOf(b, aBody);
    const int before = copy->ticksRead, firstTick = copy->lastTick;
    StepFor(2.0f);
    const int read = copy->ticksRead - before;
    if (GetParam() == Link::Loopback) {
        EXPECT_NEAR(read, 20, 1);
    } else {
        // Unreliable on a real socket, and late on a busy machine, where ENet's throttle also
        // drops some unreliable packets as the round trip grows: at least half of the ticks
        // that the reads span arrive.
        EXPECT_GE(read, 3);
        EXPECT_GE(2 * read, copy->lastTick - firstTick - 2);
    }
    EXPECT_LE(read, 21);
    EXPECT_EQ(CopyOf(b, aBody)->streamed, Vector3(7, 0, 7));
    EXPECT_EQ(CopyOf(c, aBody)->streamed, Vector3(7, 0, 7));
    EXPECT_EQ(aBody->GetComponent<Avatar>()->ticksRead, 0);  // the owner only writes
}

TEST_P(RoomTest, ALeaversObjectsAndBufferedCallsGoAndTheMasterClientPassesOn) {
    StartServer();
    TestClient& a = InRoom("A", "r", true);
    TestClient& b = InRoom("B", "r", false);
    TestClient& c = InRoom("C", "r", false);
    EXPECT_TRUE(a.client.IsMasterClient());
    EXPECT_FALSE(b.client.IsMasterClient());
    GameObject* aBody = Spawn(a, {}, "a");
    GameObject* bBody = Spawn(b, {}, "b");
    b.client.FindView(bBody->GetComponent<NetworkView>()->ViewID)->RPC("Seat", RpcTarget::AllBuffered, {std::int32_t{2}});
    // B's call on A's object is B's and goes with B.
    ASSERT_TRUE(StepUntil([&] { return CopyOf(b, aBody) && CopyOf(a, bBody) && CopyOf(c, bBody); }));
    b.client.FindView(aBody->GetComponent<NetworkView>()->ViewID)->RPC("Wave", RpcTarget::AllBuffered, {std::int32_t{9}});
    a.client.FindView(bBody->GetComponent<NetworkView>()->ViewID)->RPC("Greet", RpcTarget::AllBuffered, {std::int32_t{1}});
    ASSERT_TRUE(StepUntil([&] { return Lines("C:").size() == 3; }));

    b.client.Disconnect();
    ASSERT_TRUE(StepUntil([&] { return a.heard.Heard("left 2") && c.heard.Heard("left 2"); }));
    Step(1);  // destroys happen at the end of the frame
    EXPECT_EQ(CopyOf(a, bBody), nullptr);
    EXPECT_EQ(CopyOf(c, bBody), nullptr);
    EXPECT_EQ(a.client.CurrentRoom()->PlayerCount(), 2);

    Journal().clear();
    TestClient& d = InRoom("D", "r", false);
    EXPECT_EQ(d.client.LocalPlayer().ActorNumber, 4);  // numbers are never reused
    ASSERT_TRUE(StepUntil([&] { return CopyOf(d, aBody) != nullptr; }));
    StepFor(0.2f);
    EXPECT_TRUE(Lines("D:").empty());  // neither B's calls nor calls on B's object are replayed

    a.client.Disconnect();
    ASSERT_TRUE(StepUntil([&] { return c.heard.Heard("master is 3") && d.heard.Heard("master is 3"); }));
    EXPECT_TRUE(c.client.IsMasterClient());
    EXPECT_FALSE(d.client.IsMasterClient());
    Step(1);
    EXPECT_EQ(CopyOf(c, aBody), nullptr);
}

// A chat-like object of the scene itself: every client has it, its view has a fixed id and
// no owner, and each message arrives with the player who really sent it.
TEST_P(RoomTest, CallsOnAViewOfTheSceneCarryTheTrueSender) {
    StartServer();
    GameObject* chat = GameObject::Create("Chat");
    auto* chatView = chat->AddComponent<NetworkView>();
    chatView->ViewID = 5;
    chat->AddComponent<Avatar>();
    TestClient& a = InRoom("A", "r", true);
    TestClient& b = InRoom("B", "r", false);
    // B claims to be A in the message; the sender says otherwise.
    Journal().clear();
    NetClient::SetCurrent(&b.client);
    chatView->RPC("ReceiveMessage", RpcTarget::AllViaServer, {a.client.LocalPlayer().UserId});
    ASSERT_TRUE(StepUntil([&] { return Journal().size() == 2; }));  // B's echo and A's copy, on one object here
    EXPECT_EQ(Journal()[0], "B: ReceiveMessage(" + a.client.LocalPlayer().UserId + ") from 2 on 5");
    EXPECT_EQ(Journal()[1], "B: ReceiveMessage(" + a.client.LocalPlayer().UserId + ") from 2 on 5");
    NetClient::SetCurrent(nullptr);
}

TEST_P(RoomTest, APausedMessageQueueHoldsEverythingInOrderUntilItRunsAgain) {
    StartServer();
    TestClient& a = InRoom("A", "r", true);
    TestClient& b = Connect("B");
    b.client.JoinRoom("r");
    ASSERT_TRUE(StepUntil([&] { return b.client.InRoom(); }));
    b.client.SetMessageQueueRunning(false);  // as before a scene load
    GameObject* body = Spawn(a, {3, 0, 3}, "look");
    NetworkView* view = body->GetComponent<NetworkView>();
    view->RPC("First", RpcTarget::AllBuffered, {std::int32_t{1}});
    view->RPC("Second", RpcTarget::Others, {std::int32_t{2}});
    a.client.SetRoomProperties({{"SP", std::vector<std::int32_t>{0}}});
    TestClient& c = InRoom("C", "r", false);
    StepFor(0.5f);
    EXPECT_EQ(b.client.FindView(view->ViewID), nullptr);
    EXPECT_TRUE(Lines("B:").empty());
    EXPECT_FALSE(b.client.CurrentRoom()->CustomProperties.count("SP"));
    EXPECT_FALSE(b.heard.Heard("entered 3"));
    EXPECT_TRUE(a.heard.Heard("entered 3"));

    b.client.SetMessageQueueRunning(true);  // the new scene has started
    Step(1);
    ASSERT_NE(b.client.FindView(view->ViewID), nullptr);
    EXPECT_EQ(CopyOf(b, body)->data, (NetData{std::string("look"), std::string("A")}));
    const std::string id = std::to_string(view->ViewID);
    EXPECT_EQ(Lines("B:"), (std::vector<std::string>{"B: First(1) from 1 on " + id, "B: Second(2) from 1 on " + id}));
    EXPECT_TRUE(b.client.CurrentRoom()->CustomProperties.count("SP"));
    EXPECT_TRUE(b.heard.Heard("entered 3"));
    EXPECT_EQ(c.client.CurrentRoom()->PlayerCount(), 3);
}

// The spawn-slot choice a player runs on entering: the lowest free slot from its entry
// position up, written back with a check-and-set and retried when someone was faster.
class SlotTaker : public NetworkCallbacks {
public:
    SlotTaker(NetClient& c) : client(c) { client.AddCallbackTarget(this); }
    ~SlotTaker() override { client.RemoveCallbackTarget(this); }
    NetClient& client;
    int slot = -1;
    int refusals = 0;

    void Take() {
        const PropertyTable& props = client.CurrentRoom()->CustomProperties;
        auto it = props.find("SP");
        std::vector<std::int32_t> taken;
        if (it != props.end()) taken = std::get<std::vector<std::int32_t>>(it->second);
        int value = client.CurrentRoom()->PlayerCount() - 1;
        while (std::find(taken.begin(), taken.end(), value) != taken.end()) ++value;
        std::vector<std::int32_t> next = taken;
        next.push_back(value);
        slot = value;
        if (it == props.end()) client.SetRoomProperties({{"SP", next}}, {}, {"SP"});
        else client.SetRoomProperties({{"SP", next}}, {{"SP", taken}});
    }
    void OnPropertiesChangeFailed(int actor, const PropertyTable&) override {
        if (actor != 0) return;
        ++refusals;
        Take();
    }
};

TEST_P(RoomTest, TwoPlayersTakingASpawnSlotAtOnceEndWithDifferentSlots) {
    StartServer();
    TestClient& a = InRoom("A", "r", true);
    SlotTaker first(a.client);
    first.Take();
    ASSERT_TRUE(StepUntil([&] { return a.client.CurrentRoom()->CustomProperties.count("SP"); }));
    EXPECT_EQ(first.slot, 0);
    TestClient& b = InRoom("B", "r", false);
    TestClient& c = InRoom("C", "r", false);
    ASSERT_TRUE(StepUntil([&] { return b.client.CurrentRoom()->PlayerCount() == 3; }));
    SlotTaker second(b.client), third(c.client);
    second.Take();  // both read [0] with three players in the room: both start at 2
    third.Take();
    EXPECT_EQ(second.slot, third.slot);
    ASSERT_TRUE(StepUntil([&] {
        const auto& sp = a.client.CurrentRoom()->CustomProperties;
        return sp.count("SP") && std::get<std::vector<std::int32_t>>(sp.at("SP")).size() == 3;
    }));
    StepFor(0.1f);
    EXPECT_NE(second.slot, third.slot);
    EXPECT_EQ(second.refusals + third.refusals, 1);
    std::vector<std::int32_t> sp = std::get<std::vector<std::int32_t>>(a.client.CurrentRoom()->CustomProperties.at("SP"));
    std::sort(sp.begin(), sp.end());
    EXPECT_EQ(sp, (std::vector<std::int32_t>{0, 2, 3}));
    EXPECT_EQ(b.client.CurrentRoom()->CustomProperties.at("SP"), c.client.CurrentRoom()->CustomProperties.at("SP"));
}

INSTANTIATE_TEST_SUITE_P(Links, RoomTest, ::testing::Values(Link::Loopback, Link::Enet), LinkName);

}  // namespace
}  // namespace nettest
