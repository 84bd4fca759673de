#pragma once
// Command-line options of the game executable.
#include <string>
#include <vector>

namespace app {

struct GameOptions {
    bool fast = false;             // virtual clock: frames run back to back
    std::string scriptPath;        // timed input script
    bool dumpAtEnd = false;        // print the screen when the run ends
    std::vector<float> dumpTimes;  // and at these game times
    std::string dataDir;           // where the store and logs live; empty: the XDG data dir
    float seconds = -1.0f;         // stop after this much game time; below 0: no limit
    bool ownWeapons = false;       // developer option: the stored profile owns every weapon
    bool finishStory = false;      // developer option: mark the stored profile's story as finished
    bool headless = false;         // no window even when a display is there
    struct Screenshot {
        float time = 0.0f;
        std::string file;
    };
    std::vector<Screenshot> screenshots;  // the window saved as PNG at these game times
    std::string server;            // room server for online play, HOST:PORT; empty: none
    std::string scene;             // developer option: open this scene instead of the first one
    bool help = false;

    // Parses argv; on a bad option returns false with error set.
    static bool Parse(const std::vector<std::string>& args, GameOptions& out, std::string& error);
    static const char* Usage();
};

}  // namespace app
