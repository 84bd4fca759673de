#pragma once
// The README's sample scripts (scripts/samples/NAME.txt), read whole for a run of the game.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string SampleScript(const std::string& name) {
    const std::filesystem::path samples =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "scripts" / "samples";
    std::ifstream in(samples / (name + ".txt"));
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
