// The game in a window on a virtual display (xvfb-run with Mesa's software renderer): runs of
// the executable save screenshots, and the pixels are checked against the rectangles and
// colours the screen layouts give (assets/Layouts) and for the district's world behind its
// HUD; a pointer click and keys sent through the display server reach the game.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/testing/EngineTest.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr float kScreenWidth = 1920, kScreenHeight = 1080;  // the screen the layouts are made for
constexpr int kShotWidth = 1280, kShotHeight = 720;          // the window, drawn at 2/3 scale

struct Rgb {
    int r = 0, g = 0, b = 0;
    int DistanceTo(Rgb o) const { return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)}); }
};

// A rectangle in picture pixels, top-left origin.
struct Box {
    float x0, y0, x1, y1;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    explicit Picture(const fs::path& file) {
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 3);
        if (data) rgb.assign(data, data + static_cast<size_t>(width) * height * 3), stbi_image_free(data);
    }
    Rgb At(int x, int y) const {
        x = std::clamp(x, 0, width - 1), y = std::clamp(y, 0, height - 1);
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

// An object of a screen layout: where it lies and the colour of its image.
struct Placed {
    Box box{};
    bool hasColor = false;
    bool opaque = false;
    Rgb color;
    float fontSize = 0;
};

float At(const Json& v, int i, float fallback) { return v.is_array() && v.size() == 2 ? v[i].get<float>() : fallback; }

// Follows the path of names through the layout file, placing each rectangle in its parent's
// the way the UI model does (anchors, pivot, position, size; a text without a rectangle
// covers its parent); the result is in the screenshots' pixels.
Placed Layout(const std::string& file, const std::string& path) {
    std::ifstream in(fs::path(GAME_ASSETS_DIR) / "Layouts" / file);
    Json node = Json::parse(in);
    float x0 = 0, y0 = 0, x1 = kScreenWidth, y1 = kScreenHeight;  // bottom-left origin
    std::stringstream names(path);
    std::string name;
    std::getline(names, name, '/');  // the canvas spans the screen
    EXPECT_EQ(node["name"], name);
    while (std::getline(names, name, '/')) {
        const Json* child = nullptr;
        for (const Json& c : node["children"])
            if (c["name"] == name) child = &c;
        if (!child) {
            ADD_FAILURE() << "no " << name << " in " << file;
            return {};
        }
        node = *child;
        const bool stretch = !node.contains("rect") && node.contains("text");
        const Json rect = node.value("rect", Json::object());
        const float amin[2] = {At(rect.value("anchorMin", Json()), 0, stretch ? 0 : 0.5f), At(rect.value("anchorMin", Json()), 1, stretch ? 0 : 0.5f)};
        const float amax[2] = {At(rect.value("anchorMax", Json()), 0, stretch ? 1 : 0.5f), At(rect.value("anchorMax", Json()), 1, stretch ? 1 : 0.5f)};
        const float pivot[2] = {At(rect.value("pivot", Json()), 0, 0.5f), At(rect.value("pivot", Json()), 1, 0.5f)};
        const float size[2] = {At(rect.value("size", Json()), 0, stretch ? 0 : 100), At(rect.value("size", Json()), 1, stretch ? 0 : 100)};
        const float pos[2] = {At(rect.value("pos", Json()), 0, 0), At(rect.value("pos", Json()), 1, 0)};
        const float lo[2] = {x0, y0}, span[2] = {x1 - x0, y1 - y0};
        float out[2][2];
        for (int a = 0; a < 2; ++a) {
            const float a0 = lo[a] + amin[a] * span[a], a1 = lo[a] + amax[a] * span[a];
            const float w = a1 - a0 + size[a];
            const float p = a0 + (a1 - a0) * pivot[a] + pos[a];
            out[a][0] = p - pivot[a] * w, out[a][1] = out[a][0] + w;
        }
        x0 = out[0][0], x1 = out[0][1], y0 = out[1][0], y1 = out[1][1];
    }
    Placed placed;
    const float sx = kShotWidth / kScreenWidth, sy = kShotHeight / kScreenHeight;
    placed.box = {x0 * sx, (kScreenHeight - y1) * sy, x1 * sx, (kScreenHeight - y0) * sy};
    if (node.contains("image") && node["image"].contains("color")) {
        const std::string hex = node["image"]["color"];
        placed.hasColor = true;
        placed.color = {std::stoi(hex.substr(1, 2), nullptr, 16), std::stoi(hex.substr(3, 2), nullptr, 16),
                        std::stoi(hex.substr(5, 2), nullptr, 16)};
        placed.opaque = hex.size() < 9 || hex.substr(7, 2) == "FF";
    }
    if (node.contains("text")) placed.fontSize = node["text"].value("fontSize", 36.0f) * sy;
    return placed;
}

// Points just inside the rectangle's edges and corners, away from its middle where a label is.
std::vector<std::pair<int, int>> EdgePoints(const Box& b) {
    const float in = 3;
    std::vector<std::pair<int, int>> points;
    for (float fx : {0.0f, 0.5f, 1.0f})
        for (float fy : {0.0f, 1.0f}) {
            points.push_back({static_cast<int>(b.x0 + in + fx * (b.width() - 2 * in)), static_cast<int>(b.y0 + in + fy * (b.height() - 2 * in))});
            points.push_back({static_cast<int>(b.x0 + in + fy * (b.width() - 2 * in)), static_cast<int>(b.y0 + in + fx * (b.height() - 2 * in))});
        }
    return points;
}

// A panel: drawn over its whole rectangle in its layout colour (or in one colour where it is
// see-through or something lies over it), and not beyond it.
void ExpectPanel(const Picture& pic, const std::string& file, const std::string& path, bool layoutColour = true) {
    SCOPED_TRACE(path);
    const Placed p = Layout(file, path);
    const Rgb inside = p.opaque && layoutColour ? p.color : pic.At(static_cast<int>(p.box.x0 + 3), static_cast<int>(p.box.y0 + 3));
    for (auto [x, y] : EdgePoints(p.box))
        EXPECT_LE(pic.At(x, y).DistanceTo(inside), 12) << "at " << x << "," << y;
    const int outside = static_cast<int>(p.box.x0) - 4;
    if (outside >= 0) {
        EXPECT_GT(pic.At(outside, static_cast<int>((p.box.y0 + p.box.y1) / 2)).DistanceTo(inside), 12);
    }
}

// The pixels of a label's letters inside its rectangle (short of its rounded edges): clearly
// apart from its background.
std::vector<std::pair<int, int>> Ink(const Picture& pic, const Box& b, Rgb background) {
    std::vector<std::pair<int, int>> ink;
    for (int y = static_cast<int>(b.y0) + 2; y < static_cast<int>(b.y1) - 2; ++y)
        for (int x = static_cast<int>(b.x0) + 2; x < static_cast<int>(b.x1) - 2; ++x)
            if (pic.At(x, y).DistanceTo(background) > 80) ink.push_back({x, y});
    return ink;
}

// A label: letters drawn inside its rectangle, around its middle (the layouts centre them).
void ExpectText(const Picture& pic, const std::string& file, const std::string& path) {
    SCOPED_TRACE(path);
    const Placed p = Layout(file, path);
    const Rgb background = pic.At(static_cast<int>(p.box.x0 + 2), static_cast<int>(p.box.y0 + 2));
    const auto ink = Ink(pic, p.box, background);
    ASSERT_GT(ink.size(), 40u) << "no letters drawn";
    float minX = 1e9f, maxX = -1e9f;
    for (auto [x, y] : ink) minX = std::min(minX, float(x)), maxX = std::max(maxX, float(x));
    EXPECT_NEAR((minX + maxX) / 2, (p.box.x0 + p.box.x1) / 2, p.box.width() * 0.1f);
}

void ExpectNotUniform(const Picture& pic) {
    std::set<int> colours;
    for (size_t i = 0; i + 2 < pic.rgb.size(); i += 3 * 97) colours.insert(pic.rgb[i] << 16 | pic.rgb[i + 1] << 8 | pic.rgb[i + 2]);
    EXPECT_GT(colours.size(), 8u);
}

// The world behind the HUD: the ground fills the bottom rows, the sky shows above the
// street, and things stand between them (neither picture half is one colour).
void ExpectWorld(const Picture& pic) {
    const Rgb sky{120, 158, 199};
    int skyAbove = 0, groundBelow = 0, samples = 0;
    std::set<int> shades;
    for (int x = 0; x < pic.width; x += 8) {
        ++samples;
        for (int y = 0; y < pic.height / 2; y += 8) skyAbove += pic.At(x, y).DistanceTo(sky) <= 6;
        groundBelow += pic.At(x, pic.height - 4).DistanceTo(sky) > 30;
        for (int y = pic.height / 6; y < pic.height; y += 24) {
            const Rgb c = pic.At(x, y);
            shades.insert(c.r / 16 << 8 | c.g / 16 << 4 | c.b / 16);
        }
    }
    EXPECT_GT(skyAbove, samples / 4) << "no sky: the view is inside something";
    EXPECT_GT(groundBelow, samples * 9 / 10) << "no ground under the view";
    EXPECT_GT(shades.size(), 6u) << "nothing stands in the street";
}

// The local player's position in a dump: the line "player NAME at (X, Y, Z) ...".
std::vector<float> PlayerPosition(const std::string& dump) {
    const size_t line = dump.find("player \"");
    if (line == std::string::npos) return {};
    const size_t open = dump.find(" at (", line);
    std::vector<float> p(3);
    if (open == std::string::npos ||
        std::sscanf(dump.c_str() + open, " at (%f, %f, %f)", &p[0], &p[1], &p[2]) != 3)
        return {};
    return p;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a shell command; returns what it printed and fails the test unless it ends with 0.
std::string RunCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << out;
    return out;
}

class WindowRunTest : public engine::testing::EngineTest {
protected:
    fs::path dir = TempDir();  // of this process alone: the whole executable runs beside single tests

    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    }

    // Runs the shell commands on a fresh virtual display, the tests' headless switch lifted.
    // Tests run side by side look for a free display from numbers of their own. Under the
    // address sanitizer the leak check is off: the display's libraries (D-Bus, Mesa) keep
    // allocations to the end of the process.
    std::string OnDisplay(const std::string& commands) {
        const fs::path file = dir / "run.sh";
        std::ofstream(file) << "set -e\n" << commands;
        const std::string from = std::to_string(100 + getpid() % 800);
        return RunCommand("env -u GAME_TEST ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" xvfb-run -a -n " +
                          from + " -s '-screen 0 1280x720x24' sh '" + file.string() + "' 2>&1");
    }

    std::string Game(const std::string& args) {
        return std::string("'") + GAME_EXECUTABLE + "' --data-dir '" + (dir / "data").string() + "' " + args;
    }

    std::string Script(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }

    // Where a screenshot of the run goes, quoted for the script. Appended piece by piece: GCC 12
    // at -O3 warns falsely (-Wrestrict) on "\"" + ....
    std::string Shot(const std::string& name) const {
        std::string quoted = "\"";
        quoted += (dir / name).string();
        quoted += '"';
        return quoted;
    }

    Picture Read(const std::string& name) {
        Picture pic(dir / name);
        EXPECT_EQ(pic.width, kShotWidth) << name;
        EXPECT_EQ(pic.height, kShotHeight) << name;
        return pic;
    }
};

TEST_F(WindowRunTest, ScreensAreDrawnWhereTheLayoutsPutThem) {
    // Each screen is taken once its fade-in is over (the language panel's takes three seconds).
    const std::string first = Script("first.txt",
                                     "when-visible \"Start-Up Canvas/LanguagePanel/ArabicBttn\"\n"
                                     "3.5 screenshot " + Shot("language.png") + "\n3.6 quit\n");
    const std::string later = Script("later.txt",
                                     "when-visible \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
                                     "0.5 click \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
                                     "1.5 screenshot " + Shot("menu-en.png") + "\n"
                                     "1.6 click \"Main-Menu Canvas/MainScreen/SettingsBttn\"\n"
                                     "when-visible \"Settings Canvas/SettingsPanelObject/LanguageRow/Arabic\"\n"
                                     "1 screenshot " + Shot("settings.png") + "\n"
                                     "1.1 click \"Settings Canvas/SettingsPanelObject/LanguageRow/Arabic\"\n"
                                     "1.2 click \"Settings Canvas/SettingsPanelObject/ExitSettingsButton\"\n"
                                     "2.2 screenshot " + Shot("menu-ar.png") + "\n2.3 quit\n");
    OnDisplay(Game("--fast --script '" + first + "'") + "\n" + Game("--fast --finish-story --script '" + later + "'") + "\n");

    {
        SCOPED_TRACE("language choice");
        const Picture pic = Read("language.png");
        ExpectNotUniform(pic);
        for (const char* button : {"ArabicBttn", "EnglishBttn"}) {
            ExpectPanel(pic, "Start-Up.json", std::string("Start-Up Canvas/LanguagePanel/") + button);
            ExpectText(pic, "Start-Up.json", std::string("Start-Up Canvas/LanguagePanel/") + button + "/Label");
        }
        ExpectText(pic, "Start-Up.json", "Start-Up Canvas/LanguagePanel/Title");

        // "العربية" read from the right: its first letter, the alef, is the tall thin stroke
        // standing apart at the right end; the round last letter is at the left end.
        const Placed label = Layout("Start-Up.json", "Start-Up Canvas/LanguagePanel/ArabicBttn/Label");
        const Placed button = Layout("Start-Up.json", "Start-Up Canvas/LanguagePanel/ArabicBttn");
        std::vector<int> columnInk(pic.width, 0);
        for (auto [x, y] : Ink(pic, label.box, button.color)) ++columnInk[x];
        int right = pic.width - 1;
        while (right > 0 && !columnInk[right]) --right;
        int stroke = right;
        while (stroke > 0 && columnInk[stroke - 1]) --stroke;
        int left = 0;
        while (left < right && !columnInk[left]) ++left;
        int leftEnd = left;
        while (leftEnd < right && columnInk[leftEnd + 1]) ++leftEnd;
        const int strokeWidth = right - stroke + 1;
        const int strokeHeight = *std::max_element(columnInk.begin() + stroke, columnInk.begin() + right + 1);
        EXPECT_LE(strokeWidth, label.fontSize * 0.2f);
        EXPECT_GE(strokeHeight, label.fontSize * 0.45f);
        EXPECT_GT(leftEnd - left + 1, 2 * strokeWidth) << "the left end of the label is another stroke";
    }
    for (const char* name : {"menu-en.png", "menu-ar.png"}) {
        SCOPED_TRACE(name);
        const Picture pic = Read(name);
        ExpectNotUniform(pic);
        for (const char* button : {"FreePlayBttn", "MultiplayerBttn", "SettingsBttn"}) {
            ExpectPanel(pic, "Main-Menu.json", std::string("Main-Menu Canvas/MainScreen/") + button);
            ExpectText(pic, "Main-Menu.json", std::string("Main-Menu Canvas/MainScreen/") + button + "/Label");
        }
        for (const char* button : {"FacebookBttn", "InstagramBttn", "YoutubeBttn"})
            ExpectPanel(pic, "Main-Menu.json", std::string("Main-Menu Canvas/MainScreen/Social/") + button);
        ExpectPanel(pic, "Main-Menu.json", "Main-Menu Canvas/EnterUsernamePopup");
        ExpectText(pic, "Main-Menu.json", "Main-Menu Canvas/MainScreen/Title");
    }
    {
        // The two languages draw different letters on the same buttons.
        const Picture en = Read("menu-en.png"), ar = Read("menu-ar.png");
        const Box label = Layout("Main-Menu.json", "Main-Menu Canvas/MainScreen/FreePlayBttn/Label").box;
        int differing = 0;
        for (int y = static_cast<int>(label.y0); y < static_cast<int>(label.y1); ++y)
            for (int x = static_cast<int>(label.x0); x < static_cast<int>(label.x1); ++x)
                differing += en.At(x, y).DistanceTo(ar.At(x, y)) > 80;
        EXPECT_GT(differing, 100);
    }
    {
        SCOPED_TRACE("settings");
        const Picture pic = Read("settings.png");
        ExpectNotUniform(pic);
        ExpectText(pic, "Settings.json", "Settings Canvas/SettingsPanelObject/Title");
        for (const char* option : {"English", "Arabic"}) {
            // The chosen one is marked by a see-through panel over it.
            ExpectPanel(pic, "Settings.json", std::string("Settings Canvas/SettingsPanelObject/LanguageRow/") + option, false);
            ExpectText(pic, "Settings.json", std::string("Settings Canvas/SettingsPanelObject/LanguageRow/") + option + "/Label");
        }
        ExpectPanel(pic, "Settings.json", "Settings Canvas/SettingsPanelObject/MainVolume/Slider");
    }
}

// Escape typed into the window opens the quit question; a click on its Yes quits the game
// long before the run's time limit.
TEST_F(WindowRunTest, KeysAndClicksInTheWindowReachTheGame) {
    const fs::path menu = dir / "menu.png", question = dir / "question.png", out = dir / "out.txt";
    const Box yes = Layout("Popups.json", "Popups Canvas/UIContainer/Panel/TwoBttnsGroup/OkBttn").box;
    const int yesX = static_cast<int>((yes.x0 + yes.x1) / 2), yesY = static_cast<int>((yes.y0 + yes.y1) / 2);
    const std::string script = Script("shots.txt",
                                      "when-visible \"Main-Menu Canvas/MainScreen/SettingsBttn\"\n"
                                      "0.5 screenshot " + Shot("menu.png") + "\n"
                                      "when-visible \"Popups Canvas/UIContainer/Panel/Title\"\n"
                                      "1 screenshot " + Shot("question.png") + "\n");
    OnDisplay("wait_for() { i=0; while [ ! -s \"$1\" ]; do i=$((i+1)); [ $i -lt 900 ] || exit 3; sleep 0.1; done; sleep 0.3; }\n" +
              Game("--finish-story --seconds 40 --dump --script '" + script + "'") + " > '" + out.string() + "' &\n"
              "game=$!\n"
              "wait_for '" + menu.string() + "'\n"
              "window=$(xdotool search --name 'ZQ City' | head -n 1)\n"
              "xdotool mousemove --window \"$window\" 640 100\n"
              "xdotool key Escape\n"
              "wait_for '" + question.string() + "'\n"
              "xdotool mousemove --window \"$window\" " + std::to_string(yesX) + " " + std::to_string(yesY) + " click 1\n"
              "wait $game\n");

    const Picture pic = Read("question.png");
    ExpectPanel(pic, "Popups.json", "Popups Canvas/UIContainer/Panel/TwoBttnsGroup/OkBttn");
    ExpectText(pic, "Popups.json", "Popups Canvas/UIContainer/Panel/Title");
    const std::string text = ReadFile(out);
    const size_t end = text.find("== screen end ");
    ASSERT_NE(end, std::string::npos) << text;
    EXPECT_LT(std::stof(text.substr(end + 14)), 30.0f) << text;
}

// Free Play in the district: on foot and at the wheel of the parked car the world is drawn
// behind the HUD of each.
TEST_F(WindowRunTest, TheDistrictIsDrawnOnFootAndDriving) {
    const std::string script = Script("district.txt",
                                      "when-visible \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
                                      "0.1 click \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
                                      "0.5 click \"Main-Menu Canvas/MainScreen/FreePlayBttn\"\n"
                                      "when-scene Gameplay\n"
                                      "1 screenshot " + Shot("foot.png") + "\n"
                                      "1.2 joystick Main-Joystick 0 1\n"
                                      "1.6 joystick Main-Joystick 0 0\n"
                                      "when-visible \"Gameplay HUD/EnterCarBttn\"\n"
                                      "0.5 screenshot " + Shot("near-car.png") + "\n"
                                      "0.6 button Get-In\n"
                                      "when-visible \"Gameplay HUD/ExitCarBttnHolder/ExitCarBttn\"\n"
                                      "1 button-down Gas\n"
                                      "2.5 screenshot " + Shot("driving.png") + "\n2.6 quit\n");
    OnDisplay(Game("--fast --finish-story --script '" + script + "'") + "\n");

    for (const char* name : {"foot.png", "near-car.png", "driving.png"}) {
        SCOPED_TRACE(name);
        const Picture pic = Read(name);
        ExpectNotUniform(pic);
        ExpectWorld(pic);
        ExpectPanel(pic, "Gameplay.json", "Gameplay Canvas/SettingsBttn");
        ExpectText(pic, "Gameplay.json", "Gameplay Canvas/SettingsBttn/Label");
    }
    ExpectPanel(Read("near-car.png"), "Gameplay-HUD.json", "Gameplay HUD/EnterCarBttn");
    {
        // Driving moves the view: the street ahead is another picture than the one on foot.
        const Picture foot = Read("foot.png"), driving = Read("driving.png");
        int differing = 0, samples = 0;
        for (int y = 0; y < foot.height; y += 8)
            for (int x = 0; x < foot.width; x += 8) ++samples, differing += foot.At(x, y).DistanceTo(driving.At(x, y)) > 30;
        EXPECT_GT(differing, samples / 4);
    }
}

// A held down in the window walks the character to the camera's left (north along the sidewalk,
// clear of the parked car), and let go stops it: its position in the dumps before, after and a
// while after moves once. (xdotool is given the key's own symbol, "a": for "A" it holds Shift
// too, which is the sprint key.)
TEST_F(WindowRunTest, KeysInTheWindowDriveTheCharacter) {
    const fs::path ready = dir / "ready.png", out = dir / "out.txt";
    const std::string script = Script("walk.txt",
                                      "when-visible \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
                                      "0.1 click \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
                                      "0.5 click \"Main-Menu Canvas/MainScreen/FreePlayBttn\"\n"
                                      "when-scene Gameplay\n"
                                      "1 dump\n"
                                      "1.2 screenshot " + Shot("ready.png") + "\n"
                                      "when-visible \"Gameplay Canvas/SettingsBttn\"\n"
                                      "7 dump\n9 dump\n9.1 quit\n");
    OnDisplay("wait_for() { i=0; while [ ! -s \"$1\" ]; do i=$((i+1)); [ $i -lt 900 ] || exit 3; sleep 0.1; done; sleep 0.3; }\n" +
              Game("--finish-story --seconds 60 --script '" + script + "'") + " > '" + out.string() + "' &\n"
              "game=$!\n"
              "wait_for '" + ready.string() + "'\n"
              "window=$(xdotool search --name 'ZQ City' | head -n 1)\n"
              "xdotool mousemove --window \"$window\" 640 600\n"
              "xdotool keydown a\nsleep 2\nxdotool keyup a\n"
              "wait $game\n");

    const std::string text = ReadFile(out);
    std::vector<std::vector<float>> positions;
    for (size_t at = text.find("== screen at "); at != std::string::npos; at = text.find("== screen at ", at + 1))
        positions.push_back(PlayerPosition(text.substr(at, text.find("== screen at ", at + 1) - at)));
    ASSERT_EQ(positions.size(), 3u) << text;
    for (const auto& p : positions) ASSERT_EQ(p.size(), 3u) << text;
    const auto walked = [&](int from, int to) {
        return std::hypot(positions[to][0] - positions[from][0], positions[to][2] - positions[from][2]);
    };
    EXPECT_GT(walked(0, 1), 3.0f) << text;
    EXPECT_LT(walked(1, 2), 0.2f) << "the character walks on after the key was let go\n" << text;
}

}  // namespace
