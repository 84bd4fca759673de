// The game executable: see README.md for the options.
#include <iostream>
#include <string>
#include <vector>

#include "app/runner/GameRunner.h"
#include "platform/core/Debug.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::GameOptions options;
    std::string error;
    if (!app::GameOptions::Parse(args, options, error)) {
        std::cerr << "game: " << error << "\n" << app::GameOptions::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << app::GameOptions::Usage();
        return 0;
    }
    app::GameRunner runner(options, [] {}, {}, std::cout);
    return runner.Run();
}
