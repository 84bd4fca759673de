/*
 * Builds UI trees from JSON text and checks them through the text dump of the screen, the
 * components they end up with, and the log. Objects are looked up by path, such as Menu/Play, then
 * clicked, typed into or given further components. The dump is compared as one exact string, so
 * the order of children in the JSON, the two-space indent and the number format all matter.
 */
#include "platform/core/GameObject.h"
#include "platform/testing/EngineTest.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScreenDump.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiLayout.h"

using namespace engine;

namespace {
class ScreenLayoutTest : public engine::testing::EngineTest {};

// The first three children must appear in the dump. Hidden is inactive and Faded sits at alpha 0,
// so neither their own text nor that of a descendant (Ghost) may be printed.
const char* kMenu = R"({"name": "Menu", "canvas": {"order": 2}, "children": [
  {"name": "Title", "rect": {"pos": [0, 200], "size": [600, 80]}, "text": {"value": "Welcome"}},
  {"name": "Play", "rect": {"pos": [0, 0], "size": [300, 80]}, "image": {"color": "#2E7D32FF"}, "button": {},
   "children": [{"name": "Label", "text": {"value": "Play"}}]},
  {"name": "Online", "rect": {"pos": [0, -100], "size": [300, 80]}, "image": {}, "button": {"interactable": false}},
  {"name": "Hidden", "active": false, "text": {"value": "secret"}},
  {"name": "Faded", "canvasGroup": {"alpha": 0}, "children": [{"name": "Ghost", "text": {"value": "ghost"}}]}]})";
}  // namespace

TEST_F(ScreenLayoutTest, BuiltLayoutPrintsItsVisibleTextsAndButtonsAndTakesClicks) {
    GameObject* menu = UiLayout::Build(UiLayout::Json::parse(kMenu));
    ASSERT_NE(menu, nullptr);
    Step();
    // Lines follow the tree depth first: Play comes before its own Label, and Label before the
    // next sibling Online. Online has no text child, so it yields a button line alone.
    EXPECT_EQ(ScreenDump::Write(),
              "canvas \"Menu\" order 2\n"
              "  text \"Menu/Title\": Welcome\n"
              "  button \"Menu/Play\" interactable\n"
              "  text \"Menu/Play/Label\": Play\n"
              "  button \"Menu/Online\" disabled\n");

    int clicks = 0;
    GameObject::Find("Menu/Play")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // This succeeds only if the built canvas can be hit by raycasts, since a canvas without a
    // raycaster takes no clicks.
    EXPECT_TRUE(EventSystem::Click(GameObject::Find("Menu/Play")));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenLayoutTest, ArabicIsPrintedInLogicalOrder) {
    GameObject* menu = UiLayout::Build(UiLayout::Json::parse(R"({"name": "C", "canvas": {}, "children": [{"name": "T", "text": {}}]})"));
    // The component holds the shaped string, but the dump is expected to give back the text as it
    // was before Fix, so the dump has to undo the shaping.
    menu->transform()->Find("T")->GetComponent<Text>()->set_text(ArabicShaper::Fix("مرحبا بكم"));
    EXPECT_EQ(ScreenDump::Write(), "canvas \"C\" order 0\n  text \"C/T\": مرحبا بكم\n");
}

// A bar's image shows the filled part of itself, from the left or from the bottom.
TEST_F(ScreenLayoutTest, AnImageFillMakesAFilledBar) {
    GameObject* hud = UiLayout::Build(UiLayout::Json::parse(R"({"name": "H", "canvas": {}, "children": [
      {"name": "Across", "image": {"fill": "horizontal"}}, {"name": "Up", "image": {"fill": "vertical"}},
      {"name": "Plain", "image": {}}]})"));
    ASSERT_NE(hud, nullptr);
    const struct {
        const char* name;
        Image::Type type;
        // An image without a fill key stays Simple and keeps the default method Radial360; the key
        // has to change both type and method.
        Image::FillMethod method;
    } cases[] = {{"Across", Image::Type::Filled, Image::FillMethod::Horizontal},
                 {"Up", Image::Type::Filled, Image::FillMethod::Vertical},
                 {"Plain", Image::Type::Simple, Image::FillMethod::Radial360}};
    for (const auto& c : cases) {
        const Image* image = hud->transform()->Find(c.name)->GetComponent<Image>();
        EXPECT_EQ(image->type(), c.type) << c.name;
        EXPECT_EQ(image->fillMethod(), c.method) << c.name;
    }
}

TEST_F(ScreenLayoutTest, BadLayoutIsLoggedAndLeavesNothingBehind) {
    // Errors are announced to the fixture before the loop provokes them. Each text appears again
    // in the table below, so a changed message must be edited in both places.
    ExpectLog(engine::LogType::Error, "UiLayout: unknown key \"wobble\" on \"B\"");
    ExpectLog(engine::LogType::Error, "UiLayout: expected [x, y], got [1]");
    ExpectLog(engine::LogType::Error, "UiLayout: every object needs a \"name\"");
    ExpectLog(engine::LogType::Error, "UiLayout: unknown image fill \"sideways\"");
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"name": "A", "children": [{"name": "B", "wobble": 1}]})", "UiLayout: unknown key \"wobble\" on \"B\""},
        {R"({"name": "A", "rect": {"pos": [1]}})", "UiLayout: expected [x, y], got [1]"},
        {R"({"children": []})", "UiLayout: every object needs a \"name\""},
        {R"({"name": "A", "image": {"fill": "sideways"}})", "UiLayout: unknown image fill \"sideways\""},
    };
    for (const Case& c : cases) {
        // Clearing first leaves just this case's message in the log, so the comparison also shows
        // that one bad layout logs one error and not several.
        log.Clear();
        EXPECT_EQ(UiLayout::Build(UiLayout::Json::parse(c.json)), nullptr);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{c.error});
        // In the first case the fault lies in child B, after its parent A has been read, so a
        // failed build must also leave no half-made parent.
        EXPECT_EQ(GameObject::Find("A"), nullptr);
    }
}

TEST_F(ScreenLayoutTest, ControlsArePrintedWithTheirTextValueOrStateAndTypingReachesTheFocusedField) {
    UiLayout::Build(UiLayout::Json::parse(
        R"({"name": "C", "canvas": {}, "children": [{"name": "Name"}, {"name": "Volume"}, {"name": "Shadows"}]})"));
    // The layout makes bare named objects; the controls are added here in code, which shows that
    // the dump goes by components and not by JSON keys.
    auto* field = GameObject::Find("C/Name")->AddComponent<InputField>();
    GameObject::Find("C/Volume")->AddComponent<Slider>()->set_value(0.25f);
    // A toggle starts switched on, so it is turned off to get the other state printed.
    GameObject::Find("C/Shadows")->AddComponent<Toggle>()->set_isOn(false);
    EXPECT_FALSE(EventSystem::TypeText("lost")) << "nothing is focused";
    EventSystem::SetSelectedGameObject(field->gameObject());
    EXPECT_TRUE(EventSystem::TypeText("Ali"));
    EXPECT_EQ(ScreenDump::Write(),
              "canvas \"C\" order 0\n"
              "  input \"C/Name\" focused: Ali\n"
              "  slider \"C/Volume\" 0.25 of 0.00..1.00\n"
              "  toggle \"C/Shadows\" off\n");
    EventSystem::SetSelectedGameObject(nullptr);
    EXPECT_FALSE(EventSystem::TypeText("x")) << "the edit ended with the selection";
    // Losing the selection ends the edit but keeps what was typed.
    EXPECT_EQ(field->text(), "Ali");
}
