// roomd: the room server. Serves the lobby and the rooms over ENet until SIGINT or SIGTERM,
// one log line per event on standard output.
#include <chrono>
#include <csignal>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include "platform/net/server/EnetRoomHost.h"
#include "platform/net/server/ServerOptions.h"

namespace {

// The type a signal handler may portably write. Volatile makes the service loop read it again on
// each pass.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

// Stamps are in UTC, as the Z says, and take 20 characters plus the terminator, so 32 bytes are
// enough. std::endl flushes every line, so a log sent to a pipe or file is up to date.
void Print(std::string_view line) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
    std::cout << stamp << ' ' << line << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace engine::roomd;
    ServerOptions options;
    std::string error;
    if (!ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "roomd: " << error << '\n' << ServerOptions::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << ServerOptions::Usage();
        return 0;
    }
    // Installed before the host is created, so a signal that arrives during set-up is remembered
    // and the loop ends without a pass.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        const std::size_t templates = options.config.templates.size();
        EnetRoomHost host(options.config, options.host, options.port, Print);
        Print("listening on " + options.host + ":" + std::to_string(host.port()) + " (" + std::to_string(templates) +
              " templates)");
        while (!g_stop) host.Service(10);
        // The handler only sets the flag; the real closing happens here, in ordinary code, after
        // the last Service call has returned. An exception skips this and ends with exit code 1.
        host.Shutdown();
        Print("stopped");
    } catch (const std::exception& e) {
        std::cerr << "roomd: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
