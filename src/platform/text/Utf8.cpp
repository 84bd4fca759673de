/*
 * Conversions go through single code points: one helper decodes UTF-8, another encodes it, and the
 * public functions loop over them. Whatever cannot be represented becomes U+FFFD in either
 * direction, so a bad input still gives valid output.
 */
#include "platform/text/Utf8.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace engine {
namespace {

constexpr UChar32 kReplacement = 0xFFFD;

// Decodes one code point at i and moves i past it; malformed input gives U+FFFD.
UChar32 Next(std::string_view text, int32_t& i) {
    UChar32 c;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    U8_NEXT(bytes, i, length, c);
    // U8_NEXT reports a malformed sequence as a negative value, but it has still advanced i, so
    // the calling loops always make progress.
    return c < 0 ? kReplacement : c;
}

void Append(std::string& out, char32_t c) {
    uint8_t buffer[U8_MAX_LENGTH];
    int32_t n = 0;
    UBool error = false;
    U8_APPEND(buffer, n, U8_MAX_LENGTH, static_cast<UChar32>(c), error);
    if (error) {
        // The failed append wrote nothing usable, so the count restarts at zero and the
        // replacement character takes its place.
        n = 0;
        U8_APPEND_UNSAFE(buffer, n, kReplacement);
    }
    out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}

// Surrogates are code units of UTF-16, not characters, and have no valid UTF-8 form.
bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

std::u16string Utf8::ToUtf16(std::string_view text) {
    std::u16string out;
    // UTF-16 never needs more units than UTF-8 needs bytes, so this reservation is enough.
    out.reserve(text.size());
    for (int32_t i = 0; i < static_cast<int32_t>(text.size());) {
        const UChar32 c = Next(text, i);
        if (U_IS_BMP(c)) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // Code points above U+FFFF need a pair: U+1F600 becomes D83D DE00.
            out.push_back(static_cast<char16_t>(U16_LEAD(c)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        }
    }
    return out;
}

std::string Utf8::FromUtf16(std::u16string_view text) {
    std::string out;
    // Only a starting size here: one UTF-16 unit can take up to three bytes, and the string grows
    // as needed.
    out.reserve(text.size());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U16_NEXT(text.data(), i, length, c);
        // U16_NEXT joins a proper pair into one code point, so a surrogate seen here has no
        // partner.
        Append(out, U_IS_SURROGATE(c) ? kReplacement : c);
    }
    return out;
}

std::u32string Utf8::ToUtf32(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (int32_t i = 0; i < static_cast<int32_t>(text.size());)
        out.push_back(static_cast<char32_t>(Next(text, i)));
    return out;
}

std::string Utf8::FromUtf32(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) Append(out, IsScalarValue(c) ? c : kReplacement);
    return out;
}

char32_t Utf8::First(std::string_view text) {
    // The same 0 results from a text that begins with U+0000, so callers cannot tell the two apart
    // by the value.
    if (text.empty()) return 0;
    int32_t i = 0;
    return static_cast<char32_t>(Next(text, i));
}

}  // namespace engine
