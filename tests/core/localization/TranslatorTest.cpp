/*
 * Checks that texts and icons are looked up by exact key and that on-screen labels follow the
 * selected language. Tables are built in memory and handed to Resources under a fixed name, where
 * the static lookups find them. Changing the language in GameSettings raises an event that live
 * labels answer by fetching their text again. Failed lookups must log and give a recognisable
 * result, so the tests watch the log as closely as the values.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/localization/Icons.h"
#include "core/localization/LanguageSelector.h"
#include "core/localization/Translator.h"
#include "core/settings/GameSettings.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/AnalyticsRecorder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/testing/EngineTest.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/SpriteCatalog.h"

using engine::ArabicShaper;
using engine::GameObject;
using Ferro::GameSettings;

namespace {

// The language numbers are also positions in an entry's list of texts: English first, Arabic
// second.
constexpr int kEnglish = 0;
constexpr int kArabic = 1;

class TranslatorTest : public engine::testing::EngineTest {
protected:
    // The store is kept in memory, so a language chosen in one test reaches no file. The assets
    // path points to a folder of its own under the temporary directory, which leaves InstallTable
    // as the source of the translation table.
    TranslatorTest() {
        engine::PlayerPrefs::OpenInMemory();
        engine::Resources::SetAssetsPath(::testing::TempDir() + "/no-assets");
    }
    ~TranslatorTest() override { engine::PlayerPrefs::Close(); }

    // Ownership of the table passes to Resources. A test that needs the missing-table case has to
    // do its lookups before calling this.
    static void InstallTable(std::vector<LocalizedText> words) {
        auto table = std::make_unique<Translator>();
        table->WordList = std::move(words);
        engine::Resources::Add("Translation", std::move(table));
    }
    // The text starts as "before", which lets a test tell a label that was never written from one
    // that was. With dontFix set, the label shows Arabic as stored instead of shaped.
    static LanguageSelector* MakeLabel(const std::string& key, bool dontFix = false) {
        GameObject* go = GameObject::Create("Label-" + key);
        go->AddComponent<engine::Text>()->set_text("before");
        go->SetActive(false);  // fields are set before the component wakes
        auto* selector = go->AddComponent<LanguageSelector>();
        selector->Key = key;
        selector->DontFixArabic = dontFix;
        go->SetActive(true);
        return selector;
    }
    static std::string Shown(const LanguageSelector* selector) {
        return selector->GetComponent<engine::Text>()->text();
    }

    engine::AnalyticsRecorder analytics;
};

}  // namespace

TEST_F(TranslatorTest, GetGivesTheSelectedLanguageShapedWhenArabic) {
    // "Play" appears twice and "play" once, so this one table covers both duplicates, where the
    // first entry wins, and letter case, which must match.
    InstallTable({{"Play", {"Play", "العب"}}, {"play", {"lower", "صغير"}}, {"Play", {"Second", "ثاني"}}});
    std::string value;
    EXPECT_EQ(Translator::Get("Play"), "Play");  // the first entry, exact key
    EXPECT_EQ(Translator::GetRaw("Play"), "Play");

    GameSettings::set_SelectedLanguage(kArabic);
    EXPECT_EQ(Translator::Get("Play"), ArabicShaper::Fix("العب"));
    // Guards the line above: if shaping changed nothing, comparing with the shaped text would
    // prove nothing.
    EXPECT_NE(Translator::Get("Play"), "العب");
    EXPECT_EQ(Translator::GetRaw("Play"), "العب");
    EXPECT_TRUE(Translator::Get("play", value));
    EXPECT_EQ(value, ArabicShaper::Fix("صغير"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TranslatorTest, MissingKeysTablesAndLanguageTextsAllReadAsMissingKeys) {
    ExpectLog(engine::LogType::Error, "[ZQ] FETAL: Translator object NOT Found !!!");
    const std::string fetal = "[ZQ] FETAL: Translator object NOT Found !!!";
    // Starts with a leftover value to show that a failed lookup empties the output instead of
    // leaving it alone.
    std::string value = "stale";
    // No table: every lookup logs and reads as a missing key, without crashing.
    EXPECT_EQ(Translator::Get("Play"), "NULL:Play");
    EXPECT_FALSE(Translator::Get("Play", value));
    EXPECT_EQ(value, "");
    EXPECT_EQ(Translator::GetRaw("Play"), "NULL:Play");
    // Three lookups give three log entries, so the failure is reported on each call and not just
    // the first.
    EXPECT_EQ(log.Count(fetal), 3);

    // A table whose entry has no Arabic text: missing in Arabic, found in English.
    InstallTable({{"EnglishOnly", {"Only"}}});
    // The entry holds one text, so the Arabic position 1 lies past its end. That must read as a
    // missing key, not as an out-of-range access.
    GameSettings::set_SelectedLanguage(kArabic);
    EXPECT_EQ(Translator::Get("EnglishOnly"), "NULL:EnglishOnly");
    EXPECT_FALSE(Translator::Get("EnglishOnly", value));
    EXPECT_EQ(Translator::GetRaw("EnglishOnly"), "NULL:EnglishOnly");
    EXPECT_EQ(Translator::Get("Absent"), "NULL:Absent");
    GameSettings::set_SelectedLanguage(kEnglish);
    EXPECT_EQ(Translator::Get("EnglishOnly"), "Only");
    EXPECT_EQ(log.Count(fetal), 3);  // the table, once found, stays

    // A new item comes with one empty text for each of the two languages.
    Translator::Instance()->AddNewItem();
    EXPECT_EQ(Translator::Instance()->WordList.back().Value, (std::vector<std::string>{"", ""}));
}

TEST_F(TranslatorTest, EveryLiveLabelFollowsEachLanguageChange) {
    ExpectLog(engine::LogType::Error, "Missing translation key Nope");
    InstallTable({{"Play", {"Play", "العب"}}, {"Yes", {"Yes", "نعم"}}});
    LanguageSelector* play = MakeLabel("Play");
    LanguageSelector* yes = MakeLabel("Yes");
    LanguageSelector* raw = MakeLabel("Play", true);
    LanguageSelector* gone = MakeLabel("Yes");
    LanguageSelector* missing = MakeLabel("Nope");
    EXPECT_EQ(Shown(play), "Play");
    EXPECT_EQ(log.Messages(engine::LogType::Error), std::vector<std::string>{"Missing translation key Nope"});
    // A destroyed label has to drop its listener, or the next language change would call into an
    // object that is gone.
    engine::Object::DestroyImmediate(gone->gameObject());

    GameSettings::set_SelectedLanguage(kArabic);
    EXPECT_EQ(Shown(play), ArabicShaper::Fix("العب"));
    EXPECT_EQ(Shown(yes), ArabicShaper::Fix("نعم"));
    EXPECT_EQ(Shown(raw), "العب");
    EXPECT_EQ(Shown(missing), "before");  // kept, logged again
    // One entry from waking in English and one from the change to Arabic.
    EXPECT_EQ(log.Count("Missing translation key Nope"), 2);

    // Setting the same language again still refreshes every label.
    play->GetComponent<engine::Text>()->set_text("scribbled");
    GameSettings::set_SelectedLanguage(kArabic);
    EXPECT_EQ(Shown(play), ArabicShaper::Fix("العب"));
    // Five labels were made and one destroyed. The label with the missing key still listens, as a
    // later language may have its text.
    EXPECT_EQ(GameSettings::OnLanguageChange.ListenerCount(), 4);
}

TEST_F(TranslatorTest, IconsAreFoundByExactKey) {
    ExpectLog(engine::LogType::Error, "[ZQ] FETAL: Icons object NOT Found !!!");
    EXPECT_EQ(Icons::GetIcon("Cash"), nullptr);
    EXPECT_EQ(log.Count("[ZQ] FETAL: Icons object NOT Found !!!"), 1);
    // Clears the expected error so that the final check covers just the lookups made with a table
    // present.
    log.Clear();

    auto table = std::make_unique<Icons>();
    engine::Sprite* cash = engine::SpriteCatalog::Add("Icons/Cash", "Cash", 64, 64);
    engine::Sprite* other = engine::SpriteCatalog::Add("Icons/Other", "Other", 64, 64);
    // Two icons share a key, and the first one is the answer. The lowercase key finds nothing and,
    // unlike a missing table, logs nothing.
    table->IconList = {{"Cash", cash}, {"Cash", other}};
    engine::Resources::Add("Icons", std::move(table));
    EXPECT_EQ(Icons::GetIcon("Cash"), cash);
    EXPECT_EQ(Icons::GetIcon("cash"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}
