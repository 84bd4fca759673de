// roomd's command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/net/server/ServerOptions.h"

namespace {

using engine::roomd::ServerOptions;

// Parses one full command line together with a served-paths file and checks each resulting field,
// then feeds in bad input and checks the exact error text. The same options object and error
// string serve all the calls, so the later steps run on an object that the first parse has already
// filled.
TEST(ServerOptionsTest, LimitsAndServedPathsComeFromTheCommandLineAndBadOnesAreNamed) {
    // Of this process alone: the whole test executable runs beside the single tests.
    const auto served = std::filesystem::path(::testing::TempDir()) / ("served-" + std::to_string(::getpid()) + ".txt");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Parse opens it.
    std::ofstream(served) << "# the game's\ntemplate Characters/Rerir-Shooter\n\nowner-call Shoot  # only the shooter\n";
    ServerOptions o;
    std::string error;
    ASSERT_TRUE(ServerOptions::Parse({"--port", "0", "--app-id", "a", "--game-version", "ZQB", "--served", served.string(),
                                      "--template", "Cars/Car-01", "--max-message", "4096", "--rate", "60", "--burst",
                                      "90", "--players-per-room", "10", "--rooms", "5", "--idle-timeout", "12.5"},
                                     o, error))
        << error;
    EXPECT_EQ(o.port, 0);
    // No --host was passed, so this is the default.
    EXPECT_EQ(o.host, "0.0.0.0");
    // The file's entry and the --template entry land in one set.
    EXPECT_EQ(o.config.templates, (std::set<std::string, std::less<>>{"Cars/Car-01", "Characters/Rerir-Shooter"}));
    EXPECT_EQ(o.config.ownerOnlyCalls, (std::set<std::string, std::less<>>{"Shoot"}));
    EXPECT_EQ(o.config.maxMessageBytes, 4096u);
    EXPECT_EQ(o.config.messagesPerSecond, 60);
    EXPECT_EQ(o.config.messageBurst, 90);
    EXPECT_EQ(o.config.maxPlayersPerRoom, 10);
    EXPECT_EQ(o.config.maxRooms, 5);
    EXPECT_EQ(o.config.idleTimeoutSeconds, 12.5);

    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Several cases also lack --app-id and --game-version, yet expect the error of the bad option:
    // that one must be reported before the check for required options.
    const std::vector<Case> cases = {
        {{"--port", "70000", "--app-id", "a", "--game-version", "v"}, "--port needs a number from 0 to 65535, got '70000'"},
        {{"--app-id", "a"}, "--app-id and --game-version are required"},
        {{"--rate"}, "--rate needs a value"},
        {{"--rate", "fast"}, "--rate needs a number from 1 to 100000, got 'fast'"},
        {{"--players-per-room", "300"}, "--players-per-room needs a number from 1 to 255, got '300'"},
        {{"--served", "/nonexistent/served.txt"}, "cannot read /nonexistent/served.txt"},
        {{"--wat"}, "unknown option '--wat'"},
    };
    for (const Case& c : cases) {
        // Cleared so that a message left by the previous case cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(ServerOptions::Parse(c.args, o, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    std::ofstream(served) << "template\n";
    EXPECT_FALSE(ServerOptions::Parse({"--served", served.string()}, o, error));
    EXPECT_EQ(error, served.string() + ":1: expected 'template PATH' or 'owner-call NAME'");
}

}  // namespace
