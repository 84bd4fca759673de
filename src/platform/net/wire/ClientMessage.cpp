/*
 * Defines the body layout of each client message as a writer and reader pair, which the shared
 * codec picks by the message's place in the variant. Fields carry no tags, so both halves of a
 * pair must name them in the same order. Readers cap sizes and call Fail on values that make no
 * sense; the codec then drops the whole message, so a half-filled one never reaches the caller.
 */
#include "platform/net/wire/ClientMessage.h"

#include "platform/net/wire/MessageCodec.h"
#include "platform/net/wire/WireLimits.h"
#include "platform/net/wire/WireReader.h"
#include "platform/net/wire/WireWriter.h"

namespace engine::wire {
namespace {

using namespace client;

// A client message's type byte is its index plus one.
constexpr std::uint8_t kFirstType = 1;

void WriteBody(WireWriter& w, const Hello& m) {
    w.Text(m.appId);
    w.Text(m.gameVersion);
    w.Text(m.nickName);
}
void ReadBody(WireReader& r, Hello& m) {
    m.appId = r.Text(kMaxNameBytes);
    m.gameVersion = r.Text(kMaxNameBytes);
    m.nickName = r.Text(kMaxNameBytes);
}
// With an empty body the message is its type byte alone, and a single byte after it makes the
// parse fail.
void WriteBody(WireWriter&, const Ping&) {}
void ReadBody(WireReader&, Ping&) {}
void WriteBody(WireWriter&, const JoinLobby&) {}
void ReadBody(WireReader&, JoinLobby&) {}
void WriteBody(WireWriter& w, const CreateRoom& m) {
    w.Text(m.name);
    Write(w, m.settings);
}
void ReadBody(WireReader& r, CreateRoom& m) {
    m.name = r.Text(kMaxNameBytes);
    Read(r, m.settings);
}
void WriteBody(WireWriter& w, const JoinRoom& m) {
    w.Text(m.name);
    w.Text(m.pin);
}
void ReadBody(WireReader& r, JoinRoom& m) {
    m.name = r.Text(kMaxNameBytes);
    m.pin = r.Text(kMaxNameBytes);
    // Joining needs a name, while CreateRoom's reader lets an empty one through.
    if (m.name.empty()) r.Fail();
}
void WriteBody(WireWriter&, const LeaveRoom&) {}
void ReadBody(WireReader&, LeaveRoom&) {}
void WriteBody(WireWriter& w, const SetProperties& m) {
    w.I32(m.actor);
    w.Table(m.changed);
    w.Table(m.expected);
    w.Names(m.expectedAbsent);
}
void ReadBody(WireReader& r, SetProperties& m) {
    m.actor = r.I32();
    m.changed = r.Table();
    m.expected = r.Table();
    m.expectedAbsent = r.Names(kMaxTableEntries);
    // 0 is the room's table, so just negative actors are refused, along with a change that sets
    // nothing.
    if (m.actor < 0 || m.changed.empty()) r.Fail();
}
void WriteBody(WireWriter& w, const Instantiate& m) {
    w.Text(m.path);
    w.Ints(m.viewIds);
    w.Vec3(m.position);
    w.Quat(m.rotation);
    w.U8(m.group);
    w.Data(m.data);
}
void ReadBody(WireReader& r, Instantiate& m) {
    m.path = r.Text(kMaxPathBytes);
    m.viewIds = r.Ints(kMaxViewsPerObject);
    m.position = r.Vec3();
    m.rotation = r.Quat();
    m.group = r.U8();
    m.data = r.Data(kMaxDataValues);
    // An object must come with at least one view id; whether the ids belong to the sender is not
    // checked at this stage.
    if (m.path.empty() || m.viewIds.empty()) r.Fail();
}
void WriteBody(WireWriter& w, const Call& m) {
    w.I32(m.viewId);
    w.Text(m.method);
    w.U8(static_cast<std::uint8_t>(m.target));
    w.Data(m.args);
}
void ReadBody(WireReader& r, Call& m) {
    m.viewId = r.I32();
    m.method = r.Text(kMaxNameBytes);
    // Held as a plain number until it is checked. The cast below runs even for a bad target, but
    // Fail has by then condemned the message.
    const std::uint8_t target = r.U8();
    m.args = r.Data(kMaxDataValues);
    if (target > kLastCallTarget || m.method.empty() || m.viewId < 1) r.Fail();
    m.target = static_cast<CallTarget>(target);
}
void WriteBody(WireWriter& w, const Stream& m) {
    w.I32(m.viewId);
    w.Data(m.values);
}
void ReadBody(WireReader& r, Stream& m) {
    m.viewId = r.I32();
    m.values = r.Data(kMaxDataValues);
    if (m.viewId < 1) r.Fail();
}


}  // namespace

// The type byte is index plus one: Hello, at index 0, goes out as 1 and Stream, at index 9, as 10.
// Reordering the variant changes the wire format.
std::vector<std::uint8_t> Encode(const ClientMessage& message) {
    return detail::EncodeMessage(kFirstType, message, [](WireWriter& w, const auto& m) { WriteBody(w, m); });
}

std::optional<ClientMessage> ParseClientMessage(std::span<const std::uint8_t> bytes) {
    return detail::ParseMessage<ClientMessage>(kFirstType, bytes, [](WireReader& r, auto& m) { ReadBody(r, m); });
}

}  // namespace engine::wire
