#pragma once
// The streams one room relays in a server round, kept until the round ends. Every member who
// streamed nothing is sent the same batch of them all, so it leaves as one packet; a member who
// streamed is sent a batch of the others' streams.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/net/wire/ServerMessage.h"

namespace engine::roomd {

class RoundStreams {
public:
    // A client Stream message (its bytes, already parsed) from the room's actor sender.
    void Add(std::int32_t sender, std::span<const std::uint8_t> clientStream);
    bool empty() const { return entries_.empty(); }
    // Bytes of the batch of all of them.
    std::size_t size() const { return all_.size(); }
    std::span<const std::uint8_t> All() const { return all_.bytes(); }
    bool From(std::int32_t actor) const;
    // The batch of the streams not from actor; empty when there are none.
    std::span<const std::uint8_t> Without(std::int32_t actor);
    void Clear();

private:
    struct Entry {
        std::int32_t sender = 0;
        std::size_t offset = 0;  // in bytes_
        std::size_t size = 0;
    };
    wire::StreamBatchWriter all_;
    wire::StreamBatchWriter others_;
    std::vector<Entry> entries_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::roomd
