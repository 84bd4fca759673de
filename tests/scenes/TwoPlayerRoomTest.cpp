// Two players in one room, over the in-process room server, over roomd's ENet host on 127.0.0.1
// in this process, and through the roomd executable serving what scripts/roomd-served.txt lists:
// this process plays the gameplay scene as player 1; player 2 is a peer speaking the
// wire directly, sending what its game would send (its character and car, their streams and
// seat calls) and reading what player 1 sends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "carcustom/CarCustomization.h"
#include "core/profile/PlayerDataManager.h"
#include "online/LumenInRoomManager.h"
#include "online/MultiplayerScreen.h"
#include "online/RemotePlayerUI.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/TouchControls.h"
#include "platform/json/JsonUtility.h"
#include "platform/net/EnetTransport.h"
#include "platform/net/LoopbackServer.h"
#include "platform/net/NetworkClient.h"
#include "platform/net/NetworkStream.h"
#include "platform/net/server/EnetRoomHost.h"
#include "platform/net/wire/ClientMessage.h"
#include "platform/net/wire/ServerMessage.h"
#include "platform/net/wire/WireLimits.h"
#include "platform/physics/Physics.h"
#include "platform/testing/EngineTest.h"
#include "player/GameLoader.h"
#include "player/car/CarController.h"
#include "player/character/CharacterController.h"
#include "player/enterexit/EnterExitCar.h"
#include "player/enterexit/EnterExitPlayer.h"
#include "player/hud/MainUI.h"
#include "scenes/GameScenes.h"
#include "shops/character/CharacterCustomization.h"

using namespace engine;
using ZQ::CharacterController::CharacterController;

namespace {

constexpr int kPeerCharacterView = 2 * wire::kViewsPerActor + 1;
constexpr int kPeerCarView = 2 * wire::kViewsPerActor + 2;

// Player 2: a connection that speaks the wire as the game would.
struct Peer {
    std::unique_ptr<ClientTransport> link;
    std::vector<wire::ServerMessage> got;
    bool connected = false;
    bool closed = false;

    void Send(const wire::ClientMessage& m) { link->Send(wire::Encode(m), true); }
    void Pump() {
        std::vector<TransportEvent> events;
        link->Poll(events);
        for (TransportEvent& e : events)
            if (e.kind == TransportEvent::Kind::Connected)
                connected = true;
            else if (e.kind == TransportEvent::Kind::Disconnected)
                closed = true;
            else if (e.kind == TransportEvent::Kind::Received)
                if (auto m = wire::ParseServerMessage(e.bytes)) got.push_back(std::move(*m));
    }
    template <class T> std::vector<T> All() const {
        std::vector<T> out;
        for (const auto& m : got)
            if (const T* t = std::get_if<T>(&m)) out.push_back(*t);
        return out;
    }
    // The last stream player 1 sent for a view (alone or in a batch), or empty.
    NetData LastStream(int viewId) const {
        NetData values;
        for (const auto& m : got) {
            std::vector<wire::server::Streamed> streams;
            if (const auto* one = std::get_if<wire::server::Streamed>(&m)) streams.push_back(*one);
            if (const auto* batch = std::get_if<wire::server::StreamBatch>(&m)) streams = batch->streams;
            for (const auto& s : streams)
                if (s.viewId == viewId) values = s.values;
        }
        return values;
    }
    void Stream(int viewId, NetData values) { Send(wire::client::Stream{viewId, std::move(values)}); }
    void Call(int viewId, std::string method, NetData args) {
        Send(wire::client::Call{viewId, std::move(method), wire::CallTarget::AllBuffered, std::move(args)});
    }
};

// Player 2's character stream: joystick, touch pad, six flags, item, pose, velocity, health.
NetData CharacterBlock(Vector3 position, Vector3 velocity, Vector2 joystick = {}, bool stopMove = false) {
    return {joystick.x,
            joystick.y,
            0.0f,
            0.0f,
            false,
            false,
            false,
            false,
            stopMove,
            false,
            std::int32_t{-1},
            position,
            Quaternion::Euler(0, 90, 0),
            velocity,
            80.0f};
}

// Player 2's car stream: the seats, then the car's inputs and pose.
NetData CarBlock(bool driverIn, int seats, Vector3 position, Vector3 velocity, float gas) {
    return {driverIn,
            true,
            std::int32_t{seats},
            driverIn,
            gas,
            0.0f,
            0.0f,
            0.0f,
            1.0f,
            0.0f,
            0.0f,
            std::int32_t{1},
            std::int32_t{1},
            false,
            position,
            Quaternion::identity(),
            velocity};
}

enum class Link { Loopback, Enet, Roomd };

// roomd on a free port of 127.0.0.1; the port it printed, or 0. Its log goes on into output,
// which stays open while it runs.
int StartRoomd(pid_t& pid, int& output, const std::string& appId) {
    int fds[2];
    if (pipe(fds) != 0) return 0;
    pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        execl(ROOMD_EXECUTABLE, "roomd", "--host", "127.0.0.1", "--port", "0", "--app-id", appId.c_str(),
              "--game-version", "ZQB", "--served", ROOMD_SERVED, nullptr);
        _exit(127);
    }
    close(fds[1]);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    std::string printed;
    const std::string head = "listening on 127.0.0.1:";
    for (int i = 0; i < 500 && printed.find(" templates)") == std::string::npos; ++i) {
        char buffer[1024];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            printed.append(buffer, static_cast<std::size_t>(n));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    output = fds[0];
    const auto at = printed.find(head);
    return at == std::string::npos ? 0 : std::stoi(printed.substr(at + head.size()));
}

class TwoPlayerRoomTest : public engine::testing::EngineTest, public ::testing::WithParamInterface<Link> {
protected:
    ~TwoPlayerRoomTest() override {
        NetworkClient::ResetForTests();
        peer.link.reset();
        stop = true;
        if (service.joinable()) service.join();
        if (roomd > 0) {
            kill(roomd, SIGTERM);
            waitpid(roomd, nullptr, 0);
            close(roomdLog);
        }
        Physics::ResetForTests();
    }
    void SetUp() override {
        ZQ::Scenes::RegisterGameScenes();
        PlayerDataManager::LoadData();
        PlayerDataManager::Data->Profile.DisplayName = "Salem";
        PlayerDataManager::Data->Cars.CarsList.push_back(
            {"car_01", ZQ::CarCustomization::CarCustomData::GetDefaultData("car_01")});
        ZQ::Lumen::MultiplayerScreen::SelectedCarIndex = 0;
        ZQ::GameLoader::SpawnPointIndex = 0;
        ExpectLog(LogType::Warning, "[LoadingScreen]::HideLoading(): no loading screen in the scene.");
        ExpectLog(LogType::Warning, "[LoadingScreen]::HideSimpleLoading(): no loading screen in the scene.");

        roomd::ServerConfig config;
        config.appId = "zq-test";
        config.gameVersion = "ZQB";
        config.templates = {"Characters/Vozudi-Shooter", "Characters/Rerir-Shooter", "Cars/Car-01", "Cars/Car-02"};
        config.ownerOnlyCalls = {"SetActiveRPC", "ApplyDamage", "GetOutRPC", "EquipWeaponRPC"};
        std::string address;
        if (GetParam() == Link::Loopback) {
            server = std::make_unique<LoopbackServer>("two-players", config);
            address = server->address();
        } else if (GetParam() == Link::Roomd) {
            const int port = StartRoomd(roomd, roomdLog, config.appId);
            ASSERT_GT(port, 0);
            address = "127.0.0.1:" + std::to_string(port);
        } else {
            host = std::make_unique<roomd::EnetRoomHost>(config, "127.0.0.1", 0);
            address = "127.0.0.1:" + std::to_string(host->port());
            service = std::thread([this] {
                while (!stop) host->Service(2);
                host->Shutdown();
            });
        }

        NetworkClient::Settings().AppId = config.appId;
        NetworkClient::Settings().ServerAddress = address;
        NetworkClient::set_GameVersion("ZQB");
        NetworkClient::SetLocalNickName("Salem");
        ASSERT_TRUE(NetworkClient::ConnectUsingSettings());
        ASSERT_TRUE(StepUntil([] { return NetworkClient::IsConnectedAndReady(); }));
        NetworkClient::CreateRoom("Corniche");
        ASSERT_TRUE(StepUntil([] { return NetworkClient::InRoom(); }));

        if (server) {
            peer.link = server->Connect();
        } else {
            std::string error;
            peer.link = EnetTransport::Connect(address, error);
            ASSERT_TRUE(peer.link) << error;
        }
        ASSERT_TRUE(StepUntil([this] { return peer.connected; }));
        peer.Send(wire::client::Hello{config.appId, "ZQB", "Noor"});
        peer.Send(wire::client::JoinRoom{"Corniche", ""});
        ASSERT_TRUE(StepUntil([this] { return !peer.All<wire::server::RoomJoined>().empty(); }));

        // As the lobby does: the queue waits while the scene loads; the scene's start resumes it.
        NetworkClient::set_IsMessageQueueRunning(false);
        SceneManager::LoadScene("Gameplay");
        Step();
        mine = CharacterController::LocalPlayerCharacter.get();
        ASSERT_NE(mine, nullptr);
        myCar = GameObject::Find("YOU_Car-01(Clone)");
        ASSERT_NE(myCar, nullptr);
    }

    // Frames, on ENet in step with the real clock so that packets move between them.
    bool StepUntil(const std::function<bool()>& done, float seconds = 3.0f) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            Step();
            if (GetParam() != Link::Loopback) std::this_thread::sleep_for(std::chrono::microseconds(16667));
            if (peer.link) peer.Pump();
        }
        return done();
    }
    // Streams the block every frame until done() holds, as an owner streams every tick: a single
    // block can be lost on a real socket.
    template <class Block, class Done>
    bool StreamUntil(int view, const Block& block, Done done) {
        return StepUntil([&] {
            if (done()) return true;
            peer.Stream(view, block);
            return false;
        });
    }
    void StepFor(float seconds) {
        StepUntil([] { return false; }, seconds);
    }

    // Player 2 creates its character (look and name) and its car (look).
    void PeerArrives(const std::string& look, const std::string& name, const std::string& carLook) {
        peer.Send(wire::client::Instantiate{"Characters/Vozudi-Shooter",
                                            {kPeerCharacterView},
                                            {6, 0.1f, -16},
                                            Quaternion::identity(),
                                            0,
                                            {look, name}});
        peer.Send(wire::client::Instantiate{
            "Cars/Car-02", {kPeerCarView}, {6, 0.3f, -30}, Quaternion::identity(), 0, {carLook}});
        ASSERT_TRUE(StepUntil([this] { return Theirs() && TheirCar(); }));
    }
    static CharacterController* Theirs() {
        GameObject* go = GameObject::Find("Remote_Vozudi-Shooter(Clone)_2");
        return go ? go->GetComponent<CharacterController>() : nullptr;
    }
    static EnterExitCar* TheirCar() {
        GameObject* go = GameObject::Find("Remote_2_Car-02(Clone)");
        return go ? go->GetComponent<EnterExitCar>() : nullptr;
    }
    static std::string LookJson(int hair) {
        CharacterCustomData look = *PlayerDataManager::Data->CharacterCustomData;
        look.Hair = hair;
        return JsonUtility::ToJson(look);
    }
    static std::string CarLookJson(const std::string& writing) {
        auto look = ZQ::CarCustomization::CarCustomData::GetDefaultData("car_02");
        look->FrontGlassWritingValue = writing;
        return JsonUtility::ToJson(*look);
    }

    std::unique_ptr<LoopbackServer> server;
    std::unique_ptr<roomd::EnetRoomHost> host;
    std::thread service;
    std::atomic<bool> stop{false};
    pid_t roomd = -1;
    int roomdLog = -1;
    Peer peer;
    CharacterController* mine = nullptr;
    GameObject* myCar = nullptr;
};

// Each player sees the other's character and car with their looks and names: player 2 gets
// player 1's instantiations with the saved look and display name, and player 1's copies of
// player 2's objects wear the look they came with, the character with its name tag.
TEST_P(TwoPlayerRoomTest, EachSeesTheOthersCharacterAndCarWithLooksAndNames) {
    ASSERT_TRUE(StepUntil([this] { return peer.All<wire::server::Instantiated>().size() == 2; }));
    const auto made = peer.All<wire::server::Instantiated>();
    EXPECT_EQ(made[0].path, "Characters/Vozudi-Shooter");
    EXPECT_EQ(made[0].sender, 1);
    EXPECT_EQ(made[0].data.at(0), NetValue(JsonUtility::ToJson(*PlayerDataManager::Data->CharacterCustomData)));
    EXPECT_EQ(made[0].data.at(1), NetValue(std::string("Salem")));
    EXPECT_EQ(made[1].path, "Cars/Car-01");
    EXPECT_EQ(std::get<std::string>(made[1].data.at(0)).rfind("{\"CarId\":\"car_01\"", 0), 0u);

    PeerArrives(LookJson(1), "Noor", CarLookJson("NOOR"));
    CharacterController* theirs = Theirs();
    EXPECT_FALSE(theirs->IsLocalPlayer());
    EXPECT_EQ(theirs->gameObject()->tag(), "Enemy");
    EXPECT_EQ(theirs->GetComponent<CharacterCustomization>()->CustomData->Hair, 1);
    ASSERT_NE(theirs->RemoteUI, nullptr);
    EXPECT_EQ(theirs->RemoteUI->PlayerNameText->text(), "Noor");
    EXPECT_EQ(theirs->RemoteUI->transform()->parent(), MainUI::Instance()->RemotePlayersUIRoot.get());
    EXPECT_EQ(ZQ::Lumen::LumenInRoomManager::Instance()->GetPlayerCharacter(2), theirs);
    EXPECT_EQ(ZQ::Lumen::LumenInRoomManager::Instance()->GetPlayerCharacter(1), mine);
    const auto* carLook = TheirCar()->GetComponent<ZQ::CarCustomization::CarCustomization>()->CurrentData().get();
    ASSERT_NE(carLook, nullptr);
    EXPECT_EQ(carLook->FrontGlassWritingValue, "NOOR");
    EXPECT_FALSE(TheirCar()->CarController->IsLocalPlayer);
    // Player 1's own objects stay its own.
    EXPECT_EQ(CharacterController::LocalPlayerCharacter.get(), mine);
    EXPECT_EQ(CarController::LocalPlayerCar.get(), myCar->GetComponent<CarController>());
}

// Another player's look and name are checked before use: a look that cannot be read shows the
// default look, a name of nothing but markup and control characters shows "Player" and a number;
// a car look that cannot be read shows the car's default look.
TEST_P(TwoPlayerRoomTest, ABadLookShowsTheDefaultAndABadNameAPlayerNumber) {
    ExpectLog(LogType::Warning,
              "CharacterCustomization: a received look could not be read (invalid JSON at byte 3); "
              "showing the default look.");
    ExpectLog(LogType::Warning,
              "CarCustomization: a received look could not be read (expected an object, got an "
              "array); showing the default look.");
    PeerArrives("{not json", std::string("\x01\x02<b></b>"), "[]");
    CharacterController* theirs = Theirs();
    EXPECT_EQ(*theirs->GetComponent<CharacterCustomization>()->CustomData, CharacterCustomData{});
    const std::string name = theirs->RemoteUI->PlayerNameText->text();
    ASSERT_EQ(name.rfind("Player", 0), 0u) << name;
    EXPECT_GE(std::stoi(name.substr(6)), 1);
    EXPECT_LE(std::stoi(name.substr(6)), 567);
}

// Player 1's walking goes out in its stream; player 2's walking and driving copies follow their
// streams smoothly, jump when 15 m or more away, and hold still at zero velocity.
TEST_P(TwoPlayerRoomTest, WalkingAndDrivingCopiesFollowTheirOwners) {
    const int myView = mine->GetComponent<NetworkView>()->ViewID;
    ASSERT_TRUE(StepUntil([&] { return peer.LastStream(myView).size() == 15; }));
    const Vector3 stood = std::get<Vector3>(peer.LastStream(myView)[11]);
    TouchControls::MoveJoystick("Main-Joystick", {0, 1});
    StepFor(1.0f);
    const NetData walking = peer.LastStream(myView);
    EXPECT_EQ(walking[1], NetValue(1.0f));  // the joystick forward
    EXPECT_GT(Vector3::Distance(std::get<Vector3>(walking[11]), stood), 0.5f);
    TouchControls::MoveJoystick("Main-Joystick", {0, 0});

    PeerArrives(LookJson(0), "Noor", CarLookJson(""));
    CharacterController* theirs = Theirs();
    Transform* body = theirs->transform();
    struct Case {
        const char* what;
        Vector3 streamed;
        Vector3 velocity;
        bool jumps;  // lands on the streamed position within a step
        bool moves;  // moves at all
    };
    const Vector3 start = body->position();
    const Case cases[] = {
        {"20 m away: jumps", start + Vector3{0, 0, 20}, {0, 0, 1}, true, true},
        {"5 m away: follows a part of the way", start + Vector3{0, 0, 25}, {0, 0, 1}, false, true},
        {"standing still: holds", start + Vector3{0, 0, 40}, {0, 3, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(StreamUntil(kPeerCharacterView, CharacterBlock(c.streamed, c.velocity),
                                [&] { return theirs->correctPlayerPos == c.streamed; }));
        const Vector3 before = body->position();
        StepFor(0.1f);
        const float left = Vector3::Distance(body->position(), c.streamed);
        const float moved = Vector3::Distance(body->position(), before);
        if (c.jumps) {
            EXPECT_LT(left, 0.5f);
        } else if (c.moves) {
            EXPECT_GT(moved, 0.2f);
            EXPECT_GT(left, 1.0f);
        } else {
            EXPECT_LT(moved, 0.1f);
        }
    }
    // The copy runs on the streamed input; a stream that stops the move clears it.
    ASSERT_TRUE(StreamUntil(kPeerCharacterView, CharacterBlock(body->position(), {}, {0, 1}),
                            [&] { return theirs->JoystickInput == Vector2(0, 1); }));
    ASSERT_TRUE(StreamUntil(kPeerCharacterView, CharacterBlock(body->position(), {}, {0, 1}, true),
                            [&] { return theirs->StopMove; }));
    EXPECT_EQ(theirs->JoystickInput, Vector2(0, 0));

    // The car: 30 m away it jumps, then follows the streamed gas on its own wheels.
    EnterExitCar* car = TheirCar();
    const Vector3 carStart = car->transform()->position();
    ASSERT_TRUE(StreamUntil(kPeerCarView, CarBlock(true, 1, carStart + Vector3{0, 0, 30}, {0, 0, 2}, 0.8f),
                            [&] { return car->IsDriverIn; }));
    StepFor(0.1f);
    EXPECT_LT(Vector3::Distance(car->transform()->position(), carStart + Vector3{0, 0, 30}), 1.0f);
    EXPECT_EQ(car->CarController->CarScript->gasInput, 0.8f);
    EXPECT_EQ(car->OccupiedSeats, 1);
    const Vector3 parked = car->transform()->position();
    peer.Stream(kPeerCarView, CarBlock(true, 1, parked + Vector3{0, 0, 40}, {0, 0, 0}, 0.0f));
    StepFor(0.3f);
    EXPECT_LT(Vector3::Distance(car->transform()->position(), parked), 1.0f);  // zero velocity: held
}

// Getting in and out shows on both: player 1's entry goes out as "GetInRPC" and its seat stream,
// its exit as "GetOutRPC"; player 2's calls hide its character, move its name tag to the car and
// back, and put it out at the exit point.
TEST_P(TwoPlayerRoomTest, GettingInAndOutShowsOnBoth) {
    PeerArrives(LookJson(0), "Noor", CarLookJson(""));
    auto* mineEntry = myCar->GetComponent<EnterExitCar>();
    mineEntry->GetInAsync(mine, false);
    ASSERT_TRUE(StepUntil([&] { return !mineEntry->IsEnteringCar(); }));
    EXPECT_TRUE(mineEntry->IsDriverIn);
    EXPECT_FALSE(mine->gameObject()->activeSelf());  // online the driver is hidden
    const int carView = myCar->GetComponent<NetworkView>()->ViewID;
    auto calls = [&](const char* method) {
        int n = 0;
        for (const auto& c : peer.All<wire::server::Called>())
            if (c.method == method && c.viewId == carView && c.sender == 1) ++n;
        return n;
    };
    EXPECT_EQ(calls("GetInRPC"), 1);
    ASSERT_TRUE(StepUntil([&] {
        const NetData s = peer.LastStream(carView);
        return s.size() == 17 && s[0] == NetValue(true) && s[2] == NetValue(std::int32_t{1});
    }));
    mineEntry->GetOut();
    mineEntry->GetOut();  // a second exit changes nothing
    ASSERT_TRUE(StepUntil([&] { return calls("GetOutRPC") >= 1; }));
    StepFor(0.2f);
    EXPECT_TRUE(mine->gameObject()->activeSelf());
    EXPECT_EQ(mineEntry->OccupiedSeats, 0);
    EXPECT_FALSE(mineEntry->IsDriverIn);

    CharacterController* theirs = Theirs();
    EnterExitCar* car = TheirCar();
    peer.Call(kPeerCarView, "GetInRPC", {std::int32_t{2}});
    ASSERT_TRUE(StepUntil([&] { return car->OccupiedSeats == 1; }));
    EXPECT_FALSE(theirs->gameObject()->activeSelf());
    EXPECT_EQ(theirs->RemoteUI->targetTransform.get(), car->transform());
    EXPECT_EQ(theirs->RemoteUI->TargetHeight, car->VehicleHeight);
    EXPECT_EQ(theirs->RemoteUI->healthGetter(), 100.0f);

    const Vector3 exit{8, 0.1f, -28};
    peer.Call(kPeerCarView, "GetOutRPC", {std::int32_t{2}, exit});
    ASSERT_TRUE(StepUntil([&] { return theirs->gameObject()->activeSelf(); }));
    EXPECT_LT(Vector3::Distance(theirs->transform()->position(), exit), 0.2f);
    EXPECT_EQ(car->OccupiedSeats, 0);
    EXPECT_EQ(theirs->RemoteUI->targetTransform.get(), theirs->transform());
    EXPECT_EQ(theirs->RemoteUI->TargetHeight, theirs->CharacterHeight);
    // Showing player 2's character again is player 2's to tell: player 1 sends no "SetActiveRPC".
    for (const auto& c : peer.All<wire::server::Called>())
        EXPECT_FALSE(c.method == "SetActiveRPC" && c.viewId == kPeerCharacterView);
    peer.Call(kPeerCarView, "GetOutRPC", {std::int32_t{2}, Vector3{50, 0, 50}});  // again: nothing
    StepFor(0.2f);
    EXPECT_LT(Vector3::Distance(theirs->transform()->position(), exit), 0.2f);
    EXPECT_EQ(car->OccupiedSeats, 0);
}

// Refusals: a seat call that names another player changes nothing, on player 2's car or on
// player 1's; a stream with a number that is not finite never reaches the game: the server's
// parser refuses it and ends the connection that sent it, and the leaver's objects go.
TEST_P(TwoPlayerRoomTest, CallsAndStreamsCountOnlyFromThoseEntitled) {
    PeerArrives(LookJson(0), "Noor", CarLookJson(""));
    EnterExitCar* car = TheirCar();
    ExpectLog(LogType::Warning, "[EnterExitCar]::GetInRPC(): actor 2 cannot seat actor 1, dropped.");
    peer.Call(kPeerCarView, "GetInRPC", {std::int32_t{1}});
    peer.Call(myCar->GetComponent<NetworkView>()->ViewID, "GetInRPC", {std::int32_t{1}});
    StepFor(0.3f);
    EXPECT_TRUE(mine->gameObject()->activeSelf());
    EXPECT_EQ(car->OccupiedSeats, 0);
    EXPECT_EQ(myCar->GetComponent<EnterExitCar>()->OccupiedSeats, 0);

    ASSERT_TRUE(StreamUntil(kPeerCharacterView,
                            CharacterBlock(Theirs()->transform()->position() + Vector3{0, 0, 3}, {0, 0, 1}),
                            [&] { return Theirs()->currentVelocity.z == 1.0f; }));
    StepFor(0.3f);  // the repeats still on their way land before the checks below
    // What reaches the copy is checked again: a block from another sender, or cut short, is
    // dropped; numbers that are not finite keep the last good values.
    CharacterController* theirs = Theirs();
    const Vector3 good = theirs->correctPlayerPos;
    auto deliver = [&](NetData values, int sender) {
        NetworkStream stream(std::move(values));
        NetworkMessageInfo info;
        info.Sender.ActorNumber = sender;
        theirs->OnNetworkSerializeView(stream, info);
    };
    ExpectLog(LogType::Warning,
              "[CharacterController]: a stream for Remote_Vozudi-Shooter(Clone)_2 from actor 3, "
              "who does not own it, was dropped.");
    deliver(CharacterBlock({0, 0, 99}, {0, 0, 5}), 3);
    ExpectLog(LogType::Warning,
              "[CharacterController]: a malformed stream for Remote_Vozudi-Shooter(Clone)_2 was dropped.");
    NetData cut = CharacterBlock({0, 0, 99}, {0, 0, 5});
    cut.resize(12);
    deliver(cut, 2);
    EXPECT_EQ(theirs->correctPlayerPos, good);
    NetData nan = CharacterBlock({0, 0, 99}, {0, 0, 5}, {0.5f, 0.5f});
    nan[0] = std::numeric_limits<float>::quiet_NaN();
    nan[11] = Vector3(0, std::numeric_limits<float>::infinity(), 0);
    nan[14] = std::numeric_limits<float>::infinity();
    deliver(nan, 2);
    EXPECT_EQ(theirs->correctPlayerPos, good);
    EXPECT_EQ(theirs->currentVelocity, Vector3(0, 0, 5));
    EXPECT_EQ(theirs->JoystickInput, Vector2(0, 0));
    EXPECT_EQ(theirs->TPController->currentHealth, 80.0f);

    NetData bad = CharacterBlock({1, 0, 1}, {0, 0, 2});
    bad[0] = std::numeric_limits<float>::quiet_NaN();
    peer.Stream(kPeerCharacterView, bad);
    const Ref<CharacterController> copy(theirs);  // goes with its player
    ASSERT_TRUE(StepUntil([&] { return peer.closed; }));
    EXPECT_TRUE(!copy || copy->currentVelocity.z == 5.0f);
    StepFor(0.2f);
    EXPECT_FALSE(copy);
    EXPECT_EQ(Theirs(), nullptr);
}

// An emote plays on both: player 1's goes out as "EmoteRPC" two frames after it is asked for,
// player 2's plays on its copy; each ends when the animator's emote layer is back at its end.
TEST_P(TwoPlayerRoomTest, EmotesPlayOnBothAndEndWithTheirAnimation) {
    PeerArrives(LookJson(0), "Noor", CarLookJson(""));
    const int myView = mine->GetComponent<NetworkView>()->ViewID;
    auto emotes = [&] {
        std::vector<NetData> out;
        for (const auto& c : peer.All<wire::server::Called>())
            if (c.method == "EmoteRPC" && c.viewId == myView && c.sender == 1) out.push_back(c.args);
        return out;
    };
    mine->Emote(3);
    ASSERT_TRUE(StepUntil([&] { return mine->IsEmoting() && !emotes().empty(); }));
    mine->Emote(4);  // one at a time: ignored while one plays
    EXPECT_EQ(emotes().front(), (NetData{std::int32_t{3}}));
    Animator* animator = mine->TPController->animator();
    EXPECT_EQ(animator->GetInteger("Emote-Id"), 3);
    StepFor(0.5f);
    EXPECT_TRUE(mine->IsEmoting());
    EXPECT_EQ(emotes().size(), 1u);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(8).IsName("Emote-Playing"));
    ASSERT_TRUE(StepUntil([&] { return !mine->IsEmoting(); }));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(8).IsName("Emote-Ended"));

    CharacterController* theirs = Theirs();
    peer.Call(kPeerCharacterView, "EmoteRPC", {std::int32_t{5}});
    ASSERT_TRUE(StepUntil([&] { return theirs->IsEmoting(); }));
    EXPECT_EQ(theirs->TPController->animator()->GetInteger("Emote-Id"), 5);
    ASSERT_TRUE(StepUntil([&] { return !theirs->IsEmoting(); }));
}

// A passenger rides in another player's car; when that player leaves the room, the passenger
// is put back on foot at the car's last get-out point.
TEST_P(TwoPlayerRoomTest, APassengerIsPutOutWhenTheCarsOwnerLeaves) {
    PeerArrives(LookJson(0), "Noor", CarLookJson(""));
    EnterExitCar* car = TheirCar();
    car->GetInAsync(mine, false);
    ASSERT_TRUE(StepUntil([&] { return car->OccupiedSeats == 1; }));
    EXPECT_FALSE(mine->gameObject()->activeSelf());
    EXPECT_FALSE(car->IsDriverIn);  // a passenger drives nothing
    EXPECT_EQ(mine->GetComponent<EnterExitPlayer>()->RemotePlayerActorNumber, 2);
    Step();
    const Vector3 getOut = car->DriverSeat.GetOutPosition->position();

    peer.Send(wire::client::LeaveRoom{});
    ASSERT_TRUE(StepUntil([&] { return mine->gameObject()->activeSelf(); }));
    EXPECT_LT(Vector3::Distance(mine->transform()->position(), getOut), 0.2f);
    EXPECT_EQ(mine->GetComponent<EnterExitPlayer>()->RemotePlayerActorNumber, -1);
    EXPECT_FALSE(MainUI::Instance()->IsInCar());
    StepFor(0.2f);
    EXPECT_EQ(TheirCar(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Links, TwoPlayerRoomTest, ::testing::Values(Link::Loopback, Link::Enet, Link::Roomd),
                         [](const ::testing::TestParamInfo<Link>& info) {
                             return info.param == Link::Loopback ? "Loopback"
                                    : info.param == Link::Enet   ? "Enet"
                                                                 : "Roomd";
                         });

}  // namespace
