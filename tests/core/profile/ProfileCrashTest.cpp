/*
 * Kills a process at random moments while it saves and checks that the store still holds one whole
 * profile. The child loads the profile, saves it with a rising number and reports its first save
 * through a pipe; the parent then waits up to 20 ms, kills it and loads the same store. Cash is
 * the save number, and gold and plates are derived from it, so a mix of two saves shows as a
 * mismatch. The store is kept between rounds, so the number rises through all of them.
 */
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "ProfileTestSupport.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/EngineTest.h"

namespace {

using engine::PlayerPrefs;

constexpr int OwnedCars = 10;

// Every save writes one consistent profile: n cash, n % 1000 gold and n in every plate.
void MakeSaveNumber(PlayerData& data, int n) {
    data.Stats.Cash = n;
    // Save 1234 has 234 gold and the plate 9_1234 on each car.
    data.Stats.Gold = n % 1000;
    for (CarData& car : data.Cars.CarsList) car.CustomData->LicensePlateValue = "9_" + std::to_string(n);
}

// The child side: saves the profile over and over until it is killed (or 30 s have passed),
// telling the parent through a pipe once the first save is stored.
ENGINE_TEST_CHILD(SavesInALoop) {
    const char* store = engine::testing::ChildVariable("PROFILE_STORE");
    const char* readyFd = engine::testing::ChildVariable("PROFILE_READY_FD");
    if (!store || !readyFd) return 2;
    engine::Debug::SetStderrEnabled(false);
    PlayerPrefs::Open(store);
    // True only for an empty store, in the first round. Later children go on from the number they
    // load.
    if (PlayerDataManager::LoadData().firstRun) {
        PlayerDataManager::Data = profile_test::ProfileWithCars(OwnedCars);
        MakeSaveNumber(*PlayerDataManager::Data, 0);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool told = false;
    while (std::chrono::steady_clock::now() < end) {
        MakeSaveNumber(*PlayerDataManager::Data, PlayerDataManager::Data->Stats.Cash + 1);
        PlayerDataManager::SaveData();
        if (!told) {
            // Sent only after SaveData has returned, so the parent can count on a stored profile.
            // If the write fails, told stays false and the next save tries again.
            told = write(std::atoi(readyFd), "s", 1) == 1;
        }
    }
    return 0;
}

TEST(ProfileCrashTest, AProcessKilledWhileSavingLeavesAWholeReadableProfile) {
    engine::Debug::SetStderrEnabled(false);
    engine::LogCapture log;
    profile_test::TempDirectory dir;
    const std::string store = dir.File("prefs.sqlite");
    // The fixed seed repeats the same delays in every run, though the point a save has reached
    // when the kill lands still varies.
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int lastCash = 0;

    for (int kill = 0; kill < 100; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = engine::testing::SpawnChild("SavesInALoop",
                                           {{"PROFILE_STORE", store}, {"PROFILE_READY_FD", std::to_string(fds[1])}});
        // With the parent's write end closed, a child that dies early ends the poll at once
        // instead of after 20 seconds, and the read then fails the test.
        close(fds[1]);
        ASSERT_GT(child, 0);
        pollfd ready{fds[0], POLLIN, 0};
        char byte = 0;
        ASSERT_EQ(poll(&ready, 1, 20000), 1) << "the child never saved";
        ASSERT_EQ(read(fds[0], &byte, 1), 1);
        close(fds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that ran out its 30 seconds or lacked its variables would exit normally and
        // prove nothing about interrupted saves.
        ASSERT_TRUE(WIFSIGNALED(status)) << "killed while still saving";

        ASSERT_TRUE(PlayerPrefs::Open(store));
        // Data is static and still holds the previous round's profile, so it is dropped before
        // loading.
        PlayerDataManager::Data.reset();
        ASSERT_EQ(PlayerDataManager::LoadData(), (PlayerDataManager::LoadResult{true, false}));
        const PlayerData& data = *PlayerDataManager::Data;
        // The child starts from lastCash and reports only after saving lastCash + 1, so the number
        // must be strictly greater.
        EXPECT_GT(data.Stats.Cash, lastCash) << "every save the child finished is there";
        EXPECT_EQ(data.Stats.Gold, data.Stats.Cash % 1000);
        ASSERT_EQ(data.Cars.CarsList.size(), static_cast<std::size_t>(OwnedCars));
        for (const CarData& car : data.Cars.CarsList) {
            EXPECT_EQ(car.CustomData->LicensePlateValue, "9_" + std::to_string(data.Stats.Cash));
        }
        lastCash = data.Stats.Cash;
        PlayerPrefs::Close();
    }
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

}  // namespace
