#pragma once
// Arabic text for a renderer without shaping of its own: letters joined into their
// presentation forms (initial, medial, final, isolated, lam-alef ligatures) and each line put
// in display order.
#include <string>
#include <string_view>

namespace engine {

class ArabicShaper {
public:
    // Joined letters in logical order. Without showTashkeel the diacritics are dropped;
    // with useHinduNumbers the digits 0-9 become Arabic-Indic digits.
    static std::u16string Shape(std::u16string_view text, bool showTashkeel, bool useHinduNumbers);

    // The text as it is drawn: shaped as above, then in display order.
    static std::string Fix(std::string_view text, bool showTashkeel = true, bool useHinduNumbers = false);

    // What a fixed text says: letters back in their base forms, in logical order.
    static std::string ToLogical(std::string_view shown);

    // True for the Arabic diacritics (harakat, tanwin, shadda, sukun, Quranic marks).
    static bool IsTashkeel(char16_t c);
};

}  // namespace engine
