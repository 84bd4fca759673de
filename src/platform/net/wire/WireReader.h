#pragma once
// Reads the little-endian binary form. Every read checks what is left; the first failure
// marks the reader failed and every later read returns an empty value, so a parser checks
// ok() once at the end.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/net/wire/NetValue.h"

namespace engine::wire {

class WireReader {
public:
    explicit WireReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    void Fail() { ok_ = false; }

    std::uint8_t U8();
    bool Bool();
    std::int16_t I16();
    std::uint16_t U16();
    std::int32_t I32();
    float F32();  // finite only
    std::string Text(std::size_t maxBytes);  // valid UTF-8 only
    Vector3 Vec3();
    Quaternion Quat();
    NetValue Value();
    NetData Data(std::size_t maxValues);
    PropertyTable Table();
    std::vector<std::string> Names(std::size_t maxCount);
    std::vector<std::int32_t> Ints(std::size_t maxCount);
    // A count that must not exceed max.
    std::size_t Count(std::size_t max);

private:
    bool Need(std::size_t n);

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace engine::wire
