#pragma once
// One networking client: its connection, lobby, room, players, networked objects and callback
// targets. The game reaches the current one through NetworkClient; tests hold several. The
// engine runs every client twice a frame: before Update what arrived is dispatched in order
// (unless the message queue is paused); after LateUpdate owned views stream at the
// serialization rate and what waits goes out at the send rate.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/net/ClientTransport.h"
#include "platform/net/NetworkCallbacks.h"
#include "platform/net/NetworkRoom.h"
#include "platform/net/NetworkSettings.h"
#include "platform/net/RpcTarget.h"
#include "platform/net/NetworkMessageInfo.h"
#include "platform/net/wire/ClientMessage.h"
#include "platform/net/wire/ServerMessage.h"

namespace engine {

class GameObject;
class NetworkView;

enum class ClientState { Disconnected, ConnectedToMaster, JoinedLobby, Joined, ConnectingToMaster, Joining };

class NetClient {
public:
    NetClient();
    ~NetClient();
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    // The client NetworkClient speaks for: the one set, else the run's own.
    static NetClient& Current();
    static void SetCurrent(NetClient* client);
    // Whether client is a live client (not yet destroyed).
    static bool Exists(const NetClient* client);

    NetworkSettings settings;

    ClientState State() const { return state_; }
    bool IsConnected() const;
    // Connected and not between two states (connecting, joining).
    bool IsConnectedAndReady() const;
    bool InLobby() const { return state_ == ClientState::JoinedLobby; }
    bool InRoom() const { return state_ == ClientState::Joined && room_.has_value(); }

    bool OfflineMode() const { return offline_; }
    void SetOfflineMode(bool value);
    const std::string& GameVersion() const { return gameVersion_; }
    void SetGameVersion(std::string version) { gameVersion_ = std::move(version); }

    bool ConnectUsingSettings();
    void Disconnect();
    bool JoinLobby();
    bool CreateRoom(std::string_view roomName, const RoomOptions& options = {});
    // pin: what the player typed for a private room; the server compares it.
    bool JoinRoom(std::string_view roomName, std::string_view pin = {});
    bool LeaveRoom();

    const NetworkRoom* CurrentRoom() const { return InRoom() ? &*room_ : nullptr; }
    const NetworkPlayer& LocalPlayer() const { return local_; }
    bool IsMasterClient() const { return InRoom() && local_.IsMasterClient; }
    // A player of the room by actor number, or null.
    const NetworkPlayer* Player(int actorNumber) const;
    void SetLocalNickName(std::string nickName);
    // Online the tables change when the server confirms (every client in the same order). A
    // non-empty expected table (and expectedAbsent keys) makes it a check-and-set: refused
    // when any expected key holds another value, and OnPropertiesChangeFailed tells the
    // current ones.
    bool SetRoomProperties(const PropertyTable& changed, const PropertyTable& expected = {},
                           const std::vector<std::string>& expectedAbsent = {});
    bool SetLocalPlayerProperties(const PropertyTable& changed, const PropertyTable& expected = {});

    bool IsMessageQueueRunning() const { return queueRunning_; }
    void SetMessageQueueRunning(bool value) { queueRunning_ = value; }

    GameObject* Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation, int group,
                            const NetData& data);
    void AddCallbackTarget(NetworkCallbacks* target);
    void RemoveCallbackTarget(NetworkCallbacks* target);

    // Remote calls on a view of this client (NetworkView::RPC).
    void Call(NetworkView& view, std::string_view method, RpcTarget target, const NetData& args);
    NetworkView* FindView(int viewId) const;

    // The two halves of a frame's work; the engine calls them for every client.
    void Receive();
    void Send();
    // Back to the first state: no connection, no targets, default settings.
    void Reset();

private:
    struct NetObject {
        Ref<GameObject> root;
        int owner = 0;
        std::vector<int> viewIds;
    };
    using Incoming = std::variant<wire::ServerMessage, TransportEvent>;

    template <class Fn>
    void Raise(Fn fn);
    bool CanMatchmake(const char* operation) const;
    void EnterOfflineRoom(std::string_view name, const RoomOptions& options, bool created);
    void LeaveRoomState();
    void Queue(const wire::ClientMessage& message, bool reliable = true);
    void Flush();
    // Moves what the transport has into the incoming queue (sending what it holds).
    void Pump();
    void Drop(DisconnectCause cause, wire::Refusal refusal);
    void Dispatch(Incoming& item);
    void Handle(const wire::server::Welcome& m);
    void Handle(const wire::server::LobbyJoined& m);
    void Handle(const wire::server::RoomList& m);
    void Handle(const wire::server::RoomJoined& m);
    void Handle(const wire::server::OperationFailed& m);
    void Handle(const wire::server::PlayerEntered& m);
    void Handle(const wire::server::PlayerLeft& m);
    void Handle(const wire::server::PropertiesChanged& m);
    void Handle(const wire::server::PropertiesRefused& m);
    void Handle(const wire::server::Instantiated& m);
    void Handle(const wire::server::Called& m);
    void Handle(const wire::server::Streamed& m);
    void Handle(const wire::server::StreamBatch& m);
    GameObject* CreateCopy(std::string_view path, const Vector3& position, const Quaternion& rotation, int owner,
                           const std::vector<int>* viewIds, const NetData& data, std::vector<int>& assigned);
    void UpdateMaster();
    void StreamOwnedViews();
    void DestroyObjects(int owner);  // every owner when 0
    NetworkMessageInfo InfoFrom(int sender, NetworkView* view) const;

    ClientState state_ = ClientState::Disconnected;
    ClientState stateBeforeJoin_ = ClientState::ConnectedToMaster;
    bool offline_ = false;
    bool queueRunning_ = true;
    std::string gameVersion_;
    std::optional<NetworkRoom> room_;
    NetworkPlayer local_;
    std::vector<NetworkCallbacks*> targets_;
    int lastViewId_ = 0;
    std::unique_ptr<ClientTransport> transport_;
    std::deque<Incoming> incoming_;
    std::vector<std::pair<std::vector<std::uint8_t>, bool>> outgoing_;
    std::vector<NetObject> objects_;
    float nextSend_ = 0.0f;
    float nextStream_ = 0.0f;
    float lastSent_ = 0.0f;
};

}  // namespace engine
