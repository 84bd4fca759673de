/*
 * Checks how timed input scripts are read from text and from disk, and how the game's command line
 * is turned into options. Scripts and options follow the same pattern: a static function returns
 * success or failure and writes to an object and an error string that the caller passes in. The
 * error texts are compared in full, so rewording a message means changing the expectation here
 * too. Size checks use ASSERT, which ends the test before a later line can index past the end of a
 * vector; the other checks mostly use EXPECT, so one run can report several mismatches.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/runner/GameOptions.h"
#include "app/runner/InputScript.h"
#include "platform/testing/EngineTest.h"

using app::GameOptions;
using app::InputScript;

TEST(InputScriptTest, ParsesCommandsInTimeOrderWithinEachWait) {
    InputScript s;
    std::string error;
    // The times are written out of order on purpose, and the text mixes in a comment line, a
    // trailing comment, a blank line and quoted arguments with spaces.
    ASSERT_TRUE(InputScript::Parse("# first run\n5 quit\n1.5 click \"Start-Up Canvas/ArabicBttn\"  # the choice\n\n"
                                   "2 axis TouchPad-X -0.5\n"
                                   "when-scene Gameplay\n1 dump\n0 type \"Ali B\"\n"
                                   "when-visible \"Popups Canvas/UIContainer\"\n"
                                   "when-near player -2 0.5 4\n0 drive-to 10 -20 30\n1 drive-after 0 -5.5 20\n",
                                   s, error))
        << error;
    // Commands before the first wait form a block of their own, which with the three when- lines
    // makes four.
    ASSERT_EQ(s.blocks().size(), 4u);
    const auto& start = s.blocks()[0];
    EXPECT_EQ(start.wait, "");
    ASSERT_EQ(start.commands.size(), 3u);
    EXPECT_EQ(start.commands[0].verb, "click");
    EXPECT_EQ(start.commands[0].args, std::vector<std::string>{"Start-Up Canvas/ArabicBttn"});
    // Written first but due last: the times 5, 1.5 and 2 are sorted to 1.5, 2 and 5, so quit ends
    // at index 2.
    EXPECT_EQ(start.commands[2].verb, "quit");
    const auto& gameplay = s.blocks()[1];
    EXPECT_EQ(gameplay.wait, "when-scene");
    EXPECT_EQ(gameplay.target, "Gameplay");
    // Comment and blank lines count towards the line number: the first five lines are the comment,
    // quit, click, the blank one and axis.
    EXPECT_EQ(gameplay.line, 6);
    ASSERT_EQ(gameplay.commands.size(), 2u);
    // Times are ordered inside their own block only, so type at 0 comes before dump at 1 here, and
    // neither mixes with the commands of the first block.
    EXPECT_EQ(gameplay.commands[0].verb, "type");
    EXPECT_EQ(gameplay.commands[0].args, std::vector<std::string>{"Ali B"});
    EXPECT_EQ(s.blocks()[2].wait, "when-visible");
    EXPECT_EQ(s.blocks()[2].target, "Popups Canvas/UIContainer");
    // A wait followed directly by another wait keeps its block, with no commands in it.
    EXPECT_TRUE(s.blocks()[2].commands.empty());
    const auto& near = s.blocks()[3];
    EXPECT_EQ(near.wait, "when-near");
    EXPECT_EQ(near.target, "player");
    // Exact comparison works because -2, 0.5 and 4 have exact binary float values.
    EXPECT_EQ(near.x, -2.0f);
    EXPECT_EQ(near.z, 0.5f);
    EXPECT_EQ(near.radius, 4.0f);
    ASSERT_EQ(near.commands.size(), 2u);
    // Numeric arguments stay as the text that was written, although Parse refuses ones that are
    // not numbers.
    EXPECT_EQ(near.commands[0].args, (std::vector<std::string>{"10", "-20", "30"}));
    EXPECT_EQ(near.commands[1].verb, "drive-after");
    EXPECT_EQ(near.commands[1].args, (std::vector<std::string>{"0", "-5.5", "20"}));
}

TEST(InputScriptTest, MalformedLinesNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"x click A", "script line 1: expected a time in seconds, got 'x'"},
        {"1 jump", "script line 1: unknown command 'jump'"},
        {"\n1 key Nope",
         "script line 2: unknown key 'Nope'; the keys are Backspace, Tab, Return, Escape, Space, Delete, Alpha0, Alpha1, "
         "Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, "
         "R, S, T, U, V, W, X, Y, Z, UpArrow, DownArrow, RightArrow, LeftArrow, LeftShift, RightShift, LeftControl, "
         "RightControl, LeftAlt, RightAlt, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Mouse0, Mouse1, Mouse2"},
        {"1 cl\x1b[2Jick A", "script line 1: unknown command 'cl\\x1b[2Jick'"},  // a terminal escape is shown, not sent
        {"1 \"click\x07\"", "script line 1: unknown command 'click\\x07'"},
        {"1 axis X", "script line 1: 'axis' takes 2 argument(s)"},
        {"1 joystick J a 1", "script line 1: expected a number, got 'a'"},
        {"-1 quit", "script line 1: expected a time in seconds, got '-1'"},
        {"1 click \"A B", "script line 1: a quoted argument is not closed"},
        {"when-scene", "script line 1: 'when-scene' takes 1 argument(s)"},
        {"1 type", "script line 1: 'type' takes 1 argument(s)"},
        {"when-near player 1 2", "script line 1: 'when-near' takes 4 argument(s)"},
        {"when-near player 1 z 3", "script line 1: expected a number, got 'z'"},
        {"when-near player 1 2 0", "script line 1: the radius must be above 0, got '0'"},
        {"when-seen X", "script line 1: unknown wait 'when-seen'"},
        {"1 drive-to 1 2", "script line 1: 'drive-to' takes 3 argument(s)"},
        {"1 drive-to 1 north 20", "script line 1: expected a number, got 'north'"},
        {"1 drive-after 1 2", "script line 1: 'drive-after' takes 3 argument(s)"},
        {"1 drive-after pedestrian 2 20", "script line 1: expected a number, got 'pedestrian'"},
    };
    for (const Case& c : cases) {
        // A fresh script and error for each case, so a message left by an earlier case cannot
        // satisfy a later one.
        InputScript s;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, s, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(InputScriptTest, MessagesCutLongTextsWithoutSplittingACharacter) {
    EXPECT_EQ(InputScript::Printable(std::string(70, 'a')), std::string(60, 'a') + "...");
    const std::string arabic = "\xd8\xb3";  // one letter, two bytes
    // The Arabic letter takes bytes 60 and 61, so a plain cut at 60 bytes would leave half of it;
    // the whole letter is kept and only the tail is dropped.
    EXPECT_EQ(InputScript::Printable(std::string(59, 'a') + arabic + "tail"), std::string(59, 'a') + arabic + "...");
    // The tab becomes four visible characters, a backslash, x, 0 and 9.
    EXPECT_EQ(InputScript::Printable("tab\there"), "tab\\x09here");
}

TEST(InputScriptTest, ScriptFiles) {
    // Of this process alone: the whole test executable runs beside the single tests.
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("input-script-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    InputScript s;
    std::string error;

    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it. The byte order mark is a separate literal because a hex escape would otherwise
    // swallow the digit 1 after it.
    std::ofstream(dir / "bom.txt") << "\xEF\xBB\xBF" << "1 key Escape\n2 quit\n";
    ASSERT_TRUE(InputScript::Load((dir / "bom.txt").string(), s, error)) << error;
    ASSERT_EQ(s.blocks().size(), 1u);
    EXPECT_EQ(s.blocks()[0].commands.size(), 2u);

    EXPECT_FALSE(InputScript::Load(dir.string(), s, error));
    EXPECT_EQ(error, "the script '" + dir.string() + "' is a directory, not a file");
    EXPECT_FALSE(InputScript::Load((dir / "missing.txt").string(), s, error));
    // The tail is the system's own text for a file that does not exist.
    EXPECT_EQ(error, "cannot read the script '" + (dir / "missing.txt").string() + "': No such file or directory");
    std::filesystem::remove_all(dir);
}

TEST(GameOptionsTest, OptionsAndTheirErrors) {
    GameOptions o;
    std::string error;
    // A value may follow its option as the next argument or after an equals sign, and --dump takes
    // several times separated by commas.
    ASSERT_TRUE(GameOptions::Parse({"--fast", "--script", "a.txt", "--dump=1,2.5", "--data-dir", "/tmp/x", "--seconds", "30",
                                     "--server", "127.0.0.1:27015"}, o, error));
    EXPECT_TRUE(o.fast);
    EXPECT_EQ(o.server, "127.0.0.1:27015");
    EXPECT_EQ(o.scriptPath, "a.txt");
    EXPECT_EQ(o.dumpTimes, (std::vector<float>{1.0f, 2.5f}));
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_FLOAT_EQ(o.seconds, 30.0f);
    EXPECT_FALSE(GameOptions::Parse({"--script"}, o, error));
    EXPECT_EQ(error, "--script needs a value");
    EXPECT_FALSE(GameOptions::Parse({"--bogus"}, o, error));
    EXPECT_EQ(error, "unknown option '--bogus'");
    EXPECT_FALSE(GameOptions::Parse({"--dump=a"}, o, error));

    // Screenshots keep the rest of the value as the file name, colons and all.
    ASSERT_TRUE(GameOptions::Parse({"--headless", "--screenshot", "12.5:a:b.png", "--screenshot", "3:c.png"}, o, error));
    EXPECT_TRUE(o.headless);
    // Repeating --screenshot adds an entry instead of replacing the earlier one.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_FLOAT_EQ(o.screenshots[0].time, 12.5f);
    // Only the first colon separates time from name: 12.5:a:b.png gives 12.5 and a:b.png.
    EXPECT_EQ(o.screenshots[0].file, "a:b.png");
    // In turn: no colon, a time that is not a number, an empty file name and a negative time. All
    // four get the same message, which quotes the value as given.
    for (const char* bad : {"12.5", "x:a.png", "3:", "-1:a.png"}) {
        EXPECT_FALSE(GameOptions::Parse({"--screenshot", bad}, o, error)) << bad;
        EXPECT_EQ(error, std::string("--screenshot needs TIME:FILE.png, got '") + bad + "'");
    }
}
