/*
 * Runs the lobby and rooms without touching the network: the transport reports connects, messages
 * and disconnects together with the time, and answers leave through ServerOutput. OnReceive
 * meters, parses and dispatches each message to a Handle overload, which changes the room's state
 * and relays the result. A client must send Hello first, and is then in the lobby, in one room or
 * in neither. Streams are only collected per room, so the caller has to run FlushStreams
 * regularly, and Tick for the timeouts. The methods share scratch_ and current_ without a lock, so
 * calls must not overlap.
 */
#include "platform/net/server/RoomServer.h"

#include <algorithm>

#include "platform/net/server/RoundStreams.h"
#include "platform/net/wire/WireLimits.h"

namespace engine::roomd {

using namespace wire;

namespace {
constexpr std::string_view kPinKey = "PN";
constexpr std::string_view kPrivateKey = "P";
// A batch of streams fits one datagram at the usual path MTU; a fuller one goes out at once.
constexpr std::size_t kStreamBatchBytes = 1200;
}  // namespace

// One connection, greeted or not. Enter sets room and actor together and LeaveRoom clears them
// together, so a null room goes with actor 0.
struct RoomServer::Peer {
    PeerId id = 0;
    std::string address;
    bool greeted = false;
    double connectedAt = 0;
    double lastHeard = 0;
    // Message allowance: refilled by elapsed time in OnReceive, and one is spent per message.
    double tokens = 0;
    double lastRefill = 0;
    std::string userId;
    std::string nickName;
    bool inLobby = false;
    Room* room = nullptr;
    std::int32_t actor = 0;
};

// Lives only as long as it has players: LeaveRoom erases it when the last one goes. Peers point at
// it and it points back at them, so both links must be cut before either is destroyed.
struct RoomServer::Room {
    struct Buffered {
        std::int32_t sender = 0;
        std::int32_t viewId = 0;  // 0: an instantiation (removed with its sender)
        std::vector<std::uint8_t> bytes;
    };
    std::string name;
    RoomSettings settings;  // properties without the PIN
    // Kept apart because the properties are sent to everyone who joins, and some of them to the
    // lobby.
    std::string pin;
    // Only counts up, so a number is not given out twice in one room and a newcomer cannot inherit
    // the views or buffered calls of someone who left.
    std::int32_t nextActor = 1;
    std::map<std::int32_t, PeerId> actors;  // present players, lowest actor first
    std::vector<Peer*> members;             // the same players, for relaying without look-ups
    std::map<std::int32_t, PlayerRecord> players;
    // Holds instantiated views only; views of the scene have no entry.
    std::unordered_map<std::int32_t, std::int32_t> viewOwners;
    std::vector<Buffered> buffered;
    // Must equal the summed sizes in buffered: Keep adds before an entry is pushed, and LeaveRoom
    // subtracts as entries go.
    std::size_t bufferedBytes = 0;
    RoundStreams streams;  // relayed since the last flush

    // The lowest actor present is the one who has been here longest. When actor 1 leaves a room of
    // 1, 2 and 4, actor 2 becomes master. 0 means the room is empty.
    std::int32_t master() const { return actors.empty() ? 0 : actors.begin()->first; }
};

RoomServer::RoomServer(ServerConfig config, ServerOutput& output, LogSink log)
    : config_(std::move(config)), output_(output), log_(std::move(log)) {}

RoomServer::~RoomServer() = default;

void RoomServer::Log(const std::string& line) {
    if (log_) log_(line);
}

void RoomServer::OnConnect(PeerId id, std::string_view address, double now) {
    auto peer = std::make_unique<Peer>();
    peer->id = id;
    peer->address = std::string(address);
    peer->connectedAt = peer->lastHeard = peer->lastRefill = now;
    // A new connection starts with a full allowance and may send a whole burst at once.
    peer->tokens = config_.messageBurst;
    peers_[id] = std::move(peer);
    Log("connect " + std::to_string(id) + " from " + std::string(address));
}

void RoomServer::OnDisconnect(PeerId id, double) {
    if (!peers_.count(id)) return;  // already kicked
    Log("disconnect " + std::to_string(id));
    Forget(id);
}

void RoomServer::Forget(PeerId id) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    // Must come before the erase below: the room's members hold the address of this Peer, which
    // the erase destroys.
    LeaveRoom(*it->second);
    std::erase(lobby_, id);
    peers_.erase(it);
}

// Destroys peer through Forget, so a caller must return at once and not touch it again; the
// handlers do this with "return Kick(...)".
void RoomServer::Kick(Peer& peer, DisconnectCause cause, Refusal refusal) {
    const PeerId id = peer.id;
    Log("kick " + std::to_string(id) + ": " + std::string(CauseName(cause)) + " (" + std::string(RefusalText(refusal)) +
        ")");
    output_.Kick(id, {cause, refusal});
    Forget(id);
}

void RoomServer::Tick(double now) {
    // Collected first and kicked afterwards, since Kick erases from peers_ and would invalidate
    // the loop over it.
    std::vector<std::pair<PeerId, bool>> late;
    for (const auto& [id, peer] : peers_) {
        // Before Hello the time runs from the connect, afterwards from the last message, so a
        // quiet client has to ping to stay.
        if (!peer->greeted && now - peer->connectedAt > config_.connectTimeoutSeconds) late.emplace_back(id, false);
        else if (peer->greeted && now - peer->lastHeard > config_.idleTimeoutSeconds) late.emplace_back(id, true);
    }
    for (const auto& [id, idle] : late) {
        auto it = peers_.find(id);
        if (it == peers_.end()) continue;
        if (idle) Kick(*it->second, DisconnectCause::ServerTimeout, Refusal::IdleTimeout);
        else Kick(*it->second, DisconnectCause::DisconnectByServerLogic, Refusal::ConnectTimeout);
    }
}

void RoomServer::OnReceive(PeerId id, std::span<const std::uint8_t> bytes, double now) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    Peer& peer = *it->second;
    peer.lastHeard = now;
    // At 50 messages a second and a burst of 100, a peer with 10 tokens that was silent for 0.5 s
    // now has 35. The minimum keeps a long silence from saving up more than 100.
    peer.tokens = std::min(config_.messageBurst, peer.tokens + (now - peer.lastRefill) * config_.messagesPerSecond);
    peer.lastRefill = now;
    if (peer.tokens < 1.0) return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::RateLimit);
    peer.tokens -= 1.0;
    // Checked before parsing, so an oversized message costs no parsing work. Exactly the limit is
    // still accepted.
    if (bytes.size() > config_.maxMessageBytes)
        return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::Oversize);
    std::optional<ClientMessage> message = ParseClientMessage(bytes);
    if (!message) return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::Malformed);
    const bool hello = std::holds_alternative<client::Hello>(*message);
    // Equal in both wrong cases: a second Hello from a greeted peer, and any other message before
    // Hello.
    if (hello == peer.greeted) return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::Malformed);
    // The Stream handler relays the message exactly as it came in. This is only a view of the
    // caller's buffer, valid until OnReceive returns.
    current_ = bytes;
    // The handler may kick, which destroys peer, so nothing may use it after this line.
    std::visit([&](auto& m) { Handle(peer, m); }, *message);
}

void RoomServer::SendTo(const Peer& peer, const ServerMessage& message) {
    const std::vector<std::uint8_t> bytes = Encode(message);
    output_.Send(std::span(&peer.id, 1), bytes, true);
}

// Encodes once and sends the same bytes to everyone present except exceptActor. Actor numbers
// start at 1, so 0 leaves nobody out.
void RoomServer::SendToRoom(const Room& room, const ServerMessage& message, std::int32_t exceptActor, bool reliable) {
    scratch_.clear();
    for (const auto& [actor, id] : room.actors)
        if (actor != exceptActor) scratch_.push_back(id);
    if (scratch_.empty()) return;
    const std::vector<std::uint8_t> bytes = Encode(message);
    output_.Send(scratch_, bytes, reliable);
}

RoomRecord RoomServer::Record(const Room& room, bool removed) const {
    RoomRecord r;
    r.name = room.name;
    r.playerCount = static_cast<std::int32_t>(room.actors.size());
    r.maxPlayers = room.settings.maxPlayers;
    r.isVisible = room.settings.isVisible;
    r.isOpen = room.settings.isOpen;
    r.removed = removed;
    // The lobby sees only the properties the room named in lobbyKeys; a named key that is not set
    // is skipped.
    for (const std::string& key : room.settings.lobbyKeys) {
        auto it = room.settings.properties.find(key);
        if (it != room.settings.properties.end()) r.properties.emplace(key, it->second);
    }
    return r;
}

void RoomServer::PublishToLobby(const Room& room, bool removed) {
    if (lobby_.empty() || !room.settings.isVisible) return;
    const std::vector<std::uint8_t> bytes = Encode(ServerMessage(server::RoomList{{Record(room, removed)}}));
    output_.Send(lobby_, bytes, true);
}

// Unlike Kick, this leaves the peer connected and its state unchanged, so it may try again.
void RoomServer::Fail(Peer& peer, Operation op, std::int16_t code, std::string message) {
    Log("refuse " + std::to_string(peer.id) + ": " + message);
    SendTo(peer, server::OperationFailed{op, code, std::move(message)});
}

void RoomServer::Handle(Peer& peer, client::Hello& m) {
    if (m.appId != config_.appId) return Kick(peer, DisconnectCause::InvalidAuthentication, Refusal::WrongAppId);
    if (m.gameVersion != config_.gameVersion)
        return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::WrongVersion);
    // This peer is not greeted yet and does not count itself. With maxClients 100, the hundredth
    // client finds 99 and gets in; the next finds 100 and is refused.
    const auto greeted = std::count_if(peers_.begin(), peers_.end(), [](const auto& p) { return p.second->greeted; });
    if (greeted >= config_.maxClients) return Kick(peer, DisconnectCause::MaxCcuReached, Refusal::ServerFull);
    peer.greeted = true;
    peer.nickName = m.nickName;
    peer.userId = "u" + std::to_string(nextUser_++);
    Log("hello " + std::to_string(peer.id) + " user " + peer.userId);
    SendTo(peer, server::Welcome{peer.userId});
}

// Nothing is left to do: OnReceive has already renewed lastHeard, which is what holds off the idle
// timeout.
void RoomServer::Handle(Peer&, client::Ping&) {}

void RoomServer::Handle(Peer& peer, client::JoinLobby&) {
    if (peer.room) return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::Malformed);
    // A repeated request must not add a second entry, or each later update would be sent twice;
    // the full list is still sent again.
    if (!peer.inLobby) {
        peer.inLobby = true;
        lobby_.push_back(peer.id);
    }
    SendTo(peer, server::LobbyJoined{});
    server::RoomList list;
    for (const auto& [name, room] : rooms_)
        if (room->settings.isVisible) list.rooms.push_back(Record(*room, false));
    SendTo(peer, list);
}

void RoomServer::Handle(Peer& peer, client::CreateRoom& m) {
    if (peer.room) return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::Malformed);
    if (static_cast<int>(rooms_.size()) >= config_.maxRooms)
        return Fail(peer, Operation::CreateRoom, ErrorCode::ServerFull, "The server holds no more rooms.");
    // An unnamed room gets the next free number. The loop steps over names that clients have
    // already chosen themselves, such as room-3.
    if (m.name.empty()) {
        do m.name = "room-" + std::to_string(nextRoomName_++);
        while (rooms_.count(m.name));
    }
    if (rooms_.count(m.name))
        return Fail(peer, Operation::CreateRoom, ErrorCode::GameIdAlreadyExists, "A game with the specified id already exist.");
    auto room = std::make_unique<Room>();
    room->name = m.name;
    room->settings = std::move(m.settings);
    const int limit = config_.maxPlayersPerRoom;
    // With a limit of 16, a request for 0 or 20 becomes 16 and a request for 8 stays 8. The cap of
    // 255 is what the one-byte field can hold.
    if (room->settings.maxPlayers == 0 || room->settings.maxPlayers > limit)
        room->settings.maxPlayers = static_cast<std::uint8_t>(std::min(limit, 255));
    // Taken out before Enter sends the settings to anyone. A value that is not a string is removed
    // as well and leaves the PIN empty.
    auto pin = room->settings.properties.find(kPinKey);
    if (pin != room->settings.properties.end()) {
        if (const auto* text = std::get_if<std::string>(&pin->second)) room->pin = *text;
        room->settings.properties.erase(pin);
    }
    // The map takes over the pointer but the Room itself does not move, so ref stays valid after
    // the emplace.
    Room& ref = *room;
    rooms_.emplace(ref.name, std::move(room));
    Log("room " + ref.name + " created by " + std::to_string(peer.id));
    Enter(peer, ref, true);
}

void RoomServer::Handle(Peer& peer, client::JoinRoom& m) {
    if (peer.room) return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::Malformed);
    auto it = rooms_.find(m.name);
    if (it == rooms_.end()) return Fail(peer, Operation::JoinRoom, ErrorCode::GameDoesNotExist, "Game does not exist");
    Room& room = *it->second;
    if (!room.settings.isOpen) return Fail(peer, Operation::JoinRoom, ErrorCode::GameClosed, "Game closed");
    if (static_cast<int>(room.actors.size()) >= room.settings.maxPlayers)
        return Fail(peer, Operation::JoinRoom, ErrorCode::GameFull, "Game full");
    auto isPrivate = room.settings.properties.find(kPrivateKey);
    // The get_if guards the std::get after it, which would throw if the client had stored another
    // type under this key.
    const bool locked = isPrivate != room.settings.properties.end() && std::get_if<bool>(&isPrivate->second) &&
                        std::get<bool>(isPrivate->second);
    if (locked && m.pin != room.pin) return Fail(peer, Operation::JoinRoom, ErrorCode::WrongPin, "Wrong PIN");
    Enter(peer, room, false);
}

// The newcomer first gets the room's state, then the buffered events in the order they happened,
// so an object is created before the calls on it arrive. Only then do the others hear of the new
// player. The room must be able to take the player: the callers have checked that.
void RoomServer::Enter(Peer& peer, Room& room, bool created) {
    if (peer.inLobby) {
        peer.inLobby = false;
        std::erase(lobby_, peer.id);
    }
    FlushStreams(room);  // a newcomer gets no streams of the round before it came
    peer.room = &room;
    peer.actor = room.nextActor++;
    PlayerRecord record;
    record.actor = peer.actor;
    record.nickName = peer.nickName;
    record.userId = peer.userId;
    room.actors[peer.actor] = peer.id;
    room.members.push_back(&peer);
    room.players[peer.actor] = record;
    Log("enter " + std::to_string(peer.id) + " room " + room.name + " actor " + std::to_string(peer.actor));

    server::RoomJoined joined;
    joined.name = room.name;
    joined.created = created;
    joined.localActor = peer.actor;
    joined.settings = room.settings;
    for (const auto& [actor, player] : room.players) {
        // Works on a copy, so blanking a user id hides it from the newcomer but leaves the room's
        // own record whole. A player is always shown its own id.
        PlayerRecord shown = player;
        if (!room.settings.publishUserId && actor != peer.actor) shown.userId.clear();
        joined.players.push_back(std::move(shown));
    }
    SendTo(peer, joined);
    for (const Room::Buffered& event : room.buffered) output_.Send(std::span(&peer.id, 1), event.bytes, true);
    if (!room.settings.publishUserId) record.userId.clear();
    SendToRoom(room, server::PlayerEntered{record}, peer.actor, true);
    PublishToLobby(room, false);
}

void RoomServer::Handle(Peer& peer, client::LeaveRoom&) {
    if (!peer.room) return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::Malformed);
    LeaveRoom(peer);
}

void RoomServer::LeaveRoom(Peer& peer) {
    Room* room = peer.room;
    // Forget calls this for every peer, also for those that are in no room.
    if (!room) return;
    const std::int32_t actor = peer.actor;
    peer.room = nullptr;
    peer.actor = 0;
    // Removed from both lists before the flush, so that the flush sends only to those who stay.
    room->actors.erase(actor);
    std::erase(room->members, &peer);
    FlushStreams(*room);  // the leaver's last streams still reach the others
    room->players.erase(actor);
    // The leaver's objects go with it, and so do its buffered calls and every call on them.
    std::erase_if(room->viewOwners, [&](const auto& view) { return view.second == actor; });
    std::erase_if(room->buffered, [&](const Room::Buffered& event) {
        // Integer division gives a view's creator: were kViewsPerActor 1000, view 2003 would be
        // actor 2's. When actor 2 leaves, calls that others made on that view go too, or a later
        // newcomer would get calls for an object it was never sent.
        const bool gone = event.sender == actor || (event.viewId != 0 && event.viewId / kViewsPerActor == actor);
        if (gone) room->bufferedBytes -= event.bytes.size();
        return gone;
    });
    Log("leave " + std::to_string(peer.id) + " room " + room->name + " actor " + std::to_string(actor));
    if (room->actors.empty()) {
        PublishToLobby(*room, true);
        Log("room " + room->name + " closed");
        // The pointer must go before the room does, or the next FlushStreams would follow it into
        // freed memory.
        std::erase(streaming_, room);
        rooms_.erase(room->name);
        return;
    }
    SendToRoom(*room, server::PlayerLeft{actor}, 0, true);
    PublishToLobby(*room, false);
}

// A compare-and-set: the change is made only if every expected value still matches and every
// expectedAbsent key is missing. If two players both expect turn 1 and write turn 2, the first
// succeeds; the second then finds 2, and is refused and told the current value.
void RoomServer::Handle(Peer& peer, client::SetProperties& m) {
    Room* room = peer.room;
    // Actor 0 means the room's own table. Otherwise a player may change only its own properties.
    if (!room || (m.actor != 0 && m.actor != peer.actor))
        return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::Malformed);
    PropertyTable& table = m.actor == 0 ? room->settings.properties : room->players[peer.actor].properties;
    bool holds = true;
    for (const auto& [key, value] : m.expected) {
        auto it = table.find(key);
        holds = holds && it != table.end() && SameValue(it->second, value);
    }
    for (const std::string& key : m.expectedAbsent) holds = holds && !table.count(key);
    if (!holds) {
        server::PropertiesRefused refused{m.actor, {}};
        for (const auto& [key, value] : m.expected)
            if (auto it = table.find(key); it != table.end()) refused.current.emplace(key, it->second);
        return SendTo(peer, refused);
    }
    bool lobbyChange = false;
    if (m.actor == 0) {
        // The PIN is moved aside here as in CreateRoom, before the change is stored and sent to
        // the room.
        if (auto pin = m.changed.find(kPinKey); pin != m.changed.end()) {
            if (const auto* text = std::get_if<std::string>(&pin->second)) room->pin = *text;
            m.changed.erase(pin);
        }
        // Worked out now because m.changed is moved into the broadcast below.
        for (const std::string& key : room->settings.lobbyKeys) lobbyChange = lobbyChange || m.changed.count(key);
    }
    for (const auto& [key, value] : m.changed) table[key] = value;
    if (table.size() > kMaxTableEntries) {
        return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::Oversize);
    }
    // The author gets it too, so everyone in the room sees the changes in the same order, the
    // server's.
    SendToRoom(*room, server::PropertiesChanged{m.actor, peer.actor, std::move(m.changed)}, 0, true);
    if (lobbyChange) PublishToLobby(*room, false);
}

void RoomServer::Handle(Peer& peer, client::Instantiate& m) {
    Room* room = peer.room;
    if (!room) return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::Malformed);
    if (!config_.templates.count(m.path))
        return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::UnregisteredTemplate);
    // Each id must lie in the sender's own block, must not be the block's first number and must be
    // unused. Were kViewsPerActor 1000, actor 2 could claim 2001 to 2999, but not 2000 or 3001.
    for (std::int32_t view : m.viewIds)
        if (view / kViewsPerActor != peer.actor || view % kViewsPerActor == 0 || room->viewOwners.count(view))
            return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::ForeignView);
    server::Instantiated out{peer.actor, std::move(m.path), m.viewIds, m.position, m.rotation, m.group, std::move(m.data)};
    std::vector<std::uint8_t> bytes = Encode(ServerMessage(out));
    // Asked before anything is recorded, so a refusal leaves no owners or buffered entry behind.
    if (!Keep(*room, bytes.size())) return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::BufferFull);
    for (std::int32_t view : m.viewIds) room->viewOwners[view] = peer.actor;
    // Every instantiation is buffered, because players who enter later have to create the object
    // as well.
    room->buffered.push_back({peer.actor, 0, std::move(bytes)});
    scratch_.clear();
    for (const auto& [actor, id] : room->actors)
        if (actor != peer.actor) scratch_.push_back(id);
    // The bytes were moved into the buffer, so they are sent from there.
    if (!scratch_.empty()) output_.Send(scratch_, room->buffered.back().bytes, true);
}

void RoomServer::Handle(Peer& peer, client::Call& m) {
    Room* room = peer.room;
    if (!room) return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::Malformed);
    if (m.viewId >= kViewsPerActor) {
        auto owner = room->viewOwners.find(m.viewId);
        if (owner == room->viewOwners.end()) return;  // its owner has just left: nothing to call
        if (owner->second != peer.actor && config_.ownerOnlyCalls.count(m.method))
            return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::NotOwner);
    }
    // The target answers two separate questions: whether the sender gets an echo, and whether the
    // call is kept for later players. AllBufferedViaServer is both; AllBuffered is only kept, as
    // its sender has already run it.
    const bool viaServer = m.target == CallTarget::AllViaServer || m.target == CallTarget::AllBufferedViaServer;
    const bool buffered = m.target == CallTarget::AllBuffered || m.target == CallTarget::AllBufferedViaServer;
    const ServerMessage out = server::Called{peer.actor, m.viewId, std::move(m.method), std::move(m.args)};
    std::vector<std::uint8_t> bytes = Encode(out);
    if (buffered && !Keep(*room, bytes.size()))
        return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::BufferFull);
    scratch_.clear();
    for (const auto& [actor, id] : room->actors)
        if (viaServer || actor != peer.actor) scratch_.push_back(id);
    if (!scratch_.empty()) output_.Send(scratch_, bytes, true);
    // Comes last because the move empties bytes, which the send above still needs.
    if (buffered) room->buffered.push_back({peer.actor, m.viewId, std::move(bytes)});
}

// Reserves room in the buffer. After true the caller must push an entry of exactly this size, or
// the sum no longer matches. A total equal to the limit still fits.
bool RoomServer::Keep(Room& room, std::size_t bytes) {
    if (room.bufferedBytes + bytes > config_.maxBufferedBytesPerRoom) return false;
    room.bufferedBytes += bytes;
    return true;
}

void RoomServer::Handle(Peer& peer, client::Stream& m) {
    Room* room = peer.room;
    if (!room) return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::Malformed);
    std::int32_t owner = 0;
    if (m.viewId >= kViewsPerActor) {
        auto it = room->viewOwners.find(m.viewId);
        if (it == room->viewOwners.end()) {
            // Streams travel unreliably and can overtake the reliable Instantiate, so an unknown
            // view in the sender's own block is no reason to kick.
            if (m.viewId / kViewsPerActor == peer.actor) return;  // not created yet here: dropped
            return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::NotOwner);
        }
        owner = it->second;
    } else {
        owner = room->master();  // the scene's views stream from the master client
    }
    if (owner != peer.actor) return Kick(peer, DisconnectCause::DisconnectByServerLogic, Refusal::NotOwner);
    RoundStreams& round = room->streams;
    // With 1000 bytes collected and 200 arriving, the sum is 1204, above 1200, so the old batch
    // leaves first and this stream starts a new one. A single large stream still goes into an
    // empty batch.
    if (!round.empty() && round.size() + current_.size() + 4 > kStreamBatchBytes) FlushStreams(*room);
    // Must be tested before Add. A room flushed in mid-round can be listed twice, which does no
    // harm: its second flush finds nothing to send.
    if (round.empty()) streaming_.push_back(room);
    round.Add(peer.actor, current_);
}

void RoomServer::FlushStreams(Room& room) {
    RoundStreams& round = room.streams;
    if (round.empty()) return;  // sent when it filled up, or on a change of members
    // Nobody gets its own streams back. If only actors 1 and 2 of three streamed, 3 gets the full
    // batch, 1 gets what 2 sent and 2 gets what 1 sent. All the silent members share one send;
    // each streaming one needs its own.
    scratch_.clear();
    for (const Peer* to : room.members)
        if (!round.From(to->actor)) scratch_.push_back(to->id);
    if (!scratch_.empty()) output_.Send(scratch_, round.All(), false);
    for (const Peer* to : room.members) {
        if (!round.From(to->actor)) continue;
        // Empty when this member was the only one to stream; then there is nothing to send it.
        if (auto others = round.Without(to->actor); !others.empty()) output_.Send(std::span(&to->id, 1), others, false);
    }
    round.Clear();
}

// Ends the round for the rooms that had streams; the others are not visited. Flushing one room
// leaves streaming_ alone, so the loop over it is not disturbed.
void RoomServer::FlushStreams() {
    for (Room* room : streaming_) FlushStreams(*room);
    streaming_.clear();
}

}  // namespace engine::roomd
