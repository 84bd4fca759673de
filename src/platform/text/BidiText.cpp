/*
 * Reorders text one line at a time with ICU's bidirectional algorithm, in either direction. Both
 * public directions go through the same line splitter and differ by one flag, which selects the
 * reordering mode and the way the base direction is chosen. Lines without right-to-left characters
 * skip ICU altogether.
 */
#include "platform/text/BidiText.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <memory>

#include "platform/core/Debug.h"
#include "platform/text/Utf8.h"

namespace engine {
namespace {

struct BidiCloser {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

bool HasRightToLeft(std::u16string_view line) {
    const auto length = static_cast<int32_t>(line.size());
    // U16_NEXT moves i past a whole surrogate pair, so right-to-left scripts outside the basic
    // plane are recognised as well.
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U16_NEXT(line.data(), i, length, c);
        if (BidiText::IsRightToLeft(static_cast<char32_t>(c))) return true;
    }
    return false;
}

std::u16string ReorderLine(std::u16string_view line, bool inverse) {
    // Such a line comes back unchanged, which also means that any bidi control characters in it
    // are kept, unlike in a reordered line.
    if (!HasRightToLeft(line)) return std::u16string(line);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_open());
    const auto length = static_cast<int32_t>(line.size());
    if (inverse) ubidi_setReorderingMode(bidi.get(), UBIDI_REORDER_INVERSE_LIKE_DIRECT);
    // Logical text takes its direction from its first strong character. That character can't be
    // trusted in displayed text, whose order has already changed, so the inverse fixes the
    // direction to right to left.
    ubidi_setPara(bidi.get(), line.data(), length, inverse ? UBIDI_RTL : UBIDI_DEFAULT_RTL, nullptr, &status);
    std::u16string out(line.size(), u'\0');
    const int32_t written = ubidi_writeReordered(bidi.get(), out.data(), length,
                                                 UBIDI_DO_MIRRORING | UBIDI_KEEP_BASE_COMBINING | UBIDI_REMOVE_BIDI_CONTROLS, &status);
    if (U_FAILURE(status)) {
        Debug::LogError(std::string("[BidiText]: Reordering failed: ") + u_errorName(status));
        return std::u16string(line);
    }
    // Removed control characters make the result shorter than the buffer, which was sized to the
    // input line.
    out.resize(static_cast<size_t>(written));
    return out;
}

}  // namespace

bool BidiText::IsRightToLeft(char32_t c) {
    const UCharDirection direction = u_charDirection(static_cast<UChar32>(c));
    return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
}

namespace {
std::u16string ReorderLines(std::u16string_view text, bool inverse) {
    std::u16string out;
    out.reserve(text.size());
    size_t start = 0;
    while (true) {
        const size_t end = text.find(u'\n', start);
        // Newlines never reach the reordering and are put back in place. For "a\n" the loop
        // handles "a" and then an empty line, so the trailing newline survives.
        out += ReorderLine(text.substr(start, end == std::u16string_view::npos ? end : end - start), inverse);
        if (end == std::u16string_view::npos) break;
        out.push_back(u'\n');
        start = end + 1;
    }
    return out;
}
}  // namespace

std::u16string BidiText::ToDisplayOrder(std::u16string_view text) { return ReorderLines(text, false); }
std::u16string BidiText::ToLogicalOrder(std::u16string_view text) { return ReorderLines(text, true); }

std::string BidiText::ToDisplayOrder(std::string_view text) {
    return Utf8::FromUtf16(ToDisplayOrder(Utf8::ToUtf16(text)));
}

}  // namespace engine
