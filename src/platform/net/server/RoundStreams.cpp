/*
 * Adds each stream straight to one ready batch and also keeps its raw bytes, so that a batch
 * leaving out one sender can be built on request.
 */
#include "platform/net/server/RoundStreams.h"

#include <algorithm>

namespace engine::roomd {

void RoundStreams::Add(std::int32_t sender, std::span<const std::uint8_t> clientStream) {
    all_.Add(sender, clientStream);
    // Must come before the append: bytes_.size() is still this stream's start. An offset also
    // survives bytes_ reallocating.
    entries_.push_back({sender, bytes_.size(), clientStream.size()});
    bytes_.insert(bytes_.end(), clientStream.begin(), clientStream.end());
}

bool RoundStreams::From(std::int32_t actor) const {
    return std::any_of(entries_.begin(), entries_.end(), [actor](const Entry& e) { return e.sender == actor; });
}

std::span<const std::uint8_t> RoundStreams::Without(std::int32_t actor) {
    // others_ is reused, so a span returned earlier must be used up before the next call.
    others_.Clear();
    for (const Entry& e : entries_)
        if (e.sender != actor) others_.Add(e.sender, std::span(bytes_).subspan(e.offset, e.size));
    if (others_.empty()) return {};
    return others_.bytes();
}

void RoundStreams::Clear() {
    all_.Clear();
    entries_.clear();
    bytes_.clear();
}

}  // namespace engine::roomd
