// Writes the seed corpus: one file per kind of message of each side and one room's life for
// the server harness (`scripts/fuzz.sh --seeds` writes fuzz/corpus with it).
#include <filesystem>
#include <fstream>

#include "platform/net/wire/ClientMessage.h"
#include "platform/net/wire/ServerMessage.h"

namespace fs = std::filesystem;
using namespace engine;
using namespace engine::wire;

namespace {

// Binary mode matters, since text mode may translate newline bytes on some platforms and spoil the
// message. An existing file of that name is overwritten, and the temporary stream closes at the
// end of the statement.
void Write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A chunk of the room server harness: client, length, message.
void Chunk(std::vector<std::uint8_t>& out, std::uint8_t client, const ClientMessage& m) {
    const std::vector<std::uint8_t> bytes = Encode(m);
    // The harness picks the peer as 1 + head % 3, so 0, 1 and 2 name peers 1, 2 and 3. Values this
    // small leave the higher bits clear: the clock stands still, no round is flushed and nobody is
    // disconnected.
    out.push_back(client);
    // The length goes low byte first, as the harness reads it: 300 bytes are written as 44 and 1,
    // read back as 44 + 256. Two bytes hold at most 65535, so a longer message would not fit a
    // chunk.
    out.push_back(static_cast<std::uint8_t>(bytes.size()));
    out.push_back(static_cast<std::uint8_t>(bytes.size() >> 8));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const fs::path root = argv[1];
    for (const char* side : {"client", "server", "room"}) fs::create_directories(root / side);
    // Seven values of different types, among them a string outside ASCII and an array, so one seed
    // reaches the encoding of each of these types.
    const NetData data = {true, std::int32_t{-7}, 2.5f, std::string("مرحبا"), Vector3(1, 2, 3), Quaternion(0, 0.5f, 0, 1),
                          std::vector<std::int32_t>{0, 2, 3}};
    // The "4821" stored here is the string the joins below must give to match, and "0000" is the
    // one that differs.
    const RoomSettings settings{4, true, true, true, {{"N", std::string("Souk")}, {"P", true}, {"PN", std::string("4821")}}, {"N", "P", "PN"}};
    const std::vector<ClientMessage> client = {
        client::Hello{"app", "v", "Nadia"}, client::Ping{}, client::JoinLobby{}, client::CreateRoom{"1001", settings},
        client::JoinRoom{"1001", "4821"}, client::LeaveRoom{},
        client::SetProperties{0, {{"SP", std::vector<std::int32_t>{0, 1}}}, {{"SP", std::vector<std::int32_t>{0}}}, {"X"}},
        client::Instantiate{"Characters/Player", {1001}, Vector3(1, 0, 2), Quaternion(), 0, data},
        client::Call{1001, "Shoot", CallTarget::AllBufferedViaServer, data}, client::Stream{1001, data}};
    // File names follow the position in the list: c0 is Hello and c3 CreateRoom. An entry inserted
    // in the middle renames those after it.
    for (std::size_t i = 0; i < client.size(); ++i) Write(root / "client" / ("c" + std::to_string(i)), Encode(client[i]));
    const PlayerRecord player{2, "Omar", "u2", {{"SP", std::int32_t{1}}}};
    // The closing batch holds one stream with data and one with none, so both cases occur within a
    // single message.
    const std::vector<ServerMessage> server = {
        server::Welcome{"u1"}, server::LobbyJoined{}, server::RoomList{{RoomRecord{"1001", 2, 4, true, true, false, {{"P", true}}}}},
        server::RoomJoined{"1001", true, 2, settings, {player}}, server::OperationFailed{Operation::JoinRoom, ErrorCode::WrongPin, "Wrong PIN"},
        server::PlayerEntered{player}, server::PlayerLeft{3}, server::PropertiesChanged{0, 2, {{"N", std::string("x")}}},
        server::PropertiesRefused{0, {{"SP", std::vector<std::int32_t>{0, 2}}}},
        server::Instantiated{2, "Cars/Car-01", {2001}, Vector3(), Quaternion(), 0, data},
        server::Called{2, 2001, "EmoteRPC", {std::int32_t{4}}}, server::Streamed{2, 2001, data},
        server::StreamBatch{{server::Streamed{2, 2001, data}, server::Streamed{3, 3001, {}}}}};
    for (std::size_t i = 0; i < server.size(); ++i) Write(root / "server" / ("s" + std::to_string(i)), Encode(server[i]));
    // A room's life: created, joined by two, objects, calls, streams, properties, a leaver.
    std::vector<std::uint8_t> room;
    // No Hello is needed, as the harness connects all three peers and greets the server for them
    // before it reads the first chunk.
    Chunk(room, 0, client::CreateRoom{"1001", settings});
    Chunk(room, 1, client::JoinRoom{"1001", "4821"});
    // Client 2 first tries the string that does not match the room's, then joins with the matching
    // one further down, after objects and calls already exist.
    Chunk(room, 2, client::JoinRoom{"1001", "0000"});
    Chunk(room, 0, client::Instantiate{"Characters/Player", {1001}, Vector3(), Quaternion(), 0, data});
    Chunk(room, 1, client::Instantiate{"Characters/Player", {2001}, Vector3(), Quaternion(), 0, {}});
    // Client 1 calls on 1001, the object client 0 created, so caller and creator differ.
    Chunk(room, 1, client::Call{1001, "Wave", CallTarget::AllBuffered, {}});
    Chunk(room, 0, client::Stream{1001, data});
    Chunk(room, 1, client::SetProperties{0, {{"SP", std::vector<std::int32_t>{0}}}, {}, {"SP"}});
    Chunk(room, 0, client::SetProperties{1, {{"SP", std::int32_t{0}}}, {}, {}});
    Chunk(room, 2, client::JoinRoom{"1001", "4821"});
    Chunk(room, 0, client::LeaveRoom{});
    // Object 2001 was created by client 1, and the harness lists "Shoot" among its owner-only
    // calls, so this chunk covers such a call from another client.
    Chunk(room, 2, client::Call{2001, "Shoot", CallTarget::All, {}});
    // The whole sequence goes into one file because the harness starts a new server for each
    // input; split up, the later messages would find no room.
    Write(root / "room" / "life", room);
    return 0;
}
