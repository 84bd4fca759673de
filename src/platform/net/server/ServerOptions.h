#pragma once
// The command line of roomd: where it listens, what it serves and its limits.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/server/ServerConfig.h"

namespace engine::roomd {

struct ServerOptions {
    std::string host = "0.0.0.0";
    std::uint16_t port = 27015;  // 0: a free port, printed at start
    ServerConfig config;
    bool help = false;

    // Parses args (without the program name); false with error set on a bad option or file.
    static bool Parse(const std::vector<std::string>& args, ServerOptions& out, std::string& error);
    static const char* Usage();
};

}  // namespace engine::roomd
