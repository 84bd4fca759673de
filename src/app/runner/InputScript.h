#pragma once
// A timed input script for scripted runs of the game, one command a line:
//
//   # comment
//   1.5 click Canvas/LanguagePanel/ArabicBttn   click a UI object by name or path
//   1.5 click "Start-Up Canvas/LanguagePanel"   (quotes keep blanks inside one argument)
//   1.6 type "Ali"                              type into the focused input field
//   2   key Escape                              tap a key (down, then up a frame later)
//   2   key-down LeftShift | key-up LeftShift
//   3   button Jump                             tap a touch button
//   3   button-down Gas | button-up Gas
//   4   axis TouchPad-X 0.5                     set a touch axis
//   4   joystick Main-Joystick 0 1              move a joystick (x y)
//   5   dump                                    print what is on screen
//   5   screenshot menu.png                     save the window as a PNG file
//   when-scene Gameplay                         wait until "Gameplay" is the active scene
//   when-visible "Popups Canvas/UIContainer"    wait until the object is shown
//   6   drive-to 0 120 30                       drive the player's car toward a point (x z) at
//                                               30 km/h with the steer, gas and brake buttons
//   7   drive-after 0 -5 20                     the same toward the living pedestrian nearest
//                                               the point (x z), following it as it walks
//   8   drive-off                               stop driving it (those buttons up)
//   when-log "police_escape"                    wait until a log line holds the text
//   when-dump "stars 2"                         wait until the screen dump holds the text
//   when-near player 0 120 5                    wait until the object (or "player": the car
//                                               being driven, else the character; or
//                                               "pedestrian": any living one) stands
//                                               within 5 m of the point (x z)
//   9   quit
//
// Times are seconds of the game clock (unscaled): from the start of the run, and after a
// when- line from the moment its condition held. A when- line waits until every command
// above it has run.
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

// The commands after a when- line (or from the start of the script, with no wait).
struct ScriptBlock {
    std::string wait;    // "when-scene", "when-visible", ... or empty for the start of the run
    std::string target;  // the scene name, object path or text waited for
    float x = 0.0f, z = 0.0f, radius = 0.0f;  // the ground circle of when-near
    int line = 0;
    std::vector<ScriptCommand> commands;  // sorted by time, stable
};

class InputScript {
public:
    // Parses text; on a malformed line returns false with error naming the line.
    static bool Parse(const std::string& text, InputScript& out, std::string& error);
    static bool Load(const std::string& path, InputScript& out, std::string& error);
    // A script's text as messages show it: bytes that are not printable escaped (\x07), long
    // texts cut ("...").
    static std::string Printable(std::string_view text);

    const std::vector<ScriptBlock>& blocks() const { return blocks_; }

private:
    std::vector<ScriptBlock> blocks_;  // the first one starts with the run
};

}  // namespace app
