/*
 * Encodes and decodes the records that messages embed, as overloads of Write and Read that message
 * bodies call in the middle of their own fields. They add no type byte or length, so a record ends
 * where its last field ends and one misplaced field shifts everything after it. The Read side
 * fails the shared reader on an impossible record, which rejects the enclosing message.
 */
#include "platform/net/wire/WireRecords.h"

#include "platform/net/wire/WireLimits.h"
#include "platform/net/wire/WireReader.h"
#include "platform/net/wire/WireWriter.h"

namespace engine::wire {

void Write(WireWriter& w, const RoomSettings& s) {
    w.U8(s.maxPlayers);
    w.Bool(s.isVisible);
    w.Bool(s.isOpen);
    w.Bool(s.publishUserId);
    w.Table(s.properties);
    w.Names(s.lobbyKeys);
}

void Read(WireReader& r, RoomSettings& s) {
    s.maxPlayers = r.U8();
    s.isVisible = r.Bool();
    s.isOpen = r.Bool();
    s.publishUserId = r.Bool();
    s.properties = r.Table();
    // Lobby keys name properties, so their number is held to the limit of a property table.
    s.lobbyKeys = r.Names(kMaxTableEntries);
}

void Write(WireWriter& w, const PlayerRecord& p) {
    w.I32(p.actor);
    w.Text(p.nickName);
    w.Text(p.userId);
    w.Table(p.properties);
}

void Read(WireReader& r, PlayerRecord& p) {
    p.actor = r.I32();
    p.nickName = r.Text(kMaxNameBytes);
    p.userId = r.Text(kMaxNameBytes);
    p.properties = r.Table();
    // Actor numbers start at 1; 0 is also what a failed read leaves here.
    if (p.actor < 1) r.Fail();
}

void Write(WireWriter& w, const RoomRecord& room) {
    w.Text(room.name);
    w.I32(room.playerCount);
    w.U8(room.maxPlayers);
    w.Bool(room.isVisible);
    w.Bool(room.isOpen);
    w.Bool(room.removed);
    w.Table(room.properties);
}

void Read(WireReader& r, RoomRecord& room) {
    room.name = r.Text(kMaxNameBytes);
    room.playerCount = r.I32();
    room.maxPlayers = r.U8();
    room.isVisible = r.Bool();
    room.isOpen = r.Bool();
    room.removed = r.Bool();
    room.properties = r.Table();
    if (room.playerCount < 0 || room.name.empty()) r.Fail();
}

}  // namespace engine::wire
