/*
 * Keeps one client's session: connection state, room, local player and networked objects. Requests
 * are encoded into outgoing_ and sent by Flush at the send rate; Pump parses arrivals into
 * incoming_, and Receive hands them to a Handle overload, which updates the state before it raises
 * callbacks. Offline, the same public calls change the state directly and nothing is queued.
 * Callbacks and observed components run user code that may disconnect, so transport_ is tested
 * again after them.
 */
#include "platform/net/NetClient.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/net/EnetTransport.h"
#include "platform/net/LoopbackServer.h"
#include "platform/net/NetworkStream.h"
#include "platform/net/NetworkView.h"
#include "platform/net/wire/ClientMessage.h"
#include "platform/net/wire/WireLimits.h"

namespace engine {
namespace {

using namespace wire;

constexpr int kOfflineActor = 1;
constexpr float kPingAfterSeconds = 2.0f;
constexpr std::string_view kLoopbackScheme = "loopback:";

// True when a tick of ratePerSecond is due at now; keeps the cadence (next += interval) so
// frame lengths that do not divide the interval still give the rate on average.
bool Due(float& next, int ratePerSecond, float now) {
    constexpr float kSlack = 1e-4f;
    if (now + kSlack < next) return false;
    const float interval = 1.0f / static_cast<float>(std::max(1, ratePerSecond));
    // At 20 per second the interval is 0.05: a tick due at 1.00 but run at 1.03 puts the next at
    // 1.05, not 1.08. If the frame came at 2.00 instead, 1.05 already lies in the past and the
    // next tick becomes 2.05.
    next += interval;
    if (next + kSlack < now) next = now + interval;  // after a stall, no burst of catch-up ticks
    return true;
}

std::vector<NetClient*>& Clients() {
    static std::vector<NetClient*> clients;
    return clients;
}

NetClient*& Chosen() {
    static NetClient* chosen = nullptr;
    return chosen;
}

void EnsureNetworkSystem() {
    // The static initialiser adds both loop systems once, with the first client; later clients
    // only join the list.
    static const bool added = [] {
        auto each = [](void (NetClient::*work)()) {
            // Works on a copy because callbacks may create or destroy clients. A client destroyed
            // meanwhile is still in the copy, so the live list is asked before each call.
            const std::vector<NetClient*> clients = Clients();
            for (NetClient* client : clients)
                if (std::find(Clients().begin(), Clients().end(), client) != Clients().end()) (client->*work)();
        };
        Engine::AddSystem(LoopSystem::NetworkReceive, [each] { each(&NetClient::Receive); });
        Engine::AddSystem(LoopSystem::NetworkSend, [each] { each(&NetClient::Send); });
        return true;
    }();
    (void)added;
}

NetworkPlayer OutsideRooms() {
    NetworkPlayer player;
    player.IsLocal = true;
    return player;
}

const char* StateName(ClientState state) {
    switch (state) {
        case ClientState::Disconnected: return "Disconnected";
        case ClientState::ConnectedToMaster: return "ConnectedToMaster";
        case ClientState::JoinedLobby: return "JoinedLobby";
        case ClientState::Joined: return "Joined";
        case ClientState::ConnectingToMaster: return "ConnectingToMaster";
        case ClientState::Joining: return "Joining";
    }
    return "?";
}

// Leaves IsMasterClient unset; UpdateMaster derives it once the player is in the room's table.
NetworkPlayer FromRecord(const PlayerRecord& r, int localActor) {
    NetworkPlayer p;
    p.ActorNumber = r.actor;
    p.NickName = r.nickName;
    p.UserId = r.userId;
    p.IsLocal = r.actor == localActor;
    p.CustomProperties = r.properties;
    return p;
}

RoomInfo FromRecord(const RoomRecord& r) {
    RoomInfo info;
    info.Name = r.name;
    info.PlayerCount = r.playerCount;
    info.MaxPlayers = r.maxPlayers;
    info.IsVisible = r.isVisible;
    info.IsOpen = r.isOpen;
    info.RemovedFromList = r.removed;
    info.CustomProperties = r.properties;
    return info;
}

}  // namespace

NetClient::NetClient() : local_(OutsideRooms()) {
    EnsureNetworkSystem();
    Clients().push_back(this);
}

NetClient::~NetClient() {
    // Closes without raising OnDisconnected, so no callback runs on a client that is being
    // destroyed.
    if (transport_) transport_->Close();
    std::erase(Clients(), this);
    if (Chosen() == this) Chosen() = nullptr;
}

NetClient& NetClient::Current() {
    if (Chosen()) return *Chosen();
    // The fallback client is built on first use when none is chosen. Its constructor uses
    // Clients(), so that list is complete first and outlives it at process exit.
    static NetClient own;
    return own;
}

void NetClient::SetCurrent(NetClient* client) { Chosen() = client; }

bool NetClient::Exists(const NetClient* client) {
    // Compares addresses without dereferencing, so a pointer to a destroyed client may be passed
    // in.
    return std::find(Clients().begin(), Clients().end(), client) != Clients().end();
}

// Returns the client to its unconnected state without raising callbacks, and drops the callback
// targets too. It stays registered and, if chosen, current. Instantiated objects are forgotten
// here, not destroyed.
void NetClient::Reset() {
    if (transport_) transport_->Close();
    transport_.reset();
    settings = {};
    state_ = ClientState::Disconnected;
    offline_ = false;
    queueRunning_ = true;
    gameVersion_.clear();
    room_.reset();
    local_ = OutsideRooms();
    targets_.clear();
    lastViewId_ = 0;
    incoming_.clear();
    outgoing_.clear();
    objects_.clear();
}

template <class Fn>
void NetClient::Raise(Fn fn) {
    // A target may add or remove targets while it is being called. The copy keeps the iteration
    // valid, the lookup skips targets removed meanwhile, and targets added meanwhile wait for the
    // next event.
    const std::vector<NetworkCallbacks*> snapshot = targets_;
    for (NetworkCallbacks* target : snapshot)
        if (std::find(targets_.begin(), targets_.end(), target) != targets_.end()) fn(*target);
}

bool NetClient::IsConnected() const {
    // Joining counts as connected, and so does offline mode, whose state is ConnectedToMaster.
    return state_ != ClientState::Disconnected && state_ != ClientState::ConnectingToMaster;
}

bool NetClient::IsConnectedAndReady() const { return IsConnected() && state_ != ClientState::Joining; }

bool NetClient::CanMatchmake(const char* operation) const {
    // Joining is refused here, so a second create or join cannot start while one awaits its
    // answer.
    if (state_ == ClientState::ConnectedToMaster || state_ == ClientState::JoinedLobby) return true;
    Debug::LogError(std::string(operation) + " failed. Client is " + StateName(state_) +
                    " but must be on the master server or in a lobby.");
    return false;
}

void NetClient::SetOfflineMode(bool value) {
    if (value == offline_) return;
    if (value) {
        if (state_ != ClientState::Disconnected) {
            Debug::LogError("Can't start OFFLINE mode while connected!");
            return;
        }
        offline_ = true;
        // Posing as connected to the master lets CreateRoom and JoinRoom pass the same state check
        // as online.
        state_ = ClientState::ConnectedToMaster;
        Raise([](NetworkCallbacks& t) { t.OnConnectedToMaster(); });
    } else {
        offline_ = false;
        // Leaving offline mode drops the room silently: neither OnLeftRoom nor OnDisconnected is
        // raised.
        LeaveRoomState();
        state_ = ClientState::Disconnected;
    }
}

bool NetClient::ConnectUsingSettings() {
    if (offline_) {
        Debug::LogWarning("ConnectUsingSettings() disabled. Offline mode is on.");
        return false;
    }
    if (state_ != ClientState::Disconnected) {
        Debug::LogWarning(std::string("ConnectUsingSettings() failed. Can only connect while disconnected. Current state: ") +
                          StateName(state_));
        return false;
    }
    const std::string& address = settings.ServerAddress;
    std::string error;
    if (address.empty()) {
        error = "no server address is set";
    } else if (address.starts_with(kLoopbackScheme)) {
        if (LoopbackServer* server = LoopbackServer::Find(std::string_view(address).substr(kLoopbackScheme.size())))
            transport_ = server->Connect();
        else error = "no in-process server " + address;
    } else {
        transport_ = EnetTransport::Connect(address, error);
    }
    if (!transport_) {
        Debug::LogWarning("[NetworkClient]: Cannot connect: " + error + ".");
        Raise([](NetworkCallbacks& t) { t.OnDisconnected(DisconnectCause::ExceptionOnConnect); });
        // True means that the attempt was made; its failure is reported through OnDisconnected,
        // and the state stays Disconnected. False is kept for calls refused beforehand.
        return true;
    }
    Debug::Log("[NetworkClient]: Connecting to " + address + ".");
    state_ = ClientState::ConnectingToMaster;
    // Leftovers of an earlier connection must not reach the new server or be handled as its
    // answers.
    incoming_.clear();
    outgoing_.clear();
    // Send and stream ticks are due from this moment, and the silence that leads to a ping is
    // counted from here.
    nextSend_ = nextStream_ = lastSent_ = Time::unscaledTime;
    return true;
}

void NetClient::Disconnect() {
    if (state_ == ClientState::Disconnected) return;
    if (transport_) {
        // Messages still waiting for the next send tick, such as a last call, go out before the
        // connection closes.
        Flush();
        transport_->Close();
        transport_.reset();
    }
    incoming_.clear();
    outgoing_.clear();
    offline_ = false;
    // The room is gone before the callback runs, so targets see the disconnected state and may
    // connect again from inside it.
    LeaveRoomState();
    state_ = ClientState::Disconnected;
    Raise([](NetworkCallbacks& t) { t.OnDisconnected(DisconnectCause::DisconnectByClientLogic); });
}

// Ends the session after the transport reported a disconnect. Receive took the event out of
// incoming_ beforehand, so clearing the queue here is harmless, and the missing transport ends its
// loop.
void NetClient::Drop(DisconnectCause cause, Refusal refusal) {
    if (transport_) transport_->Close();
    transport_.reset();
    incoming_.clear();
    outgoing_.clear();
    LeaveRoomState();
    state_ = ClientState::Disconnected;
    const std::string line = std::string("[NetworkClient]: Disconnected: ") + std::string(CauseName(cause)) +
                             (refusal == Refusal::None ? "" : " (" + std::string(RefusalText(refusal)) + ")") + ".";
    if (cause == DisconnectCause::None) Debug::Log(line);
    else Debug::LogWarning(line);
    Raise([cause](NetworkCallbacks& t) { t.OnDisconnected(cause); });
}

bool NetClient::JoinLobby() {
    if (state_ != ClientState::ConnectedToMaster) {
        Debug::LogError(std::string("JoinLobby() failed. Client is ") + StateName(state_) +
                        " but must be on the master server.");
        return false;
    }
    if (offline_) {
        state_ = ClientState::JoinedLobby;
        Raise([](NetworkCallbacks& t) { t.OnJoinedLobby(); });
        return true;
    }
    // The state changes when the server's LobbyJoined arrives, not here.
    Queue(client::JoinLobby{});
    return true;
}

bool NetClient::CreateRoom(std::string_view roomName, const RoomOptions& options) {
    if (!CanMatchmake("CreateRoom")) return false;
    if (offline_) {
        EnterOfflineRoom(roomName.empty() ? "offline room" : roomName, options, true);
        return true;
    }
    client::CreateRoom m;
    m.name = std::string(roomName);
    m.settings = {options.MaxPlayers, options.IsVisible, options.IsOpen, options.PublishUserId,
                  options.CustomRoomProperties, options.CustomRoomPropertiesForLobby};
    // Remembered so that a refused request returns the client to the master or the lobby, wherever
    // it came from.
    stateBeforeJoin_ = state_;
    state_ = ClientState::Joining;
    Queue(m);
    return true;
}

bool NetClient::JoinRoom(std::string_view roomName, std::string_view pin) {
    if (!CanMatchmake("JoinRoom")) return false;
    if (roomName.empty()) {
        Debug::LogError("JoinRoom failed. A roomname is required. If you don't know one, how will you join?");
        return false;
    }
    if (offline_) {
        // Offline any name is accepted, the pin is ignored and the room gets default options.
        EnterOfflineRoom(roomName, RoomOptions{}, false);
        return true;
    }
    stateBeforeJoin_ = state_;
    state_ = ClientState::Joining;
    Queue(client::JoinRoom{std::string(roomName), std::string(pin)});
    return true;
}

bool NetClient::LeaveRoom() {
    if (!InRoom()) {
        Debug::LogWarning("LeaveRoom() failed. Not in a room.");
        return false;
    }
    if (!offline_) {
        Queue(client::LeaveRoom{});
        // Must come before LeaveRoomState, which clears objects_ and with it the knowledge of what
        // to destroy. Owner 0 selects the objects of all owners.
        DestroyObjects(0);
    }
    // The client leaves without waiting for an answer. Messages of the old room that still arrive
    // are turned away by the InRoom() tests in their handlers.
    LeaveRoomState();
    state_ = ClientState::ConnectedToMaster;
    Raise([](NetworkCallbacks& t) { t.OnLeftRoom(); });
    Raise([](NetworkCallbacks& t) { t.OnConnectedToMaster(); });
    return true;
}

void NetClient::EnterOfflineRoom(std::string_view name, const RoomOptions& options, bool created) {
    // The local player is completed first because the room's table receives a copy of it below.
    local_.ActorNumber = kOfflineActor;
    local_.IsMasterClient = true;
    NetworkRoom room;
    room.Name = std::string(name);
    room.Options = options;
    room.CustomProperties = options.CustomRoomProperties;
    room.Players[kOfflineActor] = local_;
    room_ = std::move(room);
    state_ = ClientState::Joined;
    if (created) Raise([](NetworkCallbacks& t) { t.OnCreatedRoom(); });
    Raise([](NetworkCallbacks& t) { t.OnJoinedRoom(); });
}

// Forgets the room and the tracked objects but destroys none of them; a caller that wants them
// gone runs DestroyObjects first.
void NetClient::LeaveRoomState() {
    room_.reset();
    local_.ActorNumber = -1;
    local_.IsMasterClient = false;
    objects_.clear();
}

const NetworkPlayer* NetClient::Player(int actorNumber) const {
    if (!room_) return nullptr;
    auto it = room_->Players.find(actorNumber);
    return it == room_->Players.end() ? nullptr : &it->second;
}

void NetClient::SetLocalNickName(std::string nickName) {
    local_.NickName = std::move(nickName);
    // Updates the room's copy of the local player as well. Nothing is sent: the server gets the
    // name with the Hello message when a connection opens.
    if (room_) room_->Players[local_.ActorNumber].NickName = local_.NickName;
}

bool NetClient::SetRoomProperties(const PropertyTable& changed, const PropertyTable& expected,
                                  const std::vector<std::string>& expectedAbsent) {
    if (!InRoom() || changed.empty()) return false;
    if (offline_) {
        // Offline the change applies at once and the expected values are not compared.
        for (const auto& [key, value] : changed) room_->CustomProperties[key] = value;
        Raise([&](NetworkCallbacks& t) { t.OnRoomPropertiesUpdate(changed); });
        return true;
    }
    // Actor 0 addresses the room. The local table stays as it is until the server answers with
    // PropertiesChanged or PropertiesRefused.
    Queue(client::SetProperties{0, changed, expected, expectedAbsent});
    return true;
}

bool NetClient::SetLocalPlayerProperties(const PropertyTable& changed, const PropertyTable& expected) {
    if (InRoom() && !offline_) {
        if (changed.empty()) return false;
        Queue(client::SetProperties{local_.ActorNumber, changed, expected, {}});
        return true;
    }
    // Outside a room the values are just stored on the local player, without a callback; an
    // offline room later copies them with the player.
    for (const auto& [key, value] : changed) local_.CustomProperties[key] = value;
    if (!InRoom()) return true;
    room_->Players[local_.ActorNumber].CustomProperties = local_.CustomProperties;
    const NetworkPlayer player = local_;
    Raise([&](NetworkCallbacks& t) { t.OnPlayerPropertiesUpdate(player, changed); });
    return true;
}

// Clones a prefab and prepares its views before it wakes. Null viewIds means a local creation that
// draws new ids; otherwise the ids came from another client and are assigned in view order. The
// ids used are appended to assigned, and null is returned on failure.
GameObject* NetClient::CreateCopy(std::string_view path, const Vector3& position, const Quaternion& rotation, int owner,
                                  const std::vector<int>* viewIds, const NetData& data, std::vector<int>& assigned) {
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
    // Cloning an inactive original gives an inactive copy, so nothing in it wakes yet. The
    // original's own state is restored straight after.
    original->SetActive(false);
    GameObject* copy = Object::Instantiate(original, position, rotation);
    original->SetActive(wasActive);
    const std::vector<NetworkView*> views = copy->GetComponentsInChildren<NetworkView>(true);
    // Ids are matched to views by position, so a different count means the two templates differ.
    if (viewIds && viewIds->size() != views.size()) {
        Debug::LogError("[NetworkClient]: " + std::string(path) + " from actor " + std::to_string(owner) +
                        " names another number of views than the template has; not created.");
        Object::DestroyImmediate(copy);
        return nullptr;
    }
    for (std::size_t i = 0; i < views.size(); ++i) {
        NetworkView* view = views[i];
        if (viewIds) {
            view->ViewID = (*viewIds)[i];
        } else {
            // With K for kViewsPerActor, owner 2 and lastViewId_ 0 give 2K + 1. The added part
            // runs from 1 to K - 1 and then wraps to 1, so dividing an id by K gives the owner
            // back, which receivers check. Ids still in use are skipped.
            do view->ViewID = owner * kViewsPerActor + (lastViewId_++ % (kViewsPerActor - 1)) + 1;
            while (!offline_ && FindView(view->ViewID));
        }
        view->OwnerActorNr = owner;
        view->InstantiationData = data;
        view->Bind(this);
        assigned.push_back(view->ViewID);
    }
    copy->set_name(original->name() + "(Clone)");
    copy->SetActive(wasActive);
    // Tracked objects can be found by view id, streamed and destroyed with their owner. Offline
    // none of that is needed, so objects stay out of the list.
    if (!offline_) objects_.push_back({copy, owner, assigned});
    return copy;
}

GameObject* NetClient::Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation, int group,
                                   const NetData& data) {
    if (!InRoom()) {
        Debug::LogError("Failed to Instantiate prefab: " + std::string(path) +
                        ". Client should be in a room. Current state: " + StateName(state_));
        return nullptr;
    }
    std::vector<int> ids;
    GameObject* copy = CreateCopy(path, position, rotation, local_.ActorNumber, nullptr, data, ids);
    if (copy && !offline_) {
        // The local copy exists at once; the message carries its ids so that other clients give
        // their views the same ones.
        Queue(client::Instantiate{std::string(path), std::vector<std::int32_t>(ids.begin(), ids.end()), position, rotation,
                                  static_cast<std::uint8_t>(group), data});
    }
    return copy;
}

void NetClient::AddCallbackTarget(NetworkCallbacks* target) {
    if (target && std::find(targets_.begin(), targets_.end(), target) == targets_.end()) targets_.push_back(target);
}

void NetClient::RemoveCallbackTarget(NetworkCallbacks* target) { std::erase(targets_, target); }

NetworkView* NetClient::FindView(int viewId) const {
    for (const NetObject& object : objects_) {
        GameObject* root = object.root.get();
        // The recorded ids are checked first, so the hierarchy is searched just for the object
        // that lists the id. A root destroyed elsewhere is null and skipped.
        if (!root || std::find(object.viewIds.begin(), object.viewIds.end(), viewId) == object.viewIds.end()) continue;
        for (NetworkView* view : root->GetComponentsInChildren<NetworkView>(true))
            if (view->ViewID == viewId) return view;
    }
    // Ids from 1 to kViewsPerActor - 1 with owner 0 belong to views that came with the scene, not
    // from CreateCopy, so the scene itself is searched.
    if (viewId > 0 && viewId < kViewsPerActor)
        for (NetworkView* view : Object::FindObjectsOfType<NetworkView>(true))
            if (view->ViewID == viewId && view->OwnerActorNr == 0) return view;
    return nullptr;
}

NetworkMessageInfo NetClient::InfoFrom(int sender, NetworkView* view) const {
    NetworkMessageInfo info;
    if (const NetworkPlayer* player = Player(sender)) info.Sender = *player;
    else info.Sender.ActorNumber = sender;
    info.View = view;
    info.ReceivedAt = Time::unscaledTime;
    return info;
}

void NetClient::Call(NetworkView& view, std::string_view method, RpcTarget target, const NetData& args) {
    if (offline_ || !InRoom()) {
        // Connected but outside a room is an error. Offline or without a connection the method
        // runs locally, whatever the target.
        if (!offline_ && IsConnected()) {
            Debug::LogError("RPC \"" + std::string(method) + "\" can only be sent in a room.");
            return;
        }
        view.Deliver(method, args, InfoFrom(local_.ActorNumber, &view));
        return;
    }
    if (view.ViewID <= 0) {
        Debug::LogError("RPC \"" + std::string(method) + "\" on a view without an id.");
        return;
    }
    Queue(client::Call{view.ViewID, std::string(method), target, args});
    // For these targets the caller's own view runs the method immediately, without a round trip to
    // the server.
    if (target == RpcTarget::All || target == RpcTarget::AllBuffered)
        view.Deliver(method, args, InfoFrom(local_.ActorNumber, &view));
}

void NetClient::Queue(const ClientMessage& message, bool reliable) {
    // Encoded right away, so later changes to the arguments do not affect what is sent.
    outgoing_.emplace_back(Encode(message), reliable);
}

void NetClient::Flush() {
    if (!transport_) return;
    for (const auto& [bytes, reliable] : outgoing_) transport_->Send(bytes, reliable);
    // An empty flush does not count as traffic, otherwise the ping would not become due.
    if (!outgoing_.empty()) lastSent_ = Time::unscaledTime;
    outgoing_.clear();
}

// Polls even while the queue is stopped: the connection stays serviced and messages collect in
// incoming_ until dispatching resumes. The loop conditions are read again per item because a
// handler can stop the queue or end the connection.
void NetClient::Receive() {
    Pump();
    while (queueRunning_ && !incoming_.empty() && transport_) {
        // Moved out before dispatch, since a handler may clear incoming_ while the item is in use.
        Incoming item = std::move(incoming_.front());
        incoming_.pop_front();
        Dispatch(item);
    }
}

void NetClient::Send() {
    if (!transport_) return;
    const float now = Time::unscaledTime;
    // Streams are queued before the flush below, so fresh state can leave in the same frame.
    if (InRoom() && Due(nextStream_, settings.SerializationRate, now)) StreamOwnedViews();
    // Keeps a quiet connection alive: with the last send at 10.0, a ping is queued from 12.0 on,
    // unless other messages are waiting.
    if (IsConnected() && outgoing_.empty() && now - lastSent_ >= kPingAfterSeconds) Queue(client::Ping{});
    if (Due(nextSend_, settings.SendRate, now)) Flush();
    // Polling again lets the transport push out what Flush handed over. What arrives now waits for
    // the next Receive.
    Pump();
}

void NetClient::Pump() {
    if (!transport_) return;
    std::vector<TransportEvent> events;
    transport_->Poll(events);
    for (TransportEvent& event : events) {
        if (event.kind != TransportEvent::Kind::Received) {
            // Connection events share the queue with parsed messages, so a disconnect is handled
            // after the messages that came before it.
            incoming_.emplace_back(std::move(event));
            continue;
        }
        std::optional<ServerMessage> message = ParseServerMessage(event.bytes);
        if (!message) {
            Debug::LogError("[NetworkClient]: Dropped a malformed message from the server (" +
                            std::to_string(event.bytes.size()) + " bytes).");
            // A malformed message is skipped and the connection stays open.
            continue;
        }
        incoming_.emplace_back(std::move(*message));
    }
}

void NetClient::Dispatch(Incoming& item) {
    if (auto* event = std::get_if<TransportEvent>(&item)) {
        if (event->kind == TransportEvent::Kind::Connected) {
            Queue(client::Hello{settings.AppId, gameVersion_, local_.NickName});
            // Sent at once instead of at the next send tick, because the server's Welcome, which
            // completes the connection, answers it.
            Flush();
            return;
        }
        // Received events were turned into messages in Pump, so what remains here is a disconnect.
        return Drop(event->code.cause, event->code.refusal);
    }
    std::visit([this](const auto& m) { Handle(m); }, std::get<ServerMessage>(item));
}

void NetClient::Handle(const server::Welcome& m) {
    // A Welcome in another state is ignored, so the connect callbacks run once per connection.
    if (state_ != ClientState::ConnectingToMaster) return;
    local_.UserId = m.userId;
    state_ = ClientState::ConnectedToMaster;
    Raise([](NetworkCallbacks& t) { t.OnConnected(); });
    Raise([](NetworkCallbacks& t) { t.OnConnectedToMaster(); });
}

void NetClient::Handle(const server::LobbyJoined&) {
    if (state_ != ClientState::ConnectedToMaster) return;
    state_ = ClientState::JoinedLobby;
    Raise([](NetworkCallbacks& t) { t.OnJoinedLobby(); });
}

void NetClient::Handle(const server::RoomList& m) {
    // Lists that arrive after the client has left the lobby, for instance while joining, are
    // dropped.
    if (state_ != ClientState::JoinedLobby) return;
    std::vector<RoomInfo> rooms;
    for (const RoomRecord& r : m.rooms) rooms.push_back(FromRecord(r));
    Raise([&](NetworkCallbacks& t) { t.OnRoomListUpdate(rooms); });
}

void NetClient::Handle(const server::RoomJoined& m) {
    if (state_ != ClientState::Joining) return;
    NetworkRoom room;
    room.Name = m.name;
    room.Options = {m.settings.maxPlayers, m.settings.isVisible, m.settings.isOpen, m.settings.publishUserId,
                    m.settings.properties, m.settings.lobbyKeys};
    room.CustomProperties = m.settings.properties;
    for (const PlayerRecord& r : m.players) room.Players[r.actor] = FromRecord(r, m.localActor);
    local_.ActorNumber = m.localActor;
    // Properties from an earlier room do not carry over online; the room starts with what the
    // server sent.
    local_.CustomProperties.clear();
    // The player's own id comes from Welcome, whatever the room's record holds for it.
    room.Players[m.localActor].UserId = local_.UserId;
    room_ = std::move(room);
    state_ = ClientState::Joined;
    // Needs room_ and the local actor number in place, and must precede the callbacks so that they
    // see the right master.
    UpdateMaster();
    if (m.created) Raise([](NetworkCallbacks& t) { t.OnCreatedRoom(); });
    Raise([](NetworkCallbacks& t) { t.OnJoinedRoom(); });
}

void NetClient::Handle(const server::OperationFailed& m) {
    if (state_ != ClientState::Joining) return;
    // Back to the master or the lobby before the callback, which may therefore try another room
    // directly.
    state_ = stateBeforeJoin_;
    if (m.operation == Operation::CreateRoom)
        Raise([&](NetworkCallbacks& t) { t.OnCreateRoomFailed(m.code, m.message); });
    else Raise([&](NetworkCallbacks& t) { t.OnJoinRoomFailed(m.code, m.message); });
}

void NetClient::Handle(const server::PlayerEntered& m) {
    // A repeated entry for a known actor would overwrite its record, so it is ignored.
    if (!InRoom() || room_->Players.count(m.player.actor)) return;
    const NetworkPlayer player = room_->Players[m.player.actor] = FromRecord(m.player, local_.ActorNumber);
    UpdateMaster();
    Raise([&](NetworkCallbacks& t) { t.OnPlayerEnteredRoom(player); });
}

void NetClient::Handle(const server::PlayerLeft& m) {
    if (!InRoom()) return;
    auto it = room_->Players.find(m.actor);
    if (it == room_->Players.end() || m.actor == local_.ActorNumber) return;
    // Copied before the erase, which invalidates the iterator; the callbacks still get the
    // departed player and the old master flag.
    const NetworkPlayer player = it->second;
    const bool wasMaster = player.IsMasterClient;
    room_->Players.erase(it);
    // The player's objects are marked for destruction before the callbacks run.
    DestroyObjects(m.actor);
    UpdateMaster();
    Raise([&](NetworkCallbacks& t) { t.OnPlayerLeftRoom(player); });
    if (wasMaster && !room_->Players.empty()) {
        const NetworkPlayer master = room_->Players.begin()->second;
        Raise([&](NetworkCallbacks& t) { t.OnMasterClientSwitched(master); });
    }
}

// The master is the first player in the room's table, worked out locally without a server message.
// With players 1, 2 and 3 in that order it is 1, and 2 once 1 has left. The -1 for an empty table
// keeps the flag off.
void NetClient::UpdateMaster() {
    const int master = room_->Players.empty() ? -1 : room_->Players.begin()->first;
    for (auto& [actor, player] : room_->Players) player.IsMasterClient = actor == master;
    local_.IsMasterClient = local_.ActorNumber == master;
}

void NetClient::Handle(const server::PropertiesChanged& m) {
    if (!InRoom()) return;
    if (m.actor == 0) {
        // Merges by key: properties that the message does not name keep their values.
        for (const auto& [key, value] : m.changed) room_->CustomProperties[key] = value;
        Raise([&](NetworkCallbacks& t) { t.OnRoomPropertiesUpdate(m.changed); });
        return;
    }
    auto it = room_->Players.find(m.actor);
    if (it == room_->Players.end()) return;
    for (const auto& [key, value] : m.changed) it->second.CustomProperties[key] = value;
    // local_ is a separate copy of the player's entry and has to follow it.
    if (m.actor == local_.ActorNumber) local_.CustomProperties = it->second.CustomProperties;
    const NetworkPlayer player = it->second;
    Raise([&](NetworkCallbacks& t) { t.OnPlayerPropertiesUpdate(player, m.changed); });
}

void NetClient::Handle(const server::PropertiesRefused& m) {
    if (!InRoom()) return;
    PropertyTable* table = nullptr;
    if (m.actor == 0) table = &room_->CustomProperties;
    else if (auto it = room_->Players.find(m.actor); it != room_->Players.end()) table = &it->second.CustomProperties;
    if (!table) return;
    // The refusal carries the current values, so the local table matches the server again before
    // the callback runs.
    for (const auto& [key, value] : m.current) (*table)[key] = value;
    if (m.actor == local_.ActorNumber) local_.CustomProperties = *table;
    Raise([&](NetworkCallbacks& t) { t.OnPropertiesChangeFailed(m.actor, m.current); });
}

void NetClient::Handle(const server::Instantiated& m) {
    // The sender's own copy was made in Instantiate, and a sender no longer in the room would
    // leave objects that nobody cleans up.
    if (!InRoom() || !Player(m.sender) || m.sender == local_.ActorNumber) return;
    const std::vector<int> ids(m.viewIds.begin(), m.viewIds.end());
    for (int id : ids)
        if (id / kViewsPerActor != m.sender || FindView(id)) {
            Debug::LogError("[NetworkClient]: Dropped an instantiation of " + m.path + " with a view id that is not " +
                            std::to_string(m.sender) + "'s.");
            return;
        }
    std::vector<int> assigned;
    CreateCopy(m.path, m.position, m.rotation, m.sender, &ids, m.data, assigned);
}

void NetClient::Handle(const server::Called& m) {
    if (!InRoom()) return;
    NetworkView* view = FindView(m.viewId);
    if (!view) {
        Debug::LogWarning("[NetworkClient]: Received RPC \"" + m.method + "\" for view " + std::to_string(m.viewId) +
                          " that does not exist here.");
        return;
    }
    view->Deliver(m.method, m.args, InfoFrom(m.sender, view));
}

void NetClient::Handle(const server::Streamed& m) {
    if (!InRoom()) return;
    NetworkView* view = FindView(m.viewId);
    if (!view) return;  // not created here yet, or already gone
    // A scene view has owner 0 and is streamed by the master, the first player in the table.
    // Values from another sender are ignored, so just one client drives a view.
    const int owner = view->OwnerActorNr == 0 ? room_->Players.begin()->first : view->OwnerActorNr;
    if (owner != m.sender) return;
    NetworkStream stream(m.values);
    const NetworkMessageInfo info = InfoFrom(m.sender, view);
    // The observed components share one stream and read in list order, so that order must match
    // the sender's.
    for (const Ref<Component>& observed : view->ObservedComponents)
        if (auto* target = dynamic_cast<NetworkObservable*>(observed.get())) target->OnNetworkSerializeView(stream, info);
}

void NetClient::Handle(const server::StreamBatch& m) {
    // Handled one by one, so a view missing here costs its own entry and not the rest of the
    // batch.
    for (const server::Streamed& streamed : m.streams) Handle(streamed);
}

void NetClient::StreamOwnedViews() {
    auto send = [this](NetworkView* view) {
        if (!view || view->ObservedComponents.empty() || !view->isActiveAndEnabled()) return;
        NetworkStream stream;
        const NetworkMessageInfo info = InfoFrom(local_.ActorNumber, view);
        for (const Ref<Component>& observed : view->ObservedComponents)
            if (auto* source = dynamic_cast<NetworkObservable*>(observed.get())) source->OnNetworkSerializeView(stream, info);
        // Sent unreliably because a later tick replaces lost values. If no component wrote
        // anything, no message is queued.
        if (stream.Count() > 0) Queue(client::Stream{view->ViewID, stream.values()}, false);
    };
    for (const NetObject& object : objects_) {
        if (object.owner != local_.ActorNumber || !object.root) continue;
        for (NetworkView* view : object.root->GetComponentsInChildren<NetworkView>(true)) send(view);
    }
    // Views placed in the scene have no owning player, so the master streams them for the room.
    if (IsMasterClient())
        for (NetworkView* view : Object::FindObjectsOfType<NetworkView>())
            if (view->OwnerActorNr == 0 && view->ViewID > 0 && view->ViewID < kViewsPerActor) send(view);
}

void NetClient::DestroyObjects(int owner) {
    for (NetObject& object : objects_)
        if ((owner == 0 || object.owner == owner) && object.root) Object::Destroy(object.root.get());
    // Records go after the roots are marked, including those whose root was already destroyed.
    std::erase_if(objects_, [&](const NetObject& object) { return owner == 0 || object.owner == owner; });
}

}  // namespace engine
