#pragma once
// The networking client the game calls: connection, lobby, rooms, the players in the room and
// networked objects, all on the current NetClient. In offline mode everything happens on this
// device at once: the client counts as connected, rooms are created and joined locally with
// this player as actor 1 and master client, and every networked object is this player's.
// Online it talks to a room server (roomd over ENet, or one in this process).
#include <string>
#include <string_view>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetworkCallbacks.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetworkRoom.h"

namespace engine {

class GameObject;

class NetworkClient {
public:
    static ClientState State();
    static bool IsConnected();
    static bool IsConnectedAndReady();
    static bool InLobby();
    static bool InRoom();

    static bool OfflineMode();
    // Turning it on (only while disconnected) connects at once and raises OnConnectedToMaster;
    // turning it off leaves the offline room and disconnects quietly.
    static void set_OfflineMode(bool value);

    static const std::string& GameVersion();
    static void set_GameVersion(std::string version);
    static NetworkSettings& Settings();
    // Connects with the network settings; false when the request cannot start.
    static bool ConnectUsingSettings();
    // Raises OnDisconnected(DisconnectByClientLogic) when connected; nothing otherwise.
    static void Disconnect();

    static bool JoinLobby();
    static bool CreateRoom(std::string_view roomName, const RoomOptions& options = {});
    static bool JoinRoom(std::string_view roomName, std::string_view pin = {});
    static bool LeaveRoom();

    // The room the client is in, or null.
    static const NetworkRoom* CurrentRoom();
    static const NetworkPlayer& LocalPlayer();
    static bool IsMasterClient();
    static const NetworkPlayer* Player(int actorNumber);
    static void SetLocalNickName(std::string nickName);
    // Merges into the room's or the local player's table and tells every target (online once
    // the server confirms; with expected values a check-and-set, see NetClient).
    static bool SetRoomProperties(const PropertyTable& changed, const PropertyTable& expected = {},
                                  const std::vector<std::string>& expectedAbsent = {});
    static bool SetLocalPlayerProperties(const PropertyTable& changed, const PropertyTable& expected = {});

    // While false, incoming messages wait (scene loads pause them).
    static bool IsMessageQueueRunning();
    static void set_IsMessageQueueRunning(bool value);

    // A networked copy of the object template at path, owned by this player and carrying data
    // in every NetworkView of the copy (set before its components wake). Null (logged) outside
    // a room or when the template has no NetworkView.
    static GameObject* Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation,
                                   int group = 0, const NetData& data = {});

    static void AddCallbackTarget(NetworkCallbacks* target);
    static void RemoveCallbackTarget(NetworkCallbacks* target);

    // The run's own client back to its first state.
    static void ResetForTests();
};

}  // namespace engine
