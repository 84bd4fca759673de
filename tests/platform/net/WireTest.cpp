// The wire codec: every message survives a round trip, and each parser refuses whatever is not
// a whole, well-formed message of its own side.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/net/wire/ClientMessage.h"
#include "platform/net/wire/Refusal.h"
#include "platform/net/wire/ServerMessage.h"

namespace {

using namespace engine;
using namespace engine::wire;

// One value each of bool, int, float, string, vector, quaternion and int list. The string is not
// ASCII, so its five letters take ten bytes and a length counted in letters would show. The
// round-trip test reads entries 3 and 6 by position, so new values belong at the end.
const NetData kEveryType = {true, std::int32_t{-7}, 2.5f, std::string("مرحبا"), Vector3(1, 2, 3),
                            Quaternion(0, 0.5f, 0, 1), std::vector<std::int32_t>{0, 2, 3}};

// The round-trip test picks the Call as entry 8 and the Stream as entry 9, so a new sample must go
// after them or those indices must move too.
std::vector<ClientMessage> ClientSamples() {
    // Property keys are given in ascending order, "N" before "SP"; the parser refuses a table
    // whose keys are not.
    RoomSettings settings{4, true, false, true, {{"N", std::string("Souk")}, {"SP", std::vector<std::int32_t>{0}}}, {"N"}};
    return {client::Hello{"app", "ZQB", "Nadia"},
            client::Ping{},
            client::JoinLobby{},
            client::CreateRoom{"1001", settings},
            client::JoinRoom{"1001", "4821"},
            client::LeaveRoom{},
            client::SetProperties{0, {{"SP", std::vector<std::int32_t>{0, 1}}}, {{"SP", std::vector<std::int32_t>{0}}}, {"X"}},
            client::Instantiate{"Characters/Player", {1001, 1002}, Vector3(1, 0, 2), Quaternion(0, 1, 0, 0), 0, kEveryType},
            client::Call{1001, "GetInRPC", CallTarget::AllBufferedViaServer, kEveryType},
            client::Stream{1001, kEveryType}};
}

// The samples must be valid as well as complete: in RoomJoined the local actor 2 is also in the
// player list, without which the parser refuses the message. The second room and the second stream
// of the batch cover empty tables and empty value lists.
std::vector<ServerMessage> ServerSamples() {
    PlayerRecord player{2, "Omar", "u2", {{"SP", std::int32_t{1}}}};
    return {server::Welcome{"u1"},
            server::LobbyJoined{},
            server::RoomList{{RoomRecord{"1001", 2, 4, true, true, false, {{"P", true}}}, RoomRecord{"9", 0, 0, true, true, true, {}}}},
            server::RoomJoined{"1001", true, 2, RoomSettings{4, true, true, false, {}, {}}, {player}},
            server::OperationFailed{Operation::JoinRoom, ErrorCode::WrongPin, "Wrong PIN"},
            server::PlayerEntered{player},
            server::PlayerLeft{3},
            server::PropertiesChanged{0, 2, {{"N", std::string("x")}}},
            server::PropertiesRefused{0, {{"SP", std::vector<std::int32_t>{0, 2}}}},
            server::Instantiated{2, "Cars/Car-01", {2001}, Vector3(), Quaternion(), 0, kEveryType},
            server::Called{2, 2001, "EmoteRPC", {std::int32_t{4}}},
            server::Streamed{2, 2001, kEveryType},
            server::StreamBatch{{server::Streamed{2, 2001, kEveryType}, server::Streamed{3, 3001, {}}}}};
}

// Messages are compared by encoding the parsed one again, so the message types need no equality of
// their own. Each encoding is then cut at every length from 0 to one byte short, which shows that
// no field may run past the end, and lengthened by a zero, which shows that leftover bytes are
// refused.
TEST(WireTest, EveryMessageComesBackAsItWentAndNoPrefixOrLongerFormParses) {
    for (const ClientMessage& m : ClientSamples()) {
        const std::vector<std::uint8_t> bytes = Encode(m);
        auto back = ParseClientMessage(bytes);
        // ASSERT, because the next line dereferences the result.
        ASSERT_TRUE(back) << m.index();
        EXPECT_EQ(Encode(*back), bytes) << m.index();
        for (std::size_t n = 0; n < bytes.size(); ++n)
            EXPECT_FALSE(ParseClientMessage(std::span(bytes.data(), n))) << m.index() << " cut at " << n;
        std::vector<std::uint8_t> longer = bytes;
        longer.push_back(0);
        EXPECT_FALSE(ParseClientMessage(longer)) << m.index();
        // Both parsers get the other side's bytes, so a message sent in the wrong direction is
        // refused and not read as something else.
        EXPECT_FALSE(ParseServerMessage(bytes)) << "a client message read as the server's: " << m.index();
    }
    for (const ServerMessage& m : ServerSamples()) {
        const std::vector<std::uint8_t> bytes = Encode(m);
        auto back = ParseServerMessage(bytes);
        ASSERT_TRUE(back) << m.index();
        EXPECT_EQ(Encode(*back), bytes) << m.index();
        for (std::size_t n = 0; n < bytes.size(); ++n)
            EXPECT_FALSE(ParseServerMessage(std::span(bytes.data(), n))) << m.index() << " cut at " << n;
        EXPECT_FALSE(ParseClientMessage(bytes)) << "a server message read as a client's: " << m.index();
    }
    // The writer is handed a client's encoded stream and the sender's number. Its output must
    // equal, byte for byte, the encoding of a StreamBatch built from the same values with senders
    // 7 and 8.
    const std::vector<std::uint8_t> stream = Encode(ClientSamples()[9]);
    StreamBatchWriter batch;
    batch.Add(7, stream);
    batch.Add(8, Encode(ClientMessage(client::Stream{2001, {}})));
    const server::StreamBatch relayed{{server::Streamed{7, 1001, kEveryType}, server::Streamed{8, 2001, {}}}};
    EXPECT_EQ(std::vector(batch.bytes().begin(), batch.bytes().end()), Encode(ServerMessage(relayed)));
    // Equal bytes alone would not notice an encoder and a parser that mix up values in the same
    // way, so two decoded arguments are also compared with the originals.
    const auto call = std::get<client::Call>(*ParseClientMessage(Encode(ClientSamples()[8])));
    EXPECT_TRUE(SameValue(call.args[3], NetValue(std::string("مرحبا"))));
    EXPECT_TRUE(SameValue(call.args[6], NetValue(std::vector<std::int32_t>{0, 2, 3})));
}

// Bytes of a call whose one argument is patched by edit.
std::vector<std::uint8_t> CallWith(const NetValue& arg, const std::function<void(std::vector<std::uint8_t>&)>& edit) {
    // The argument comes last in the message, so an edit can find its bytes by counting back from
    // the end. The call is valid until it is edited.
    std::vector<std::uint8_t> bytes = Encode(ClientMessage(client::Call{1001, "M", CallTarget::All, {arg}}));
    edit(bytes);
    return bytes;
}

TEST(WireTest, ValuesOutOfTheirRangeAreRefused) {
    auto setFloat = [](float f) {
        // A float's own four bytes are the last four of the message.
        return [f](std::vector<std::uint8_t>& b) { std::memcpy(b.data() + b.size() - 4, &f, 4); };
    };
    auto setByte = [](std::size_t fromEnd, std::uint8_t v) {
        // A bool argument ends in a type byte and a value byte: fromEnd 1 hits the value, fromEnd
        // 2 the type.
        return [=](std::vector<std::uint8_t>& b) { b[b.size() - fromEnd] = v; };
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Every case is meant to break one rule in an otherwise valid message, so a refusal can be put
    // down to that rule. Many rely on Encode writing bad values as they are, without checking
    // them. In the overlong case the bytes C0 AF spell '/', 0x2F, in two bytes where one is
    // enough.
    const std::vector<Case> cases = {
        {"not a number", CallWith(1.0f, setFloat(std::numeric_limits<float>::quiet_NaN()))},
        {"infinity", CallWith(1.0f, setFloat(std::numeric_limits<float>::infinity()))},
        {"bool other than 0 or 1", CallWith(true, setByte(1, 2))},
        {"unknown value type", CallWith(true, setByte(2, 99))},
        {"invalid UTF-8", CallWith(std::string("ab"), setByte(1, 0xFF))},
        {"UTF-8 surrogate", CallWith(std::string("abc"), [](auto& b) {
             // ED A0 80 would be U+D800, half of a surrogate pair. It takes three bytes, hence the
             // three-letter string: the length stays right and only the content is wrong.
             b[b.size() - 3] = 0xED; b[b.size() - 2] = 0xA0; b[b.size() - 1] = 0x80; })},
        {"overlong UTF-8", CallWith(std::string("ab"), [](auto& b) { b[b.size() - 2] = 0xC0; b[b.size() - 1] = 0xAF; })},
        {"call target past the last", Encode(ClientMessage(client::Call{1001, "M", static_cast<CallTarget>(5), {}}))},
        {"view id 0", Encode(ClientMessage(client::Call{0, "M", CallTarget::All, {}}))},
        {"empty method", Encode(ClientMessage(client::Call{1001, "", CallTarget::All, {}}))},
        {"too many arguments", Encode(ClientMessage(client::Call{1001, "M", CallTarget::All, NetData(65, true)}))},
        {"name too long", Encode(ClientMessage(client::JoinRoom{std::string(65, 'r'), ""}))},
        {"an instantiation without views", Encode(ClientMessage(client::Instantiate{"P", {}, {}, {}, 0, {}}))},
        {"a property key twice", [] {
             auto b = Encode(ClientMessage(client::SetProperties{0, {{"A", true}, {"B", true}}, {}, {}}));
             // Six bytes follow the second key: the type and value of its bool, then the two empty
             // fields. A field added after the properties would shift this offset.
             b[b.size() - 7] = 'A';  // the second key becomes the first one again
             return b;
         }()},
        {"property keys out of order", [] {
             auto b = Encode(ClientMessage(client::SetProperties{0, {{"B", true}, {"C", true}}, {}, {}}));
             b[b.size() - 7] = 'A';  // the second key sorts before the first
             return b;
         }()},
        {"no property changed", Encode(ClientMessage(client::SetProperties{0, {}, {}, {}}))},
        {"unknown type byte", {0}},
        {"empty", {}},
    };
    // One loop for all cases, and EXPECT, so that a failure names its case and the rest still run.
    for (const Case& c : cases) EXPECT_FALSE(ParseClientMessage(c.bytes)) << c.name;

    // Filled field by field: GCC 12 at -O3 warns falsely (-Wmaybe-uninitialized) on the settings'
    // property table of the braced form.
    server::RoomJoined roomJoined;
    roomJoined.name = "r";
    // Only player 2 is listed, so 5 is the one thing wrong with this message.
    roomJoined.localActor = 5;
    roomJoined.players = {PlayerRecord{2, "A", "", {}}};
    EXPECT_FALSE(ParseServerMessage(Encode(ServerMessage(roomJoined)))) << "the local actor is not in the room";
    EXPECT_FALSE(ParseServerMessage(Encode(ServerMessage(server::Called{0, 1001, "M", {}})))) << "no sender";
    EXPECT_FALSE(ParseServerMessage(Encode(ServerMessage(server::PlayerLeft{0})))) << "actor 0";
}

TEST(WireTest, DisconnectValuesCarryTheCauseAndTheRule) {
    // Both parts go through one packed number, and each must come back unmixed with the other.
    const DisconnectCode code{DisconnectCause::InvalidAuthentication, Refusal::WrongAppId};
    const DisconnectCode back = DisconnectCode::Unpack(code.Pack());
    EXPECT_EQ(back.cause, code.cause);
    EXPECT_EQ(back.refusal, code.refusal);
    // Unpack takes any number: for one that stands for no known pair it gives the unknown cause
    // and no refusal, and never keeps one half of it.
    for (std::uint32_t odd : {14u, 0x7F05u, 0x10005u}) {
        EXPECT_EQ(DisconnectCode::Unpack(odd).cause, DisconnectCause::DisconnectByServerReasonUnknown) << odd;
        EXPECT_EQ(DisconnectCode::Unpack(odd).refusal, Refusal::None) << odd;
    }
}

}  // namespace
