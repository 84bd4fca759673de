#include <string>
#include <vector>

#include "platform/testing/EngineTest.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/BidiText.h"
#include "platform/text/DigitConverter.h"
#include "platform/text/Utf8.h"

using engine::ArabicShaper;
using engine::BidiText;
using engine::DigitConverter;
using engine::Utf8;

namespace {

std::u32string CodePoints(const std::string& text) { return Utf8::ToUtf32(text); }

std::string Chars(std::u32string codes) { return Utf8::FromUtf32(codes); }

class TextShapingTest : public engine::testing::EngineTest {};

}  // namespace

TEST_F(TextShapingTest, WordsJoinIntoTheirPresentationForms) {
    struct Case {
        const char* word;
        std::u32string logical;  // shaped, still in typing order
    };
    const Case cases[] = {
        {"ب", U"\uFE8F"},                                   // lone letter: isolated
        {"كتب", U"\uFEDB\uFE98\uFE90"},                     // initial, medial, final
        {"مرحبا", U"\uFEE3\uFEAE\uFEA3\uFE92\uFE8E"},       // reh does not join forward
        {"سلام", U"\uFEB3\uFEFC\uFEE1"},                    // joined lam-alef ligature
        {"لا", U"\uFEFB"},                                  // isolated lam-alef ligature
        {"عين", U"\uFECB\uFEF4\uFEE6"},
    };
    for (const Case& c : cases) {
        const std::u16string shaped = ArabicShaper::Shape(Utf8::ToUtf16(c.word), true, false);
        EXPECT_EQ(CodePoints(Utf8::FromUtf16(shaped)), c.logical) << c.word;
    }
}

TEST_F(TextShapingTest, FixGivesDisplayOrderAndHonoursItsOptions) {
    struct Case {
        const char* text;
        bool showTashkeel;
        bool useHinduNumbers;
        std::u32string display;
    };
    const Case cases[] = {
        {"مرحبا", true, false, U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        // diacritics dropped: the same letters as the bare word
        {"مَرْحَبًا", false, false, U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        {"عدد 25", true, false, U"25 \uFEA9\uFEAA\uFECB"},
        {"عدد 25", true, true, U"\u0662\u0665 \uFEA9\uFEAA\uFECB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodePoints(ArabicShaper::Fix(c.text, c.showTashkeel, c.useHinduNumbers)), c.display) << c.text;

    // Kept diacritics stay combining marks, each after the letter it sits on.
    EXPECT_EQ(CodePoints(ArabicShaper::Fix("مَرْحَبًا", true, false)),
              U"\uFE8E\uFE92\u064B\uFEA3\u064E\uFEAE\u0652\uFEE3\u064E");
}

TEST_F(TextShapingTest, MixedTextIsPutInDisplayOrder) {
    const std::string marhaba = Chars(U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3");  // "مرحبا" as drawn
    const std::string salam = Chars(U"\uFEE1\uFEFC\uFEB3");                // "سلام" as drawn
    struct Case {
        std::string text;
        std::string display;
    };
    const Case cases[] = {
        {"Score: 10", "Score: 10"},                        // nothing right to left: untouched
        {"Hello مرحبا", "Hello " + marhaba},               // left-to-right line
        {"مرحبا Hello 123", "Hello 123 " + marhaba},       // right-to-left line, Latin run kept
        {"سلام 42 مرحبا", marhaba + " 42 " + salam},       // numbers keep their digit order
        {"(مرحبا)", "(" + marhaba + ")"},                  // brackets mirrored
        {"سلام\nHi مرحبا", salam + "\nHi " + marhaba},    // each line on its own
    };
    for (const Case& c : cases) EXPECT_EQ(ArabicShaper::Fix(c.text), c.display) << c.text;
}

TEST_F(TextShapingTest, RightToLeftCharacterTest) {
    struct Case {
        char32_t c;
        bool rightToLeft;
    };
    const Case cases[] = {
        {U'\u0627', true},  {U'\uFEFB', true}, {U'\u05D0', true},  // Arabic, presentation form, Hebrew
        {U'A', false},      {U'1', false},     {U'\u0661', false}, // digits of both shapes are weak
        {U' ', false},      {U'\u064E', false},                    // space, a diacritic
    };
    for (const Case& c : cases) EXPECT_EQ(BidiText::IsRightToLeft(c.c), c.rightToLeft) << static_cast<int>(c.c);
}

TEST_F(TextShapingTest, DigitConversionBothWays) {
    EXPECT_EQ(DigitConverter::ToArabicIndic("Room 2024-9"), "Room ٢٠٢٤-٩");
    EXPECT_EQ(DigitConverter::ToWestern("٢٠٢٤ ۱۲ x"), "2024 12 x");
    EXPECT_EQ(DigitConverter::ToWestern(DigitConverter::ToArabicIndic("0123456789")), "0123456789");
}

TEST_F(TextShapingTest, MalformedUtf8ReadsAsReplacementCharacters) {
    const std::string bad = std::string("\xFF") + "ب" + "\xD9";
    EXPECT_EQ(CodePoints(ArabicShaper::Fix(bad)), (std::u32string{U'\uFFFD', U'\uFE8F', U'\uFFFD'}));
    EXPECT_EQ(Utf8::First(bad), U'\uFFFD');
    EXPECT_EQ(Utf8::First(""), U'\0');
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TextShapingTest, ShownTextReadsBackInLogicalOrder) {
    // Lines led by Arabic, as the game shows them, and plain left-to-right text.
    const char* samples[] = {"مرحبا بكم", "السيارة 3 BMW", "لا إله", "plain English 42"};
    for (const char* s : samples) EXPECT_EQ(engine::ArabicShaper::ToLogical(engine::ArabicShaper::Fix(s)), s) << s;
}
