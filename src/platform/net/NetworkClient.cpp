#include "platform/net/NetworkClient.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/StaticState.h"
#include "platform/core/Transform.h"
#include "platform/net/NetworkView.h"

namespace engine {
namespace {

constexpr int kOfflineActor = 1;
constexpr int kViewsPerActor = 1000;

NetworkPlayer OutsideRooms() {
    NetworkPlayer player;
    player.IsLocal = true;
    return player;
}

struct ClientData {
    ClientState state = ClientState::Disconnected;
    bool offline = false;
    bool messageQueueRunning = true;
    std::string gameVersion;
    std::optional<NetworkRoom> room;
    NetworkPlayer local = OutsideRooms();
    std::vector<NetworkCallbacks*> targets;
    int lastViewId = 0;
};

ClientData& Client() {
    static ClientData data;
    return data;
}

// Runs fn on every target, skipping those removed by an earlier one.
template <class Fn>
void Raise(Fn fn) {
    const std::vector<NetworkCallbacks*> snapshot = Client().targets;
    for (NetworkCallbacks* target : snapshot) {
        const auto& live = Client().targets;
        if (std::find(live.begin(), live.end(), target) != live.end()) fn(*target);
    }
}

const char* StateName(ClientState state) {
    switch (state) {
        case ClientState::Disconnected: return "Disconnected";
        case ClientState::ConnectedToMaster: return "ConnectedToMaster";
        case ClientState::JoinedLobby: return "JoinedLobby";
        case ClientState::Joined: return "Joined";
    }
    return "?";
}

bool CanMatchmake(const char* operation) {
    ClientData& c = Client();
    if (c.state == ClientState::ConnectedToMaster || c.state == ClientState::JoinedLobby) return true;
    Debug::LogError(std::string(operation) + " failed. Client is " + StateName(c.state) +
                    " but must be on the master server or in a lobby.");
    return false;
}

void EnterOfflineRoom(std::string_view name, const RoomOptions& options, bool created) {
    ClientData& c = Client();
    c.local.ActorNumber = kOfflineActor;
    c.local.IsMasterClient = true;
    NetworkRoom room;
    room.Name = std::string(name);
    room.Options = options;
    room.CustomProperties = options.CustomRoomProperties;
    room.Players[kOfflineActor] = c.local;
    c.room = std::move(room);
    c.state = ClientState::Joined;
    if (created) Raise([](NetworkCallbacks& t) { t.OnCreatedRoom(); });
    Raise([](NetworkCallbacks& t) { t.OnJoinedRoom(); });
}

void LeaveRoomState() {
    ClientData& c = Client();
    c.room.reset();
    c.local.ActorNumber = -1;
    c.local.IsMasterClient = false;
}

}  // namespace

ClientState NetworkClient::State() { return Client().state; }

bool NetworkClient::IsConnected() { return Client().state != ClientState::Disconnected; }

bool NetworkClient::InLobby() { return Client().state == ClientState::JoinedLobby; }

bool NetworkClient::InRoom() { return Client().state == ClientState::Joined && Client().room.has_value(); }

bool NetworkClient::OfflineMode() { return Client().offline; }

void NetworkClient::set_OfflineMode(bool value) {
    ClientData& c = Client();
    if (value == c.offline) return;
    if (value) {
        if (c.state != ClientState::Disconnected) {
            Debug::LogError("Can't start OFFLINE mode while connected!");
            return;
        }
        c.offline = true;
        c.state = ClientState::ConnectedToMaster;
        Raise([](NetworkCallbacks& t) { t.OnConnectedToMaster(); });
    } else {
        c.offline = false;
        LeaveRoomState();
        c.state = ClientState::Disconnected;
    }
}

const std::string& NetworkClient::GameVersion() { return Client().gameVersion; }

void NetworkClient::set_GameVersion(std::string version) { Client().gameVersion = std::move(version); }

bool NetworkClient::ConnectUsingSettings() {
    ClientData& c = Client();
    if (c.offline) {
        Debug::LogWarning("ConnectUsingSettings() disabled. Offline mode is on.");
        return false;
    }
    if (c.state != ClientState::Disconnected) {
        Debug::LogWarning(std::string("ConnectUsingSettings() failed. Can only connect while disconnected. Current state: ") +
                          StateName(c.state));
        return false;
    }
    Debug::LogWarning("[NetworkClient]: This build has no online transport; the connection fails.");
    Raise([](NetworkCallbacks& t) { t.OnDisconnected(DisconnectCause::ExceptionOnConnect); });
    return true;
}

void NetworkClient::Disconnect() {
    ClientData& c = Client();
    if (!IsConnected()) return;
    c.offline = false;
    LeaveRoomState();
    c.state = ClientState::Disconnected;
    Raise([](NetworkCallbacks& t) { t.OnDisconnected(DisconnectCause::DisconnectByClientLogic); });
}

bool NetworkClient::JoinLobby() {
    ClientData& c = Client();
    if (c.state != ClientState::ConnectedToMaster) {
        Debug::LogError(std::string("JoinLobby() failed. Client is ") + StateName(c.state) +
                        " but must be on the master server.");
        return false;
    }
    c.state = ClientState::JoinedLobby;
    Raise([](NetworkCallbacks& t) { t.OnJoinedLobby(); });
    return true;
}

bool NetworkClient::CreateRoom(std::string_view roomName, const RoomOptions& options) {
    if (!CanMatchmake("CreateRoom")) return false;
    if (!Client().offline) return false;  // only the offline room exists in this build
    EnterOfflineRoom(roomName.empty() ? "offline room" : roomName, options, true);
    return true;
}

bool NetworkClient::JoinRoom(std::string_view roomName) {
    if (!CanMatchmake("JoinRoom")) return false;
    if (roomName.empty()) {
        Debug::LogError("JoinRoom failed. A roomname is required. If you don't know one, how will you join?");
        return false;
    }
    if (!Client().offline) return false;
    EnterOfflineRoom(roomName, RoomOptions{}, false);
    return true;
}

bool NetworkClient::LeaveRoom() {
    ClientData& c = Client();
    if (!InRoom()) {
        Debug::LogWarning("LeaveRoom() failed. Not in a room.");
        return false;
    }
    LeaveRoomState();
    c.state = ClientState::ConnectedToMaster;
    Raise([](NetworkCallbacks& t) { t.OnLeftRoom(); });
    if (c.offline) Raise([](NetworkCallbacks& t) { t.OnConnectedToMaster(); });
    return true;
}

const NetworkRoom* NetworkClient::CurrentRoom() { return InRoom() ? &*Client().room : nullptr; }

const NetworkPlayer& NetworkClient::LocalPlayer() { return Client().local; }

bool NetworkClient::IsMasterClient() { return InRoom() && Client().local.IsMasterClient; }

void NetworkClient::SetLocalNickName(std::string nickName) {
    ClientData& c = Client();
    c.local.NickName = std::move(nickName);
    if (c.room) c.room->Players[c.local.ActorNumber].NickName = c.local.NickName;
}

bool NetworkClient::SetRoomProperties(const PropertyTable& changed) {
    ClientData& c = Client();
    if (!InRoom()) return false;
    for (const auto& [key, value] : changed) c.room->CustomProperties[key] = value;
    Raise([&](NetworkCallbacks& t) { t.OnRoomPropertiesUpdate(changed); });
    return true;
}

bool NetworkClient::SetLocalPlayerProperties(const PropertyTable& changed) {
    ClientData& c = Client();
    for (const auto& [key, value] : changed) c.local.CustomProperties[key] = value;
    if (!InRoom()) return true;
    c.room->Players[c.local.ActorNumber].CustomProperties = c.local.CustomProperties;
    const NetworkPlayer player = c.local;
    Raise([&](NetworkCallbacks& t) { t.OnPlayerPropertiesUpdate(player, changed); });
    return true;
}

bool NetworkClient::IsMessageQueueRunning() { return Client().messageQueueRunning; }

void NetworkClient::set_IsMessageQueueRunning(bool value) { Client().messageQueueRunning = value; }

GameObject* NetworkClient::Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation,
                                       int /*group*/, const NetData& data) {
    ClientData& c = Client();
    if (!InRoom()) {
        Debug::LogError("Failed to Instantiate prefab: " + std::string(path) +
                        ". Client should be in a room. Current state: " + StateName(c.state));
        return nullptr;
    }
    GameObject* original = Resources::Load<GameObject>(path);
    if (!original) {
        Debug::LogError("Failed to Instantiate prefab: " + std::string(path) + ". Verify the prefab is in a Resources folder.");
        return nullptr;
    }
    if (!original->GetComponentInChildren<NetworkView>(true)) {
        Debug::LogError("Instantiate() can only instantiate objects with a NetworkView component. This prefab does not have one: " +
                        std::string(path));
        return nullptr;
    }
    // The copy wakes only after its views know their owner and data.
    const bool wasActive = original->activeSelf();
    original->SetActive(false);
    GameObject* copy = Object::Instantiate(original, position, rotation);
    original->SetActive(wasActive);
    for (NetworkView* view : copy->GetComponentsInChildren<NetworkView>(true)) {
        view->ViewID = c.local.ActorNumber * kViewsPerActor + (++c.lastViewId % kViewsPerActor);
        view->OwnerActorNr = c.local.ActorNumber;
        view->InstantiationData = data;
    }
    copy->set_name(original->name() + "(Clone)");
    copy->SetActive(wasActive);
    return copy;
}

void NetworkClient::AddCallbackTarget(NetworkCallbacks* target) {
    auto& targets = Client().targets;
    if (target && std::find(targets.begin(), targets.end(), target) == targets.end()) targets.push_back(target);
}

void NetworkClient::RemoveCallbackTarget(NetworkCallbacks* target) { std::erase(Client().targets, target); }

void NetworkClient::ResetForTests() { Client() = ClientData{}; }

namespace {
[[maybe_unused]] const bool kReset = StaticState::OnReset(&NetworkClient::ResetForTests);
}  // namespace

}  // namespace engine
