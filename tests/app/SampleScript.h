#pragma once
// The README's sample scripts (scripts/samples/NAME.txt), read whole for a run of the game, and
// the opening that runs use to reach free play.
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

// From a later run's main menu (the rate-us prompt dismissed) into the gameplay scene of free play.
constexpr const char* kFreePlay =
    "when-visible \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
    "0.1 click \"Main-Menu Canvas/RateUs/PopUpRoot/Panel/CancelBttn\"\n"
    "0.5 click \"Main-Menu Canvas/MainScreen/FreePlayBttn\"\n"
    "when-scene Gameplay\n";
