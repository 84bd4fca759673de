/*
 * Turns server messages into bytes and back through one WriteBody and ReadBody pair for each
 * alternative of the variant. Encode and ParseServerMessage hand the message or the bytes to the
 * codec helpers with a generic lambda, and overload resolution picks the pair. The fields carry no
 * names on the wire, so both halves of a pair must list them in the same order. A ReadBody checks
 * ranges after reading and reports trouble only by failing the reader. StreamBatchWriter builds
 * one kind of message by hand, so it depends on the layout that the StreamBatch and Streamed
 * bodies use here.
 */
#include "platform/net/wire/ServerMessage.h"

#include "platform/net/wire/MessageCodec.h"
#include "platform/net/wire/WireLimits.h"
#include "platform/net/wire/WireReader.h"
#include "platform/net/wire/WireWriter.h"

namespace engine::wire {
namespace {

using namespace server;

// A server message's type byte is its index plus 101, apart from every client type.
constexpr std::uint8_t kFirstType = 101;
// Must equal the highest Operation value, or ReadBody fails an OperationFailed that carries a
// newer one.
constexpr std::uint8_t kLastOperation = 1;

void WriteBody(WireWriter& w, const Welcome& m) { w.Text(m.userId); }
void ReadBody(WireReader& r, Welcome& m) { m.userId = r.Text(kMaxNameBytes); }
void WriteBody(WireWriter&, const LobbyJoined&) {}
void ReadBody(WireReader&, LobbyJoined&) {}
void WriteBody(WireWriter& w, const RoomList& m) {
    w.Count(m.rooms.size());
    for (const RoomRecord& room : m.rooms) Write(w, room);
}
void ReadBody(WireReader& r, RoomList& m) {
    const std::size_t n = r.Count(kMaxListEntries);
    // Testing ok() stops the loop at the first broken record, so a large count over few bytes does
    // not fill the list with empty rooms.
    for (std::size_t i = 0; i < n && r.ok(); ++i) Read(r, m.rooms.emplace_back());
}
void WriteBody(WireWriter& w, const RoomJoined& m) {
    w.Text(m.name);
    w.Bool(m.created);
    w.I32(m.localActor);
    Write(w, m.settings);
    w.Count(m.players.size());
    for (const PlayerRecord& p : m.players) Write(w, p);
}
void ReadBody(WireReader& r, RoomJoined& m) {
    m.name = r.Text(kMaxNameBytes);
    m.created = r.Bool();
    m.localActor = r.I32();
    Read(r, m.settings);
    const std::size_t n = r.Count(kMaxListEntries);
    // The list must contain the receiver itself, so an empty player list fails. As a PlayerRecord
    // with an actor below 1 fails too, this also forces localActor to be at least 1.
    bool localListed = false;
    for (std::size_t i = 0; i < n && r.ok(); ++i) {
        Read(r, m.players.emplace_back());
        localListed = localListed || m.players.back().actor == m.localActor;
    }
    if (!localListed) r.Fail();
}
void WriteBody(WireWriter& w, const OperationFailed& m) {
    w.U8(static_cast<std::uint8_t>(m.operation));
    w.I16(m.code);
    w.Text(m.message);
}
void ReadBody(WireReader& r, OperationFailed& m) {
    const std::uint8_t op = r.U8();
    m.code = r.I16();
    m.message = r.Text(kMaxTextBytes);
    // The byte is checked before it becomes an enum: 0 and 1 pass, while 2 fails the reader and
    // with it the message.
    if (op > kLastOperation) r.Fail();
    m.operation = static_cast<Operation>(op);
}
void WriteBody(WireWriter& w, const PlayerEntered& m) { Write(w, m.player); }
void ReadBody(WireReader& r, PlayerEntered& m) { Read(r, m.player); }
void WriteBody(WireWriter& w, const PlayerLeft& m) { w.I32(m.actor); }
void ReadBody(WireReader& r, PlayerLeft& m) {
    m.actor = r.I32();
    if (m.actor < 1) r.Fail();
}
void WriteBody(WireWriter& w, const PropertiesChanged& m) {
    w.I32(m.actor);
    w.I32(m.sender);
    w.Table(m.changed);
}
void ReadBody(WireReader& r, PropertiesChanged& m) {
    m.actor = r.I32();
    m.sender = r.I32();
    m.changed = r.Table();
    // Actor 0 is accepted because it means the room, but the sender has to be a real actor,
    // numbered from 1.
    if (m.actor < 0 || m.sender < 1) r.Fail();
}
void WriteBody(WireWriter& w, const PropertiesRefused& m) {
    w.I32(m.actor);
    w.Table(m.current);
}
void ReadBody(WireReader& r, PropertiesRefused& m) {
    m.actor = r.I32();
    m.current = r.Table();
    if (m.actor < 0) r.Fail();
}
void WriteBody(WireWriter& w, const Instantiated& m) {
    w.I32(m.sender);
    w.Text(m.path);
    w.Ints(m.viewIds);
    w.Vec3(m.position);
    w.Quat(m.rotation);
    w.U8(m.group);
    w.Data(m.data);
}
void ReadBody(WireReader& r, Instantiated& m) {
    m.sender = r.I32();
    m.path = r.Text(kMaxPathBytes);
    m.viewIds = r.Ints(kMaxViewsPerObject);
    m.position = r.Vec3();
    m.rotation = r.Quat();
    m.group = r.U8();
    m.data = r.Data(kMaxDataValues);
    // After a failed read these fields hold zero or empty values, so the test may fail the reader
    // a second time, which changes nothing.
    if (m.sender < 1 || m.path.empty() || m.viewIds.empty()) r.Fail();
}
void WriteBody(WireWriter& w, const Called& m) {
    w.I32(m.sender);
    w.I32(m.viewId);
    w.Text(m.method);
    w.Data(m.args);
}
void ReadBody(WireReader& r, Called& m) {
    m.sender = r.I32();
    m.viewId = r.I32();
    m.method = r.Text(kMaxNameBytes);
    m.args = r.Data(kMaxDataValues);
    if (m.sender < 1 || m.viewId < 1 || m.method.empty()) r.Fail();
}
void WriteBody(WireWriter& w, const Streamed& m) {
    w.I32(m.sender);
    w.I32(m.viewId);
    w.Data(m.values);
}
void ReadBody(WireReader& r, Streamed& m) {
    m.sender = r.I32();
    m.viewId = r.I32();
    m.values = r.Data(kMaxDataValues);
    if (m.sender < 1 || m.viewId < 1) r.Fail();
}
void WriteBody(WireWriter& w, const StreamBatch& m) {
    w.Count(m.streams.size());
    // Each entry is a plain Streamed body without its own type byte, which is what
    // StreamBatchWriter::Add appends.
    for (const Streamed& s : m.streams) WriteBody(w, s);
}
void ReadBody(WireReader& r, StreamBatch& m) {
    const std::size_t n = r.Count(kMaxListEntries);
    // An empty batch is not a valid message; StreamBatchWriter likewise writes its header only
    // when a first stream arrives.
    if (n == 0) r.Fail();
    for (std::size_t i = 0; i < n && r.ok(); ++i) ReadBody(r, m.streams.emplace_back());
}


}  // namespace

std::vector<std::uint8_t> Encode(const ServerMessage& message) {
    return detail::EncodeMessage(kFirstType, message, [](WireWriter& w, const auto& m) { WriteBody(w, m); });
}

void StreamBatchWriter::Add(std::int32_t sender, std::span<const std::uint8_t> clientStream) {
    std::vector<std::uint8_t>& bytes = out_.bytes();
    if (count_ == 0) {
        bytes.clear();
        // The type byte comes from the variant index, so it follows any reordering of
        // ServerMessage: StreamBatch has index 12, giving 101 + 12 = 113.
        out_.U8(static_cast<std::uint8_t>(kFirstType + ServerMessage(StreamBatch{}).index()));
        out_.Count(0);  // rewritten as each stream comes
    }
    // A Streamed body is the sender, then the view id and the values as the client wrote them.
    out_.I32(sender);
    // Skips the client's own type byte, so clientStream must hold at least that byte. It must not
    // point into this writer's buffer, which the insertion may move.
    bytes.insert(bytes.end(), clientStream.begin() + 1, clientStream.end());
    ++count_;
    // Bytes 1 and 2 are the little-endian count behind the type byte, patched on each call so that
    // bytes() is a complete message after every Add. A count of 300 is stored as 44 and 1.
    bytes[1] = static_cast<std::uint8_t>(count_);
    bytes[2] = static_cast<std::uint8_t>(count_ >> 8);
}

void StreamBatchWriter::Clear() {
    out_.bytes().clear();
    count_ = 0;
}

std::optional<ServerMessage> ParseServerMessage(std::span<const std::uint8_t> bytes) {
    return detail::ParseMessage<ServerMessage>(kFirstType, bytes, [](WireReader& r, auto& m) { ReadBody(r, m); });
}

}  // namespace engine::wire
