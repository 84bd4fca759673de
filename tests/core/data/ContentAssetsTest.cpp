/*
 * Checks the game's content rather than its logic: translations, icons and the car catalogue are
 * loaded from their assets and walked entry by entry. This catches gaps that would otherwise show
 * only in play, such as a key without Arabic text, an icon without a sprite or a catalogue car
 * without a default look.
 */
#include <set>
#include <string>

#include "core/data/CarDefaultCustomData.h"
#include "core/data/GameCars.h"
#include "core/localization/Icons.h"
#include "core/localization/Translator.h"
#include "platform/testing/EngineTest.h"
#include "platform/text/BidiText.h"
#include "platform/text/Utf8.h"

namespace {

class ContentAssetsTest : public engine::testing::EngineTest {};

bool HasArabicLetter(const std::string& text) {
    // Decoded to whole code points first, because an Arabic letter takes more than one byte in
    // UTF-8.
    for (char32_t c : engine::Utf8::ToUtf32(text))
        if (engine::BidiText::IsRightToLeft(c)) return true;
    return false;
}

}  // namespace

TEST_F(ContentAssetsTest, TranslationsHaveEveryKeyInEnglishAndArabic) {
    const Translator* table = Translator::Instance();
    ASSERT_NE(table, nullptr);
    std::set<std::string> keys;
    for (const LocalizedText& entry : table->WordList) {
        // insert() reports whether the key was new, so duplicates are caught while the set is
        // being filled.
        EXPECT_TRUE(keys.insert(entry.Key).second) << "twice: " << entry.Key;
        // English is at index 0 and Arabic at 1. This must stop the test on failure, since the
        // lines below index both.
        ASSERT_EQ(entry.Value.size(), 2u) << entry.Key;
        EXPECT_FALSE(entry.Value[0].empty()) << entry.Key;
        EXPECT_FALSE(HasArabicLetter(entry.Value[0])) << entry.Key;
        // An empty Arabic text fails here too, as it holds no letter at all.
        EXPECT_TRUE(HasArabicLetter(entry.Value[1])) << entry.Key;
    }
    for (const char* used : {"QuitGame!", "QuitGameQuestion", "Yes", "No", "Welcome", "Message"})
        EXPECT_TRUE(keys.count(used)) << used;
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ContentAssetsTest, IconsAndCarPreviewsNameKnownSprites) {
    ASSERT_NE(Icons::Instance(), nullptr);
    for (const char* used : {"Message", "Cash"}) EXPECT_NE(Icons::GetIcon(used), nullptr) << used;
    for (const IconPair& pair : Icons::Instance()->IconList) EXPECT_NE(pair.Icon.get(), nullptr) << pair.Key;

    const GameCars* cars = GameCars::Instance();
    ASSERT_NE(cars, nullptr);
    ASSERT_GE(cars->CarList.size(), 4u);
    ASSERT_LE(cars->CarList.size(), 6u);
    for (const CarInfo& car : cars->CarList) {
        EXPECT_NE(car.PreviewImage.get(), nullptr) << car.Id;
        EXPECT_FALSE(car.Path.empty()) << car.Id;
        // Price starts at 0, so a car whose price was never filled in fails here.
        EXPECT_GT(car.Price, 0) << car.Id;
        for (const ZQ::SliderLimit& limit :
             {car.ModificationLimits.AxleWidth, car.ModificationLimits.Suspension, car.ModificationLimits.RimSize})
            EXPECT_LT(limit.Min, limit.Max) << car.Id;
        // Every catalogue car has its default look.
        EXPECT_NE(CarDefaultCustomData::GetCarModificationLimits(car.Id), nullptr) << car.Id;
    }
    EXPECT_TRUE(log.Entries().empty());
}
