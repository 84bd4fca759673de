/*
 * Converts Arabic between the base letters that are stored and the joined forms that are drawn.
 * Going out, text is shaped while still in logical order, because joining depends on the
 * neighbouring letters, and only then reordered for display. Coming back, the two steps run in
 * reverse: order first, then letters. Both directions share one ICU wrapper and fall back to the
 * unshaped text when it fails.
 */
#include "platform/text/ArabicShaper.h"

#include <unicode/ushape.h>

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/text/BidiText.h"
#include "platform/text/Utf8.h"

namespace engine {
namespace {

// Shaping turns diacritics into their spacing presentation forms (U+FE70..U+FE7F); they go
// back to combining marks so that the font places them over the letter they belong to.
char16_t CombiningMark(char16_t c) {
    switch (c) {
        // Isolated and medial forms of a mark fold into the same combining mark; the tanwin forms
        // in the next two cases have no medial partner.
        case 0xFE70: case 0xFE71: return 0x064B;  // fathatan
        case 0xFE72: return 0x064C;               // dammatan
        case 0xFE74: return 0x064D;               // kasratan
        case 0xFE76: case 0xFE77: return 0x064E;  // fatha
        case 0xFE78: case 0xFE79: return 0x064F;  // damma
        case 0xFE7A: case 0xFE7B: return 0x0650;  // kasra
        case 0xFE7C: case 0xFE7D: return 0x0651;  // shadda
        case 0xFE7E: case 0xFE7F: return 0x0652;  // sukun
        default: return c;
    }
}

// ICU's shaper, sized in a first pass; false (and logged) when it fails.
bool RunShaper(const std::u16string& source, uint32_t options, std::u16string& out) {
    const auto length = static_cast<int32_t>(source.size());
    UErrorCode status = U_ZERO_ERROR;
    // The length can change, as lam and alef (U+0644 U+0627) merge into the single U+FEFB, so a
    // call without a buffer first asks for the size.
    const int32_t needed = u_shapeArabic(source.data(), length, nullptr, 0, options, &status);
    // Overflow is the expected answer to the sizing call. It has to be cleared, because ICU
    // functions do nothing when handed a failed status.
    if (status == U_BUFFER_OVERFLOW_ERROR) status = U_ZERO_ERROR;
    out.assign(static_cast<size_t>(std::max(needed, 0)), u'\0');
    const int32_t written =
        U_SUCCESS(status) ? u_shapeArabic(source.data(), length, out.data(), needed, options, &status) : 0;
    if (U_FAILURE(status)) {
        Debug::LogError(std::string("[ArabicShaper]: Shaping failed: ") + u_errorName(status));
        return false;
    }
    out.resize(static_cast<size_t>(written));
    return true;
}

}  // namespace

bool ArabicShaper::IsTashkeel(char16_t c) {
    return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 ||
           c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}

std::u16string ArabicShaper::Shape(std::u16string_view text, bool showTashkeel, bool useHinduNumbers) {
    std::u16string source(text);
    // Marks are dropped before shaping, so none of them stands between a lam and an alef that
    // should merge.
    if (!showTashkeel) std::erase_if(source, IsTashkeel);
    if (source.empty()) return source;

    uint32_t options = U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK;
    if (useHinduNumbers) options |= U_SHAPE_DIGITS_EN2AN | U_SHAPE_DIGIT_TYPE_AN;
    std::u16string out;
    // A failure costs only the joining: the caller still gets readable letters, with the marks
    // already filtered as requested.
    if (!RunShaper(source, options, out)) return source;
    std::ranges::transform(out, out.begin(), CombiningMark);
    return out;
}

std::string ArabicShaper::ToLogical(std::string_view shown) {
    // The shaper is told its input is in logical order, so the display order has to be undone
    // before the letters are.
    std::u16string source = BidiText::ToLogicalOrder(Utf8::ToUtf16(shown));
    std::u16string out;
    if (source.empty() ||
        !RunShaper(source, U_SHAPE_LETTERS_UNSHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK, out))
        return Utf8::FromUtf16(source);
    return Utf8::FromUtf16(out);
}

std::string ArabicShaper::Fix(std::string_view text, bool showTashkeel, bool useHinduNumbers) {
    return Utf8::FromUtf16(BidiText::ToDisplayOrder(Shape(Utf8::ToUtf16(text), showTashkeel, useHinduNumbers)));
}

}  // namespace engine
