/*
 * Swaps digits by their offset from the zero of their block, working on whole code points so that
 * multi-byte characters stay intact.
 */
#include "platform/text/DigitConverter.h"

#include "platform/text/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kArabicIndicZero = 0x0660;
constexpr char32_t kEasternArabicIndicZero = 0x06F0;

}  // namespace

std::string DigitConverter::ToArabicIndic(std::string_view text) {
    std::u32string chars = Utf8::ToUtf32(text);
    // For '7' the offset is 7, which gives U+0660 + 7 = U+0667.
    for (char32_t& c : chars)
        if (c >= U'0' && c <= U'9') c = kArabicIndicZero + (c - U'0');
    return Utf8::FromUtf32(chars);
}

std::string DigitConverter::ToWestern(std::string_view text) {
    std::u32string chars = Utf8::ToUtf32(text);
    // Two source blocks map to one target, so converting back cannot restore Eastern digits.
    for (char32_t& c : chars) {
        if (c >= kArabicIndicZero && c <= kArabicIndicZero + 9)
            c = U'0' + (c - kArabicIndicZero);
        else if (c >= kEasternArabicIndicZero && c <= kEasternArabicIndicZero + 9)
            c = U'0' + (c - kEasternArabicIndicZero);
    }
    return Utf8::FromUtf32(chars);
}

}  // namespace engine
