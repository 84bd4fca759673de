// The roomd executable on 127.0.0.1 with a free port: the game's client connects through it,
// rooms work, a client of another version is turned away, and every event is one log line.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetworkClient.h"
#include "platform/testing/EngineTest.h"

namespace {

using namespace engine;

// Turns the callbacks into plain flags that the test polls between frames; `cause` stays at -1
// until a disconnect stores its enum value, so a wait for `cause >= 0` means "has been
// disconnected".
class Heard : public NetworkCallbacks {
public:
    bool master = false, joined = false;
    int cause = -1;
    void OnConnectedToMaster() override { master = true; }
    void OnJoinedRoom() override { joined = true; }
    void OnDisconnected(DisconnectCause c) override { cause = static_cast<int>(c); }
};

class RoomdRunTest : public engine::testing::EngineTest {
protected:
    // Both stay at -1 until `Start` sets them, which lets `TearDown` skip the kill and the close
    // for a test that never got that far.
    pid_t pid = -1;
    int out = -1;
    // Everything read so far, never trimmed, so a log line split over two reads is still found
    // whole.
    std::string printed;

    // Starts roomd on a free port; returns the port it printed.
    int Start() {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], 1);
            close(fds[0]);
            execl(ROOMD_EXECUTABLE, "roomd", "--host", "127.0.0.1", "--port", "0", "--app-id", "zq-online",
                  "--game-version", "ZQB", "--template", "Characters/Vozudi-Shooter", nullptr);
            // Reached only when `execl` fails; `_exit` ends the child without running the test
            // program's exit handlers or flushing its copied buffers.
            _exit(127);
        }
        close(fds[1]);
        out = fds[0];
        // Without this a silent roomd would block `read`, and the limits on the polling loops
        // would not hold.
        fcntl(out, F_SETFL, O_NONBLOCK);
        const std::string head = "listening on 127.0.0.1:";
        // Waits for the text " templates)" and not just for the address, so that the port's digits
        // are not cut short by a partial read. With no output, 500 reads of 10 ms give up after
        // about 5 s, and a missing address returns 0.
        for (int i = 0; i < 500 && printed.find(" templates)") == std::string::npos; ++i) Read();
        const auto at = printed.find(head);
        return at == std::string::npos ? 0 : std::stoi(printed.substr(at + head.size()));
    }
    void Read() {
        char buffer[4096];
        const ssize_t n = read(out, buffer, sizeof buffer);
        if (n > 0) printed.append(buffer, static_cast<std::size_t>(n));
        else std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // roomd is a separate process and needs real time to answer, so each frame is followed by a 16
    // ms sleep: 300 rounds are about 4.8 s.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 300 && !done(); ++i) {
            Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        return done();
    }
    void TearDown() override {
        NetworkClient::ResetForTests();
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        if (out >= 0) close(out);
    }
};

TEST_F(RoomdRunTest, TheGamesClientPlaysThroughRoomdAndOtherVersionsAreTurnedAway) {
    const int port = Start();
    ASSERT_GT(port, 0) << printed;
    Heard heard;
    NetworkClient::AddCallbackTarget(&heard);
    NetworkClient::Settings().ServerAddress = "127.0.0.1:" + std::to_string(port);
    NetworkClient::set_GameVersion("ZQB");
    ASSERT_TRUE(NetworkClient::ConnectUsingSettings());
    ASSERT_TRUE(StepUntil([&] { return heard.master; }));
    NetworkClient::CreateRoom("1001");
    ASSERT_TRUE(StepUntil([&] { return heard.joined; }));
    EXPECT_EQ(NetworkClient::LocalPlayer().ActorNumber, 1);

    NetClient old;
    Heard oldHeard;
    old.AddCallbackTarget(&oldHeard);
    old.settings.ServerAddress = NetworkClient::Settings().ServerAddress;
    old.SetGameVersion("ZQA");
    old.ConnectUsingSettings();
    ASSERT_TRUE(StepUntil([&] { return oldHeard.cause >= 0; }));
    EXPECT_EQ(oldHeard.cause, static_cast<int>(DisconnectCause::DisconnectByServerLogic));
    // Turning the second client away must leave the first one in its room.
    EXPECT_TRUE(NetworkClient::InRoom());
    ExpectLog(LogType::Warning, "[NetworkClient]: Disconnected: DisconnectByServerLogic (wrong game version).");

    NetworkClient::Disconnect();
    // The closing of the room is the last event expected, so once it is printed the other lines
    // can be searched for, in whatever order they came.
    for (int i = 0; i < 100 && printed.find("room 1001 closed") == std::string::npos; ++i) Read();
    for (const char* line : {"hello 1 user u1", "room 1001 created by 1", "enter 1 room 1001 actor 1",
                             "kick 2: DisconnectByServerLogic (wrong game version)", "leave 1 room 1001 actor 1",
                             "room 1001 closed"})
        EXPECT_NE(printed.find(line), std::string::npos) << line << "\n" << printed;
}

}  // namespace
