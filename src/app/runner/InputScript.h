#pragma once
// A timed input script for scripted runs of the game, one command a line:
//
//   # comment
//   1.5 click Canvas/LanguagePanel/ArabicBttn   click a UI object by name or path
//   1.5 click "Start-Up Canvas/LanguagePanel"   (quotes keep blanks inside one argument)
//   2   key Escape                              tap a key (down, then up a frame later)
//   2   key-down LeftShift | key-up LeftShift
//   3   button Jump                             tap a touch button
//   3   button-down Gas | button-up Gas
//   4   axis TouchPad-X 0.5                     set a touch axis
//   4   joystick Main-Joystick 0 1              move a joystick (x y)
//   5   dump                                    print what is on screen
//   9   quit
//
// Times are seconds of the game clock (unscaled) from the start of the run.
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptCommand {
    float time = 0.0f;
    std::string verb;
    std::vector<std::string> args;
    int line = 0;
};

class InputScript {
public:
    // Parses text; on a malformed line returns false with error naming the line.
    static bool Parse(const std::string& text, InputScript& out, std::string& error);
    static bool Load(const std::string& path, InputScript& out, std::string& error);
    // A script's text as messages show it: bytes that are not printable escaped (\x07), long
    // texts cut ("...").
    static std::string Printable(std::string_view text);

    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;  // sorted by time, stable
};

}  // namespace app
