/*
 * Turns script text into blocks of commands sorted by time. Load reads the whole file and hands it
 * to Parse, which splits each line into words and either opens a new block or adds a command to
 * the latest one. Verbs, argument counts, numbers and key names are checked here, so whoever runs
 * the blocks can rely on them. Parsing stops at the first bad line, and out then holds only part
 * of the script.
 */
#include "app/runner/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "platform/input/KeyCodeNames.h"

namespace app {
namespace {
// Verb -> number of arguments.
const std::map<std::string, size_t>& Verbs() {
    // An entry here only makes a verb parse; GameRunner::Execute must also have a branch for it,
    // or it does nothing.
    static const std::map<std::string, size_t> verbs = {
        {"click", 1},       {"type", 1},      {"key", 1},  {"key-down", 1}, {"key-up", 1}, {"button", 1},
        {"button-down", 1}, {"button-up", 1}, {"axis", 2}, {"joystick", 3}, {"dump", 0},   {"screenshot", 1},
        {"drive-to", 3},    {"drive-after", 3}, {"drive-off", 0}, {"quit", 0}};
    return verbs;
}

// Words separated by blanks; "double quotes" keep blanks inside one word; '#' starts a comment.
bool Split(const std::string& line, std::vector<std::string>& words) {
    std::string word;
    // inWord is kept apart from word being empty, so that "" counts as an empty argument instead
    // of vanishing.
    bool quoted = false, inWord = false;
    for (char c : line) {
        // Inside quotes '#' and blanks are plain text. There is no escape, so an argument cannot
        // contain a double quote.
        if (quoted) {
            if (c == '"') quoted = false;
            else word += c;
        } else if (c == '"') {
            // Quotes may also open in the middle of a word: ab"c d" gives the one word abc d.
            quoted = inWord = true;
        } else if (c == '#') {
            // Needs no blank before it: a#b gives the word a.
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::exchange(word, {}));
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) return false;
    if (inWord) words.push_back(word);
    return true;
}

// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "'" + ....
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    quoted += InputScript::Printable(text);
    quoted += '\'';
    return quoted;
}

// The whole text must be a number: for "5s" strtof stops at the s, so it fails. "inf" and "nan" do
// parse, and isfinite rejects them. out is written even on failure.
bool IsNumber(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}
}  // namespace

std::string InputScript::Printable(std::string_view text) {
    constexpr size_t kLongest = 60;
    std::string shown;
    size_t i = 0;
    // The limit counts bytes put out, not read, and is tested before each byte. An escape adds
    // four, so the text can end slightly above 60.
    for (; i < text.size() && shown.size() < kLongest; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 names readable.
        if (byte < 0x20 || byte == 0x7F) {
            static const char hex[] = "0123456789abcdef";
            shown += "\\x";
            // High half first: 0x1B gives 1 and b, shown as \x1b.
            shown += hex[byte >> 4];
            shown += hex[byte & 0xF];
        } else {
            shown += text[i];
        }
    }
    // Cut after a whole UTF-8 sequence, never inside one.
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) shown += text[i++];
    if (i < text.size()) shown += "...";
    return shown;
}

bool InputScript::Parse(const std::string& text, InputScript& out, std::string& error) {
    // Drops earlier contents and starts with a block that has no wait, so blocks_.back() is valid
    // for commands above the first when- line.
    out.blocks_.assign(1, ScriptBlock{});
    // Editors may start a UTF-8 file with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream lines(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(number) + ": " + why;
            return false;
        };
        std::vector<std::string> parts;
        if (!Split(line, parts)) return fail("a quoted argument is not closed");
        if (parts.empty()) continue;
        if (parts[0].starts_with("when-")) {
            const bool near = parts[0] == "when-near";
            if (!near && parts[0] != "when-scene" && parts[0] != "when-visible" && parts[0] != "when-log" &&
                parts[0] != "when-dump")
                return fail("unknown wait " + Quote(parts[0]));
            const size_t args = near ? 4 : 1;
            // Must come before parts[1] and the numbers are read.
            if (parts.size() != args + 1) return fail(Quote(parts[0]) + " takes " + std::to_string(args) + " argument(s)");
            ScriptBlock block{parts[0], parts[1], 0.0f, 0.0f, 0.0f, number, {}};
            if (near) {
                // In the order of the arguments: parts[2] is x, parts[3] is z and parts[4] is the
                // radius.
                float* numbers[] = {&block.x, &block.z, &block.radius};
                for (size_t i = 0; i < 3; ++i)
                    if (!IsNumber(parts[i + 2], *numbers[i])) return fail("expected a number, got " + Quote(parts[i + 2]));
                if (block.radius <= 0.0f) return fail("the radius must be above 0, got " + Quote(parts[4]));
            }
            out.blocks_.push_back(std::move(block));
            continue;
        }
        ScriptCommand cmd;
        cmd.line = number;
        if (!IsNumber(parts[0], cmd.time) || cmd.time < 0.0f) return fail("expected a time in seconds, got " + Quote(parts[0]));
        if (parts.size() < 2) return fail("missing command");
        cmd.verb = parts[1];
        auto verb = Verbs().find(cmd.verb);
        if (verb == Verbs().end()) return fail("unknown command " + Quote(cmd.verb));
        cmd.args.assign(parts.begin() + 2, parts.end());
        if (cmd.args.size() != verb->second)
            return fail("'" + cmd.verb + "' takes " + std::to_string(verb->second) + " argument(s)");
        // Covers key, key-down and key-up. Execute dereferences the result of the same lookup, so
        // an unknown name has to be stopped here.
        if (cmd.verb.rfind("key", 0) == 0 && !engine::KeyCodeFromName(cmd.args[0]))
            return fail("unknown key " + Quote(cmd.args[0]) + "; the keys are " + engine::KeyCodeNamesList());
        float value = 0.0f;
        const bool driving = cmd.verb == "drive-to" || cmd.verb == "drive-after";
        const bool numbers = driving || cmd.verb == "axis" || cmd.verb == "joystick";
        // For axis and joystick the first argument is a control's name, so checking starts at 1.
        // The two drive verbs take numbers only. value is thrown away; the arguments stay text.
        for (size_t i = driving ? 0 : 1; numbers && i < cmd.args.size(); ++i)
            if (!IsNumber(cmd.args[i], value)) return fail("expected a number, got " + Quote(cmd.args[i]));
        out.blocks_.back().commands.push_back(std::move(cmd));
    }
    // Lines may be out of order within a block, but commands never move across a when- line.
    // Stable, so commands with equal times run in the order written.
    for (ScriptBlock& block : out.blocks_)
        std::stable_sort(block.commands.begin(), block.commands.end(),
                         [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
    std::error_code ec;
    // Asked first because on some systems a directory opens like a file and fails only on reading,
    // with a less clear message.
    if (std::filesystem::is_directory(path, ec)) {
        error = "the script " + Quote(path) + " is a directory, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    if (!in || !(ss << in.rdbuf()) || in.bad()) {
        error = "cannot read the script " + Quote(path) + ": " + std::error_code(errno, std::generic_category()).message();
        return false;
    }
    return Parse(ss.str(), out, error);
}

}  // namespace app
