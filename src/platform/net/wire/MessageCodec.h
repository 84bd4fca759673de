#pragma once
// The frame both sides' messages share: one type byte (the message's index in its variant plus
// the side's first type number), then the body. Each side supplies its own body readers and
// writers; a message parses only when its body is read whole and nothing follows it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "platform/net/wire/WireReader.h"
#include "platform/net/wire/WireWriter.h"

namespace engine::wire::detail {

template <class Message, std::size_t I = 0, class ReadBody>
std::optional<Message> ReadAlternative(std::size_t index, WireReader& r, ReadBody& readBody) {
    if constexpr (I < std::variant_size_v<Message>) {
        if (index != I) return ReadAlternative<Message, I + 1>(index, r, readBody);
        std::variant_alternative_t<I, Message> m;
        readBody(r, m);
        if (!r.ok() || !r.AtEnd()) return std::nullopt;
        return Message(std::move(m));
    } else {
        return std::nullopt;
    }
}

template <class Message, class WriteBody>
std::vector<std::uint8_t> EncodeMessage(std::uint8_t firstType, const Message& message, WriteBody writeBody) {
    WireWriter w;
    w.U8(static_cast<std::uint8_t>(firstType + message.index()));
    std::visit([&](const auto& m) { writeBody(w, m); }, message);
    return std::move(w.bytes());
}

template <class Message, class ReadBody>
std::optional<Message> ParseMessage(std::uint8_t firstType, std::span<const std::uint8_t> bytes, ReadBody readBody) {
    WireReader r(bytes);
    const std::uint8_t type = r.U8();
    if (!r.ok() || type < firstType) return std::nullopt;
    return ReadAlternative<Message>(type - firstType, r, readBody);
}

}  // namespace engine::wire::detail
