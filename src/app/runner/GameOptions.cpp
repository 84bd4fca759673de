/*
 * Turns the command line into a GameOptions value in a single pass from left to right, and holds
 * the help text that goes with it. Options that take a value consume the following argument, and
 * numbers go through one strict check that admits only finite values from zero up. The first
 * argument that does not fit ends the pass with a message in the caller's error string. A new
 * option needs both a branch in the parser and a line in the help text, as nothing links the two.
 */
#include "app/runner/GameOptions.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace app {
namespace {
// The end pointer must reach the end of the string, so "5s" fails, as do "", "-1", "nan" and
// "1e50", which overflows to infinity. The output is written even on failure, so callers use it
// only after true.
bool ToFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out) && out >= 0.0f;
}
}  // namespace

const char* GameOptions::Usage() {
    return "usage: game [options]\n"
           "  --fast             run on a virtual clock, frames back to back\n"
           "  --script FILE      feed the timed input commands of FILE\n"
           "  --dump[=T1,T2..]   print what is on screen at the given game times (seconds),\n"
           "                     or at the end of the run when no time is given\n"
           "  --data-dir DIR     keep the store and the logs in DIR (a fresh DIR is a first run)\n"
           "  --seconds N        stop after N seconds of game time\n"
           "  --headless         no window, even when a display is there\n"
           "  --screenshot T:FILE  save the window as a PNG file at game time T (repeatable)\n"
           "  --finish-story     (developer) mark the stored profile's story mission as finished\n"
           "  --own-weapons      (developer) give the stored profile every weapon with the store's ammunition\n"
           "  --server HOST:PORT the room server (roomd) for online play\n"
           "  --scene NAME       (developer) open the scene NAME (for example Developer) instead of the intro\n"
           "  --help             this text\n";
}

bool GameOptions::Parse(const std::vector<std::string>& args, GameOptions& out, std::string& error) {
    // Starts from the defaults, so nothing of the caller's earlier values remains. After a failure
    // the result holds whatever was read up to that point; after success the error string is left
    // untouched.
    out = GameOptions{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves the loop index past it, so it is not read again as an
        // option. The argument is taken as it stands: in "--script --fast" the file is "--fast".
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--fast") {
            out.fast = true;
        } else if (a == "--finish-story") {
            out.finishStory = true;
        } else if (a == "--own-weapons") {
            out.ownWeapons = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--screenshot") {
            std::string v;
            if (!value(v)) return false;
            // The first colon splits time from file, so "2.5:a:b.png" means 2.5 s and "a:b.png". A
            // missing colon is tested before the text is cut; ":a.png" fails on its empty time and
            // "2:" on its empty file.
            const size_t colon = v.find(':');
            Screenshot shot;
            if (colon == std::string::npos || !ToFloat(v.substr(0, colon), shot.time) || colon + 1 == v.size()) {
                error = "--screenshot needs TIME:FILE.png, got '" + v + "'";
                return false;
            }
            shot.file = v.substr(colon + 1);
            // Repeats add up here, whereas for options with a single value, such as --scene, the
            // last one wins.
            out.screenshots.push_back(shot);
        } else if (a == "--script") {
            if (!value(out.scriptPath)) return false;
        } else if (a == "--server") {
            if (!value(out.server)) return false;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--seconds") {
            std::string v;
            if (!value(v)) return false;
            if (!ToFloat(v, out.seconds)) {
                error = "--seconds needs a number of seconds, got '" + v + "'";
                return false;
            }
        } else if (a == "--dump") {
            // Kept apart from the list of times, so --dump and --dump=1 can be given together and
            // both take effect.
            out.dumpAtEnd = true;
        } else if (a.rfind("--dump=", 0) == 0) {
            // Skips the seven characters of "--dump=". The list "1,2.5" gives two times and "1,,2"
            // fails on the empty item, but "1," passes with one time, since getline finds nothing
            // after the last comma. A bare "--dump=" adds no time and does not set dumpAtEnd.
            std::stringstream list(a.substr(7));
            for (std::string item; std::getline(list, item, ',');) {
                float t = 0.0f;
                if (!ToFloat(item, t)) {
                    error = "--dump= needs times in seconds, got '" + item + "'";
                    return false;
                }
                // Times are kept in the order given, without sorting or dropping duplicates.
                out.dumpTimes.push_back(t);
            }
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

}  // namespace app
