/*
 * Counting and truncating share one walk over ICU's cluster boundaries. The text is converted to
 * UTF-16 for it, so offsets are in UTF-16 units and must be applied to that form, not to the UTF-8
 * input.
 */
#include "platform/text/Graphemes.h"

#include <unicode/ubrk.h>

#include "platform/text/Utf8.h"

namespace engine {
namespace {

// The UTF-16 offset after maxCount clusters (or the text's end).
std::size_t CutOffset(const std::u16string& text, std::size_t maxCount, std::size_t* counted) {
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* breaks = ubrk_open(UBRK_CHARACTER, "", reinterpret_cast<const UChar*>(text.data()),
                                       static_cast<int32_t>(text.size()), &status);
    std::size_t count = 0;
    std::size_t offset = 0;
    if (U_FAILURE(status)) {
        // Without the iterator every code unit stands alone: never more than asked for.
        count = std::min(maxCount, text.size());
        offset = count;
    } else {
        // Each boundary is the end of a cluster. For "e", U+0301, "x" and a limit of 1, the first
        // boundary is 2, so the accent stays with its letter. A limit of 0 leaves the offset at 0.
        for (int32_t next = ubrk_next(breaks); next != UBRK_DONE && count < maxCount; next = ubrk_next(breaks)) {
            ++count;
            offset = static_cast<std::size_t>(next);
        }
        ubrk_close(breaks);
    }
    if (counted) *counted = count;
    return offset;
}

}  // namespace

std::size_t Graphemes::Count(std::string_view utf8) {
    std::size_t counted = 0;
    // The largest size_t serves as no limit, so the walk runs to the end of the text.
    CutOffset(Utf8::ToUtf16(utf8), static_cast<std::size_t>(-1), &counted);
    return counted;
}

std::string Graphemes::Truncate(std::string_view utf8, std::size_t maxCount) {
    const std::u16string text = Utf8::ToUtf16(utf8);
    return Utf8::FromUtf16(std::u16string_view(text).substr(0, CutOffset(text, maxCount, nullptr)));
}

}  // namespace engine
