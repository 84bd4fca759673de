/*
 * Holds the byte-level rules of the wire form: little-endian numbers, 16-bit counts before
 * variable-length data, and a tag byte before each NetValue. WireWriter appends to its buffer,
 * while WireReader moves pos_ forward only after Need has confirmed the bytes are there. Composite
 * reads are built from the small ones and share ok_, so a failure deep inside a table stops the
 * loops around it. Any change to a writer method needs the same change in its reader twin.
 */
#include <bit>
#include <cmath>

#include "platform/net/wire/WireLimits.h"
#include "platform/net/wire/WireReader.h"
#include "platform/net/wire/WireWriter.h"

namespace engine {

bool SameValue(const NetValue& a, const NetValue& b) {
    // The types must match before std::get below, which throws when b holds another alternative.
    // An int 1 and a float 1.0 therefore count as different.
    if (a.index() != b.index()) return false;
    return std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            const T& y = std::get<T>(b);
            // Components are compared exactly, with no tolerance, so the smallest change in a
            // coordinate makes the values differ.
            if constexpr (std::is_same_v<T, Vector3>) return x.x == y.x && x.y == y.y && x.z == y.z;
            else if constexpr (std::is_same_v<T, Quaternion>) return x.x == y.x && x.y == y.y && x.z == y.z && x.w == y.w;
            else return x == y;
        },
        a);
}

}  // namespace engine

namespace engine::wire {
namespace {

// These numbers go on the wire, so renumbering one breaks exchange with a peer that was built with
// the old values.
enum Tag : std::uint8_t { kBool = 1, kInt = 2, kFloat = 3, kString = 4, kVector = 5, kRotation = 6, kIntArray = 7 };

// Decodes each sequence to its code point and rejects stray continuation bytes, cut sequences,
// overlong forms, surrogates and values above 0x10FFFF. For example, E2 82 AC starts with cp 2,
// becomes 0x82, then 0x20AC, which is at least 0x800 and passes.
bool ValidUtf8(const std::uint8_t* s, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t c = s[i];
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) { ++i; continue; }
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
        else return false;
        // The last continuation byte sits at i + extra, which has to be inside the text before the
        // loop below reads it.
        if (i + extra >= n) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Indexed by the number of continuation bytes: the smallest code point that needs that
        // length. C0 80 decodes to 0, below 0x80, and is refused, so a character has just one
        // accepted encoding.
        const std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

// Writer

void WireWriter::U16(std::uint16_t v) {
    bytes_.push_back(static_cast<std::uint8_t>(v));
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void WireWriter::I32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    const std::uint8_t le[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
    bytes_.insert(bytes_.end(), le, le + 4);
}

// Sends the exact bit pattern through I32: 1.0f is 0x3F800000 and becomes 00 00 80 3F.
void WireWriter::F32(float v) { I32(std::bit_cast<std::int32_t>(v)); }

void WireWriter::Text(std::string_view v) {
    // The prefix counts bytes, not characters, and no terminator follows: "hi" is 02 00 68 69.
    Count(v.size());
    bytes_.insert(bytes_.end(), v.begin(), v.end());
}

void WireWriter::Vec3(const Vector3& v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
}

void WireWriter::Quat(const Quaternion& q) {
    F32(q.x);
    F32(q.y);
    F32(q.z);
    F32(q.w);
}

void WireWriter::Value(const NetValue& v) {
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, bool>) { U8(kBool); Bool(x); }
            else if constexpr (std::is_same_v<T, std::int32_t>) { U8(kInt); I32(x); }
            else if constexpr (std::is_same_v<T, float>) { U8(kFloat); F32(x); }
            else if constexpr (std::is_same_v<T, std::string>) { U8(kString); Text(x); }
            else if constexpr (std::is_same_v<T, Vector3>) { U8(kVector); Vec3(x); }
            else if constexpr (std::is_same_v<T, Quaternion>) { U8(kRotation); Quat(x); }
            else { U8(kIntArray); Ints(x); }
        },
        v);
}

void WireWriter::Data(const NetData& data) {
    Count(data.size());
    for (const NetValue& v : data) Value(v);
}

void WireWriter::Table(const PropertyTable& table) {
    Count(table.size());
    // Relies on the table iterating in key order, since WireReader::Table refuses keys that do not
    // increase.
    for (const auto& [key, value] : table) {
        Text(key);
        Value(value);
    }
}

void WireWriter::Names(const std::vector<std::string>& names) {
    Count(names.size());
    for (const std::string& n : names) Text(n);
}

void WireWriter::Ints(const std::vector<std::int32_t>& ints) {
    Count(ints.size());
    for (std::int32_t i : ints) I32(i);
}

// Reader

bool WireReader::Need(std::size_t n) {
    // Since pos_ never passes the end, the subtraction cannot wrap, whereas pos_ + n could for a
    // huge n. An earlier failure also answers false here, even for n = 0, which keeps every later
    // read empty.
    if (!ok_ || bytes_.size() - pos_ < n) {
        ok_ = false;
        return false;
    }
    return true;
}

std::uint8_t WireReader::U8() { return Need(1) ? bytes_[pos_++] : 0; }

bool WireReader::Bool() {
    const std::uint8_t v = U8();
    // Only 0 and 1 are accepted, so a bool has a single encoding.
    if (v > 1) ok_ = false;
    return ok_ && v == 1;
}

std::uint16_t WireReader::U16() {
    if (!Need(2)) return 0;
    const auto v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

std::int16_t WireReader::I16() { return static_cast<std::int16_t>(U16()); }

std::int32_t WireReader::I32() {
    if (!Need(4)) return 0;
    std::uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= static_cast<std::uint32_t>(bytes_[pos_ + k]) << (8 * k);
    pos_ += 4;
    return static_cast<std::int32_t>(u);
}

float WireReader::F32() {
    const float v = std::bit_cast<float>(I32());
    // Infinities and NaN fail the reader, so no decoded float, vector or rotation in an accepted
    // message contains one.
    if (!std::isfinite(v)) ok_ = false;
    return ok_ ? v : 0.0f;
}

std::size_t WireReader::Count(std::size_t max) {
    const std::size_t n = U16();
    if (n > max) ok_ = false;
    // Returning 0 on failure lets callers reserve or loop on the result without testing ok()
    // first.
    return ok_ ? n : 0;
}

std::string WireReader::Text(std::size_t maxBytes) {
    const std::size_t n = Count(maxBytes);
    if (!Need(n)) return {};
    if (!ValidUtf8(bytes_.data() + pos_, n)) {
        ok_ = false;
        return {};
    }
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return s;
}

Vector3 WireReader::Vec3() {
    Vector3 v;
    v.x = F32();
    v.y = F32();
    v.z = F32();
    return v;
}

Quaternion WireReader::Quat() {
    Quaternion q;
    q.x = F32();
    q.y = F32();
    q.z = F32();
    q.w = F32();
    return q;
}

NetValue WireReader::Value() {
    switch (U8()) {
        case kBool: return Bool();
        case kInt: return I32();
        case kFloat: return F32();
        case kString: return Text(kMaxTextBytes);
        case kVector: return Vec3();
        case kRotation: return Quat();
        case kIntArray: return Ints(kMaxIntArray);
        // An unknown tag gives no length to skip by, so reading cannot go on; the returned false
        // is only a filler.
        default: ok_ = false; return false;
    }
}

NetData WireReader::Data(std::size_t maxValues) {
    const std::size_t n = Count(maxValues);
    NetData data;
    data.reserve(n);
    for (std::size_t i = 0; i < n && ok_; ++i) data.push_back(Value());
    return data;
}

PropertyTable WireReader::Table() {
    const std::size_t n = Count(kMaxTableEntries);
    PropertyTable table;
    // Keys come in strictly increasing order (as a table writes them): one form per table.
    for (std::size_t i = 0; i < n && ok_; ++i) {
        std::string key = Text(kMaxNameBytes);
        NetValue value = Value();
        // The last key in the table is the largest so far, so one comparison catches both
        // duplicates and disorder: "b" followed by "a" or by another "b" fails. It also makes the
        // end the right insertion hint.
        if (key.empty() || (!table.empty() && key <= table.rbegin()->first)) ok_ = false;
        else table.emplace_hint(table.end(), std::move(key), std::move(value));
    }
    return table;
}

std::vector<std::string> WireReader::Names(std::size_t maxCount) {
    const std::size_t n = Count(maxCount);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < n && ok_; ++i) names.push_back(Text(kMaxNameBytes));
    return names;
}

std::vector<std::int32_t> WireReader::Ints(std::size_t maxCount) {
    const std::size_t n = Count(maxCount);
    std::vector<std::int32_t> ints;
    // Checks the whole array before reserving, at four bytes per integer: 256 integers need 1024
    // bytes. After this no I32 in the loop can fail, so the loop does not test ok_.
    if (!Need(n * 4)) return ints;
    ints.reserve(n);
    for (std::size_t i = 0; i < n; ++i) ints.push_back(I32());
    return ints;
}

}  // namespace engine::wire
