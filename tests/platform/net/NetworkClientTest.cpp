/*
 * Drives the static NetworkClient mostly in offline mode, where connecting, rooms and
 * instantiating take effect within the call, so no test here steps a frame. A recorder in the
 * scene writes down the callbacks it hears, and the tests compare that list as a whole, which
 * checks order and absence as well as presence. The client is shared static state: a test that
 * goes offline or disconnects changes what the next calls in it may do.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetworkCallbacksBehaviour.h"
#include "platform/net/NetworkClient.h"
#include "platform/net/NetworkView.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {

// Writes down every callback it hears, in order.
class Recorder : public NetworkCallbacksBehaviour {
public:
    std::vector<std::string> heard;
    void OnConnectedToMaster() override { heard.push_back("master"); }
    void OnDisconnected(DisconnectCause cause) override {
        // Writes the cause as its enum number, so reordering the enum would change the expected
        // lines.
        heard.push_back("disconnected " + std::to_string(static_cast<int>(cause)));
    }
    void OnJoinedLobby() override { heard.push_back("lobby"); }
    void OnCreatedRoom() override { heard.push_back("created"); }
    void OnJoinedRoom() override { heard.push_back("joined"); }
    void OnLeftRoom() override { heard.push_back("left"); }
    void OnRoomPropertiesUpdate(const PropertyTable& changed) override {
        // Notes only how many keys changed, not which ones.
        heard.push_back("room properties " + std::to_string(changed.size()));
    }
};

// Reads its view's data when it wakes.
class DataReader : public MonoBehaviour {
public:
    NetData seen;
    bool mine = false;
    // Takes its copy during Awake and never again, so a test that finds the data here knows that
    // the view was filled in before the object woke.
    void Awake() override {
        NetworkView* view = GetComponent<NetworkView>();
        seen = view->InstantiationData;
        mine = view->IsMine();
    }
};

class NetworkClientTest : public engine::testing::EngineTest {
protected:
    Recorder* recorder = nullptr;

    void SetUp() override {
        // The raw pointer is good only until the object is destroyed. Tests that destroy the
        // recorder must compare its list first.
        LoadScene("s", [this] { recorder = GameObject::Create("Recorder")->AddComponent<Recorder>(); });
        Resources::RegisterTemplate("Characters/Player", [] {
            GameObject* go = GameObject::Create("Player");
            go->AddComponent<NetworkView>();
            go->AddComponent<DataReader>();
            return go;
        });
        // Registered without a NetworkView on purpose of the refusal checked in the last test.
        Resources::RegisterTemplate("Props/Crate", [] { return GameObject::Create("Crate"); });
    }
};

TEST_F(NetworkClientTest, OfflineModeConnectsAndKeepsItsRoomOnThisDevice) {
    NetworkClient::set_OfflineMode(true);
    EXPECT_TRUE(NetworkClient::IsConnected());
    EXPECT_FALSE(NetworkClient::InRoom());
    EXPECT_TRUE(NetworkClient::JoinLobby());
    EXPECT_TRUE(NetworkClient::InLobby());
    EXPECT_TRUE(NetworkClient::CreateRoom("Corniche"));
    ASSERT_TRUE(NetworkClient::InRoom());
    EXPECT_EQ(NetworkClient::CurrentRoom()->Name, "Corniche");
    EXPECT_EQ(NetworkClient::CurrentRoom()->PlayerCount(), 1);
    EXPECT_EQ(NetworkClient::LocalPlayer().ActorNumber, 1);
    EXPECT_TRUE(NetworkClient::IsMasterClient());
    // One key is changed, which gives the line "room properties 1" in the list below.
    EXPECT_TRUE(NetworkClient::SetRoomProperties({{"SP", std::int32_t{2}}}));
    EXPECT_EQ(std::get<std::int32_t>(NetworkClient::CurrentRoom()->CustomProperties.at("SP")), 2);

    EXPECT_TRUE(NetworkClient::LeaveRoom());
    EXPECT_FALSE(NetworkClient::InRoom());
    // Leaving the room takes the actor number back from 1 to -1, while the client stays connected.
    EXPECT_EQ(NetworkClient::LocalPlayer().ActorNumber, -1);
    EXPECT_TRUE(NetworkClient::JoinRoom("Souk"));
    // Called while in the second room, and ends offline mode as well as the connection.
    NetworkClient::Disconnect();
    EXPECT_FALSE(NetworkClient::IsConnected());
    EXPECT_FALSE(NetworkClient::OfflineMode());
    EXPECT_FALSE(NetworkClient::InRoom());
    // Leaving a room gives "left" and then "master" again, as the client is back outside rooms.
    // Joining Souk gives "joined" without "created", and disconnecting from inside it gives no
    // "left".
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"master", "lobby", "created", "joined", "room properties 1",
                                                          "left", "master", "joined", "disconnected 13"}));
}

TEST_F(NetworkClientTest, WithoutAConnectionNothingJoinsAndOnlineConnectingFails) {
    ExpectLog(engine::LogType::Error, "CreateRoom failed. Client is Disconnected but must be on the master server or in a lobby.");
    ExpectLog(engine::LogType::Warning, "LeaveRoom() failed. Not in a room.");
    ExpectLog(engine::LogType::Warning, "[NetworkClient]: Cannot connect: no server address is set.");
    ExpectLog(engine::LogType::Warning, "ConnectUsingSettings() disabled. Offline mode is on.");
    NetworkClient::Disconnect();
    EXPECT_FALSE(NetworkClient::CreateRoom("Corniche"));
    EXPECT_TRUE(log.Contains("CreateRoom failed. Client is Disconnected but must be on the master server or in a lobby."));
    EXPECT_FALSE(NetworkClient::LeaveRoom());

    // Returns true although no address is set and no connection comes about, so the result alone
    // does not mean the client is connected.
    EXPECT_TRUE(NetworkClient::ConnectUsingSettings());
    EXPECT_FALSE(NetworkClient::IsConnected());
    // A single line for both the Disconnect with nothing to end and the failed connect: only one
    // of the two calls reports.
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"disconnected 1"}));

    NetworkClient::set_OfflineMode(true);
    // Here the call is refused outright and returns false, because offline mode is on.
    EXPECT_FALSE(NetworkClient::ConnectUsingSettings());
    // Switching offline mode off does not fall back to an online connection. The client ends up
    // disconnected.
    NetworkClient::set_OfflineMode(false);
    EXPECT_FALSE(NetworkClient::IsConnected());
}

TEST_F(NetworkClientTest, CallbacksReachOnlyEnabledTargets) {
    recorder->set_enabled(false);
    // Causes the "master" callback while the recorder is disabled. It is missing from the list
    // below, so missed callbacks are not delivered later on enabling.
    NetworkClient::set_OfflineMode(true);
    recorder->set_enabled(true);
    NetworkClient::CreateRoom("Corniche");
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"created", "joined"}));
    // Destroyed at once rather than at a later step, so the target is already gone when Disconnect
    // sends its callback.
    Object::DestroyImmediate(recorder->gameObject());
    NetworkClient::Disconnect();  // a destroyed target is no longer called
    EXPECT_FALSE(NetworkClient::IsConnected());
}

TEST_F(NetworkClientTest, ATargetLeavesTheClientItJoinedEvenWhenAnotherIsCurrentByThen) {
    NetClient other;
    // Makes another client current just before the recorder goes. The recorder must take itself
    // off the client it joined, not off whichever is current at that moment.
    NetClient::SetCurrent(&other);
    Object::DestroyImmediate(recorder->gameObject());  // registered with the run's own client
    // Goes back to the run's own client, and must happen before the local client goes out of
    // scope, or the current pointer would outlive it.
    NetClient::SetCurrent(nullptr);
    NetworkClient::set_OfflineMode(true);  // would call the destroyed target if it were still listed
    EXPECT_TRUE(NetworkClient::IsConnected());
}

TEST_F(NetworkClientTest, InstantiatedObjectsWakeWithTheirOwnerAndData) {
    ExpectLog(engine::LogType::Error, "Failed to Instantiate prefab: Characters/Player. Client should be in a room. Current state: Disconnected");
    ExpectLog(engine::LogType::Error, "Instantiate() can only instantiate objects with a NetworkView component. This prefab does not have one: Props/Crate");
    ExpectLog(engine::LogType::Error, "Failed to Instantiate prefab: Props/Missing. Verify the prefab is in a Resources folder.");
    // No room has been joined yet, so the call gives null and an error instead of an object.
    EXPECT_EQ(NetworkClient::Instantiate("Characters/Player", {}, Quaternion::identity()), nullptr);
    EXPECT_TRUE(log.Contains("Failed to Instantiate prefab: Characters/Player. Client should be in a room. Current state: Disconnected"));

    NetworkClient::set_OfflineMode(true);
    NetworkClient::CreateRoom("Corniche");
    // The last argument is the instantiation data, a string and an int32, which the view hands on
    // in the same order.
    GameObject* player = NetworkClient::Instantiate("Characters/Player", {1, 0, 2}, Quaternion::identity(), 0,
                                                    {std::string("{\"Hair\":3}"), std::int32_t{7}});
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "Player(Clone)");
    auto* reader = player->GetComponent<DataReader>();
    // Stops here on a wrong size, since the next line indexes the list.
    ASSERT_EQ(reader->seen.size(), 2u);
    EXPECT_EQ(std::get<std::string>(reader->seen[0]), "{\"Hair\":3}");
    EXPECT_TRUE(reader->mine);
    EXPECT_EQ(player->GetComponent<NetworkView>()->OwnerActorNr, 1);
    // Instantiating must not leave the shared template switched off, or later copies would start
    // inactive.
    EXPECT_TRUE(Resources::Load<GameObject>("Characters/Player")->activeSelf());

    // Two different refusals with the same null result: Crate is registered but has no view, and
    // Missing is not registered at all. The expected log lines above tell them apart.
    EXPECT_EQ(NetworkClient::Instantiate("Props/Crate", {}, Quaternion::identity()), nullptr);
    EXPECT_EQ(NetworkClient::Instantiate("Props/Missing", {}, Quaternion::identity()), nullptr);
}

}  // namespace
