/*
 * Turns the arguments into a ServerOptions, starting from the defaults and stopping at the first
 * bad one. Parse walks the list once: its two lambdas fetch an option's value and move the index
 * past it, and numbers pass ToNumber's range check before they reach a field. A served file is
 * read at the point its option appears and fills the same two sets as the repeatable options. What
 * is required is checked after the loop, so options may come in any order.
 */
#include "platform/net/server/ServerOptions.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine::roomd {
namespace {

// The whole text must be the number: for "12x" from_chars stops at the x, p falls short of end and
// the text is refused. It also parses "inf" and "nan", which isfinite turns away. out may already
// be written when this returns false, so look at the result first.
bool ToNumber(const std::string& text, double min, double max, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && p == end && std::isfinite(out) && out >= min && out <= max;
}

// A file of "template PATH" and "owner-call NAME" lines; blank lines and # comments skipped.
bool ReadServedFile(const std::string& path, ServerConfig& config, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // Cut before the line is split into words, so "template a/b # note" leaves just the two
        // words; a path or name therefore cannot contain '#'.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string kind, value, extra;
        if (!(words >> kind)) continue;
        // Exactly two words: a third lands in extra and fails the line, so a path with spaces is
        // refused. Entries from the lines above a bad one are already in config by then.
        if (!(words >> value) || (words >> extra) || (kind != "template" && kind != "owner-call")) {
            error = path + ":" + std::to_string(lineNumber) + ": expected 'template PATH' or 'owner-call NAME'";
            return false;
        }
        (kind == "template" ? config.templates : config.ownerOnlyCalls).insert(value);
    }
    return true;
}

}  // namespace

// The defaults quoted here are typed by hand and must follow the initializers in ServerConfig and
// ServerOptions, for example 16 * 1024 there and 16384 here.
const char* ServerOptions::Usage() {
    return "usage: roomd [options]\n"
           "  --host ADDRESS          listen on ADDRESS (default 0.0.0.0)\n"
           "  --port N                UDP port (default 27015; 0 picks a free one)\n"
           "  --app-id ID             the application id clients must present (required)\n"
           "  --game-version V        the game version clients must present (required)\n"
           "  --served FILE           'template PATH' and 'owner-call NAME' lines\n"
           "  --template PATH         a template path clients may instantiate (repeatable)\n"
           "  --owner-call NAME       a call relayed only from the view's owner (repeatable)\n"
           "  --max-message BYTES     largest message a client may send (default 16384)\n"
           "  --rate N                messages a second per client (default 120)\n"
           "  --burst N               messages above the rate after a quiet spell (default 240)\n"
           "  --max-buffered BYTES    what a room keeps for late joiners (default 4194304)\n"
           "  --players-per-room N    (default 20)\n"
           "  --rooms N               rooms on this server (default 1000)\n"
           "  --clients N             connected clients (default 4000)\n"
           "  --idle-timeout S        seconds without a message (default 30)\n"
           "  --connect-timeout S     seconds from connecting to greeting (default 5)\n"
           "  --help                  this text\n";
}

bool ServerOptions::Parse(const std::vector<std::string>& args, ServerOptions& out, std::string& error) {
    // Drops whatever the caller had in out. After a failure out holds the options read before the
    // bad one, so it is not to be used.
    out = ServerOptions{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own ++i then reaches the next option. The
        // reference a was bound before that and still names the option in error messages.
        auto text = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        // Works in double and converts to the field's own type last. The range check before the
        // cast keeps the value within that type: 70000 for the port is refused, not wrapped into
        // 16 bits.
        auto number = [&](double min, double max, auto& into) {
            std::string v;
            double d = 0;
            if (!text(v)) return false;
            if (!ToNumber(v, min, max, d)) {
                error = a + " needs a number from " + std::to_string(static_cast<long long>(min)) + " to " +
                        std::to_string(static_cast<long long>(max)) + ", got '" + v + "'";
                return false;
            }
            into = static_cast<std::remove_reference_t<decltype(into)>>(d);
            return true;
        };
        std::string value;
        bool ok = true;
        if (a == "--help" || a == "-h") out.help = true;
        else if (a == "--host") ok = text(out.host);
        else if (a == "--port") ok = number(0, 65535, out.port);
        else if (a == "--app-id") ok = text(out.config.appId);
        else if (a == "--game-version") ok = text(out.config.gameVersion);
        else if (a == "--served") ok = text(value) && ReadServedFile(value, out.config, error);
        else if (a == "--template") ok = text(value) && out.config.templates.insert(value).second;
        else if (a == "--owner-call") ok = text(value) && out.config.ownerOnlyCalls.insert(value).second;
        else if (a == "--max-message") ok = number(64, 1 << 20, out.config.maxMessageBytes);
        else if (a == "--max-buffered") ok = number(1024, 1 << 30, out.config.maxBufferedBytesPerRoom);
        else if (a == "--rate") ok = number(1, 100000, out.config.messagesPerSecond);
        else if (a == "--burst") ok = number(1, 100000, out.config.messageBurst);
        else if (a == "--players-per-room") ok = number(1, 255, out.config.maxPlayersPerRoom);
        else if (a == "--rooms") ok = number(1, 1000000, out.config.maxRooms);
        else if (a == "--clients") ok = number(1, 4000, out.config.maxClients);
        else if (a == "--idle-timeout") ok = number(1, 86400, out.config.idleTimeoutSeconds);
        else if (a == "--connect-timeout") ok = number(1, 3600, out.config.connectTimeoutSeconds);
        else {
            error = "unknown option '" + a + "'";
            return false;
        }
        if (!ok) {
            // The lambdas and ReadServedFile set error when they fail, but an insert that finds
            // its value already in the set does not. An empty error here thus means a repeated
            // --template or --owner-call, which relies on the caller passing error in empty.
            if (error.empty()) error = a + " " + value + " is given twice";
            return false;
        }
    }
    // --help alone is a valid command line, so it lifts this demand. It does not end the loop,
    // though: a bad option after it still fails.
    if (!out.help && (out.config.appId.empty() || out.config.gameVersion.empty())) {
        error = "--app-id and --game-version are required";
        return false;
    }
    return true;
}

}  // namespace engine::roomd
