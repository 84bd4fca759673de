/*
 * Appends values to a growing byte buffer, in the form WireReader expects. It has no error state
 * and applies no limits; the reader enforces those when the bytes arrive.
 */
#pragma once
// Writes the little-endian binary form that WireReader reads.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/net/wire/NetValue.h"

namespace engine::wire {

class WireWriter {
public:
    // Mutable so that StreamBatchWriter can append raw bytes and patch a count already written.
    std::vector<std::uint8_t>& bytes() { return bytes_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
    void U16(std::uint16_t v);
    void I32(std::int32_t v);
    void F32(float v);
    void Text(std::string_view v);
    void Vec3(const Vector3& v);
    void Quat(const Quaternion& q);
    void Value(const NetValue& v);
    void Data(const NetData& data);
    void Table(const PropertyTable& table);
    void Names(const std::vector<std::string>& names);
    void Ints(const std::vector<std::int32_t>& ints);
    // Prefix of every list and text. Its 16 bits reach 65535, above the largest limit in
    // WireLimits.h, 8192.
    void Count(std::size_t n) { U16(static_cast<std::uint16_t>(n)); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::wire
