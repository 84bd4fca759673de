/*
 * Covers two menu popups: one that asks for a rating every few visits, and one that asks for a
 * display name until the profile has one. The rating tests create the popup again and again, as
 * menu visits would, with the visit count and the refusal flag carried between them in
 * PlayerPrefs. The name tests check cleaning and length on their own first, then drive the whole
 * prompt through its input field and button. Lengths are counted in characters as a reader sees
 * them, not in bytes or code points.
 */
#include "core/menu/EnterUsernamePopup.h"
#include "core/menu/RateUsPopup.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/Application.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

using namespace engine;

namespace {
class MenuPiecesTest : public engine::testing::EngineTest {
protected:
    // A fresh in-memory store for each test: the rating schedule depends on the saved count, so
    // leftovers would shift it.
    void SetUp() override { PlayerPrefs::OpenInMemory(); }

    // One creation of the popup, as each menu visit makes; returns whether it asked.
    struct Popup {
        RateUsPopup* rate;
        std::vector<Button*> stars;
        Button *submit, *cancel;
    };
    // The popup stays inactive until its fields are set, because it decides whether to ask as it
    // wakes. PopUpRoot is a separate object that starts hidden, so finding it active means the
    // popup chose to show itself.
    Popup Create() {
        GameObject* go = GameObject::Create("RateUs");
        go->SetActive(false);
        auto* rate = go->AddComponent<RateUsPopup>();
        GameObject* root = GameObject::Create("PopUpRoot");
        root->SetActive(false);
        rate->PopUpRoot = root;
        // Submit sits on the popup's own object; cancel is filled in below, after the stars.
        Popup p{rate, {}, go->AddComponent<Button>(), nullptr};
        for (int i = 0; i < 5; ++i) {
            auto* star = GameObject::Create("Star" + std::to_string(i))->AddComponent<Button>();
            rate->StarButtons.emplace_back(star);
            rate->Stars.emplace_back(GameObject::Create("Lit" + std::to_string(i)));
            p.stars.push_back(star);
        }
        p.cancel = GameObject::Create("Cancel")->AddComponent<Button>();
        rate->SubmitBttn = p.submit;
        rate->CancelBttn = p.cancel;
        go->SetActive(true);
        return p;
    }
    static bool Shown(const Popup& p) { return p.rate->PopUpRoot->activeSelf(); }
};
}  // namespace

// The first visit asks and leaves the count at 1. The next two find 1 and 2 and stay quiet, and
// the fourth finds 3 and asks again. A low rating puts the count back to 0, so the visit after it
// asks at once. A good rating clears CanRate, which ends the asking whatever the count says.
TEST_F(MenuPiecesTest, RatingPopupAsksEveryFewSessionsUntilAGoodRating) {
    Popup first = Create();
    EXPECT_TRUE(Shown(first));
    EXPECT_EQ(PlayerPrefs::GetInt("sessions"), 1);
    first.cancel->onClick.Invoke();
    EXPECT_FALSE(Shown(first));

    EXPECT_FALSE(Shown(Create()));  // sessions 1
    EXPECT_FALSE(Shown(Create()));  // sessions 2
    Popup fourth = Create();        // sessions 3: asks again
    EXPECT_TRUE(Shown(fourth));

    // Stars count from zero, so index 1 is the second star: its light goes on and the third stays
    // dark.
    fourth.stars[1]->onClick.Invoke();  // two stars: not enough for the store
    EXPECT_TRUE(fourth.rate->Stars[1]->activeSelf());
    EXPECT_FALSE(fourth.rate->Stars[2]->activeSelf());
    fourth.submit->onClick.Invoke();
    EXPECT_FALSE(Shown(fourth));
    EXPECT_EQ(PlayerPrefs::GetInt("sessions"), 0);
    EXPECT_TRUE(Application::openedURLs().empty());

    Popup fifth = Create();  // the count started over: asks at once
    EXPECT_TRUE(Shown(fifth));
    // Index 3 is four stars, which is enough to open the store page.
    fifth.stars[3]->onClick.Invoke();
    fifth.submit->onClick.Invoke();
    // Stops the test here if no page was opened, since the next line reads the first entry.
    ASSERT_EQ(Application::openedURLs().size(), 1u);
    EXPECT_EQ(Application::openedURLs()[0], fifth.rate->StoreLink());
    EXPECT_NE(fifth.rate->StoreLink().find("/store/apps/details?id=com.tolvek."), std::string::npos);
    EXPECT_EQ(PlayerPrefs::GetInt("CanRate"), 0);
    // Five visits are more than the usual gap of two quiet ones, so the silence cannot come from
    // the count alone.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Shown(Create()));
}

// Cleaning trims the ends, removes tags, control characters and invisible marks, and cuts at
// twenty visible characters. A lone "<" with no closing bracket is ordinary text and stays. In the
// flag case nineteen letters and the first flag make twenty, so the second flag goes as a whole;
// cutting by code point would have split a pair.
TEST_F(MenuPiecesTest, DisplayNameIsCleanedBeforeItIsSaved) {
    struct Case {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"  Sara  ", "Sara"},
        {"<color=red>Boss</color>", "Boss"},
        {"Ali\tBaba\n", "AliBaba"},
        {"a<b", "a<b"},
        {"محمد الفارس", "محمد الفارس"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
        {"عبدالرحمنعبدالرحمنعبدالرحمن", "عبدالرحمنعبدالرحمنعب"},  // twenty letters, not twenty bytes
        {"Sa\u200Bra\u200C\u200D\uFEFF", "Sara"},                 // zero-width characters
        {"\u2066Sara\u2069\u2067\u2068\u061C", "Sara"},          // bidi isolates and the Arabic letter mark
        // Twenty user-perceived characters: the flags and the marked letters stay whole.
        {"ABCDEFGHIJKLMNOPQRS\U0001F1F8\U0001F1E6\U0001F1EA\U0001F1EC", "ABCDEFGHIJKLMNOPQRS\U0001F1F8\U0001F1E6"},
        {"ABCDEFGHIJKLMNOPQRSe\u0301\u0302x", "ABCDEFGHIJKLMNOPQRSe\u0301\u0302"},
        {"\u0628\u0650\u0633\u0652\u0645\u0650 \u0627\u0644\u0644\u0651\u064E\u0647\u0650 \u0627\u0644\u0631\u0651\u064E\u062D\u0652\u0645\u064E\u0646\u0650",
         "\u0628\u0650\u0633\u0652\u0645\u0650 \u0627\u0644\u0644\u0651\u064E\u0647\u0650 \u0627\u0644\u0631\u0651\u064E\u062D\u0652\u0645\u064E\u0646\u0650"},
    };
    for (const Case& c : cases) EXPECT_EQ(EnterUsernamePopup::CleanName(c.typed), c.saved) << c.typed;
}

// Four visible characters is the least that passes: "Sami" does, while "Sam" padded with invisible
// marks does not. Three flags are six code points yet still count as three.
TEST_F(MenuPiecesTest, OnlyVisibleCharactersCountTowardsALongEnoughName) {
    struct Case {
        const char* typed;
        bool longEnough;
    } cases[] = {
        {"\u200B\u200C\u200D\uFEFF\u2066\u2069\u061C", false},  // nothing visible
        {"Sam\u200B\u200B", false},
        {"e\u0301e\u0301e\u0301", false},  // three letters with their accents
        {"\U0001F1F8\U0001F1E6\U0001F1EA\U0001F1EC\U0001F1EB\U0001F1F7", false},  // three flags
        {"Sami", true},
        {"\u0633\u064E\u0627\u0645\u0650\u064A", true},  // four Arabic letters with two marks
    };
    for (const Case& c : cases) {
        // The name is cleaned before it is measured, in the order the prompt's result depends on.
        EXPECT_EQ(EnterUsernamePopup::IsLongEnough(EnterUsernamePopup::CleanName(c.typed)), c.longEnough) << c.typed;
    }
}

TEST_F(MenuPiecesTest, NamePromptEnablesSubmitAfterThreeCharactersAndSavesOnce) {
    // The name is saved into the loaded profile, so the data has to exist before the prompt is
    // used.
    PlayerDataManager::LoadData();
    GameObject* go = GameObject::Create("EnterName");
    go->SetActive(false);
    auto* prompt = go->AddComponent<EnterUsernamePopup>();
    auto* input = GameObject::Create("Input")->AddComponent<InputField>();
    auto* submit = GameObject::Create("Submit")->AddComponent<Button>();
    prompt->Input = input;
    prompt->Submit = submit;
    Ref<GameObject> ref(go);
    go->SetActive(true);
    EXPECT_FALSE(submit->interactable());
    input->set_text("Sam");
    EXPECT_FALSE(submit->interactable());
    input->set_text("سامي");  // four letters, eight bytes
    EXPECT_TRUE(submit->interactable());
    // Spaces and tags are typed on purpose: the saved name must be the cleaned one, not the raw
    // input.
    input->set_text("  Sami<b></b>  ");
    submit->onClick.Invoke();
    Step();
    EXPECT_EQ(PlayerDataManager::Data->Profile.DisplayName, "Sami");
    EXPECT_FALSE(ref);

    // With a name set, the prompt goes away without asking.
    GameObject* again = GameObject::Create("EnterName");
    // No Input or Submit is wired here, so the path taken when a name exists has to manage without
    // them.
    again->AddComponent<EnterUsernamePopup>();
    Ref<GameObject> againRef(again);
    Step();
    EXPECT_FALSE(againRef);
}
