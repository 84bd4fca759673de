// A returning player's store under the passing faults a phone meets: a full disk, a read-only
// file or directory, a lock held by another process. The stored profile must be the one played,
// and no file may be lost or changed. (Damaged files: PlayerPrefsTest.)
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "FaultyDiskVfs.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/testing/EngineTest.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::FaultyDiskVfs;

const std::string kProfile = "stored-profile-of-a-returning-player";

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every file of a directory with its size and a hash of its bytes.
std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string bytes = Bytes(entry.path());
        files[entry.path().filename().string()] =
            std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
}

// Fills the file system holding dir until a write fails.
void FillDisk(const fs::path& dir) {
    std::ofstream filler(dir / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
}

class StoreFaultsTest : public testing::EngineTest {
protected:
    StoreFaultsTest() : dir(TempDir() / "store"), file((dir / "prefs.sqlite").string()) { fs::create_directories(dir); }
    ~StoreFaultsTest() override {
        PlayerPrefs::Close();
        FaultyDiskVfs::unreadable = false;
        if (mounted) umount2(dir.c_str(), MNT_DETACH);
    }

    // A small tmpfs over the test directory, seen by this test process only. False when the
    // test may not mount one.
    bool MountTmpfs() {
        static const bool privateMounts =
            unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        mounted = privateMounts && mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") == 0;
        return mounted;
    }
    bool RemountReadOnly() {
        return mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k") == 0;
    }
    void RemountWritable() { mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT, "size=256k"); }

    // The store as the game leaves it at quitting: a profile and a setting.
    void MakeReturningPlayer() {
        ASSERT_TRUE(PlayerPrefs::Open(file));
        PlayerPrefs::SetString("PPR", kProfile);
        PlayerPrefs::SetInt("SelectedLanguage", 1);
        PlayerPrefs::Close();
        log.Clear();
    }

    // Opening under a passing cause: the stored values are played, play goes on in memory, the
    // log says why nothing is saved, and the files stay exactly as they were.
    void ExpectPlayedAsStoredAndUntouched(const std::string& cause) {
        const std::string reason =
            "the store " + file + " cannot be opened for writing (" + cause + "); its values are played as they are and the file is left untouched.";
        const std::string error = "[PlayerPrefs]: Progress is not being saved: " + reason;
        ExpectLog(LogType::Error, error);
        const auto before = Files(dir);
        EXPECT_FALSE(PlayerPrefs::Open(file));
        EXPECT_EQ(PlayerPrefs::GetString("PPR"), kProfile);
        EXPECT_EQ(PlayerPrefs::GetInt("SelectedLanguage"), 1);
        EXPECT_TRUE(PlayerPrefs::Path().empty());
        EXPECT_EQ(PlayerPrefs::NotSavingReason(), reason);
        EXPECT_EQ(log.Messages(LogType::Error), std::vector<std::string>{error});

        PlayerPrefs::SetString("PPR", "played-on");
        PlayerPrefs::SetInt("Gold", 7);
        EXPECT_EQ(PlayerPrefs::GetString("PPR"), "played-on");
        PlayerPrefs::Save();
        PlayerPrefs::Close();
        ExpectNothingLostOrChanged(before);
    }

    // Every file is still there with the same bytes; SQLite may have left its empty journal
    // files beside the store.
    void ExpectNothingLostOrChanged(const std::map<std::string, std::string>& before) {
        std::map<std::string, std::string> after = Files(dir);
        for (const char* journal : {"prefs.sqlite-wal", "prefs.sqlite-shm"}) {
            if (!before.contains(journal)) after.erase(journal);
        }
        EXPECT_EQ(after, before);
    }

    // Once the cause has passed, the next start plays the stored profile again.
    void ExpectStoredProfileOnNextStart() {
        log.Clear();
        ASSERT_TRUE(PlayerPrefs::Open(file));
        EXPECT_EQ(PlayerPrefs::GetString("PPR"), kProfile);
        EXPECT_TRUE(PlayerPrefs::NotSavingReason().empty());
        EXPECT_TRUE(log.Entries().empty());
    }

    const fs::path dir;
    const std::string file;
    bool mounted = false;
};


TEST_F(StoreFaultsTest, AReadOnlyDirectoryPlaysTheStoredProfileAndMovesNothing) {
    if (!MountTmpfs()) GTEST_SKIP() << "this test may not mount a tmpfs";
    MakeReturningPlayer();
    ASSERT_TRUE(RemountReadOnly());
    ExpectPlayedAsStoredAndUntouched("journal mode: unable to open database file");
    RemountWritable();
    ExpectStoredProfileOnNextStart();
}

TEST_F(StoreFaultsTest, AReadOnlyFileIsReadAndLeftAsItIs) {
    if (getuid() == 0 && !MountTmpfs()) GTEST_SKIP() << "file modes do not hold for root";
    MakeReturningPlayer();
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (getuid() == 0) {
        // Root writes through file modes; a read-only mount stands in.
        ASSERT_TRUE(RemountReadOnly());
    }
    ExpectPlayedAsStoredAndUntouched(getuid() == 0 ? "journal mode: unable to open database file"
                                                   : "journal mode: attempt to write a readonly database");
}

TEST_F(StoreFaultsTest, AStoreLockedByAnotherProcessIsReadAndLeftAsItIs) {
    MakeReturningPlayer();
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another process holds the store's exclusive lock until told to let go.
        close(release[1]);
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        char byte = 1;
        (void)!write(ready[1], &byte, 1);
        (void)!read(release[0], &byte, 1);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ExpectPlayedAsStoredAndUntouched("journal mode: database is locked");
    close(release[1]);
    waitpid(child, nullptr, 0);
    ExpectStoredProfileOnNextStart();
}

TEST_F(StoreFaultsTest, AStoreThatCannotBeReadIsNeitherMovedNorWrittenOver) {
    MakeReturningPlayer();
    FaultyDiskVfs::Install();
    FaultyDiskVfs::unreadable = true;
    const std::string error = "[PlayerPrefs]: Progress is not being saved: the store " + file +
                              " can be neither opened for writing (open: disk I/O error) nor read (disk I/O error); the file "
                              "is left untouched and play goes on with a fresh store in memory.";
    ExpectLog(LogType::Error, error);
    const auto before = Files(dir);
    EXPECT_FALSE(PlayerPrefs::Open(file));
    EXPECT_EQ(log.Messages(LogType::Error), std::vector<std::string>{error});
    PlayerPrefs::SetString("PPR", "a first run in memory");
    PlayerPrefs::Close();
    FaultyDiskVfs::unreadable = false;
    ExpectNothingLostOrChanged(before);
    ExpectStoredProfileOnNextStart();
}

// A full disk: a small tmpfs filled up where the test may mount one, and a VFS that fails as a
// full disk does everywhere.
enum class Disk { SmallTmpfs, FaultingVfs };

class FullDiskTest : public StoreFaultsTest, public ::testing::WithParamInterface<Disk> {
protected:
    ~FullDiskTest() override { FaultyDiskVfs::full = false; }
    bool UseSmallDisk() {
        if (GetParam() == Disk::SmallTmpfs) return MountTmpfs();
        FaultyDiskVfs::Install();
        faulting = true;
        return true;
    }
    void FillDisk() {
        if (faulting) {
            FaultyDiskVfs::full = true;
        } else {
            engine::FillDisk(dir);
        }
    }
    void FreeDisk() {
        FaultyDiskVfs::full = false;
        fs::remove(dir / "filler");
    }
    bool faulting = false;
};

TEST_P(FullDiskTest, AFullDiskAtStartUpPlaysTheStoredProfileAndMovesNothing) {
    if (!UseSmallDisk()) GTEST_SKIP() << "this test may not mount a tmpfs";
    MakeReturningPlayer();
    FillDisk();
    ExpectPlayedAsStoredAndUntouched("journal mode: disk I/O error");
    FreeDisk();
    ExpectStoredProfileOnNextStart();
}

TEST_P(FullDiskTest, TheDiskFillingUpDuringPlayStopsSavingAndKeepsTheFile) {
    if (!UseSmallDisk()) GTEST_SKIP() << "this test may not mount a tmpfs";
    MakeReturningPlayer();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    std::vector<std::string> told;
    const Listener<const std::string&> listener = [&told](const std::string& reason) { told.push_back(reason); };
    PlayerPrefs::OnSavingStopped += listener;
    FillDisk();

    const std::string reason = "Setting \"PPR\" in the store " + file +
                               " failed (database or disk is full); from now on values are kept in memory only and "
                               "the file keeps what it held.";
    ExpectLog(LogType::Error, "[PlayerPrefs]: Progress is not being saved: " + reason);
    const std::string progress(64 * 1024, 'p');
    PlayerPrefs::SetString("PPR", progress);
    EXPECT_EQ(PlayerPrefs::NotSavingReason(), reason);
    EXPECT_EQ(told, std::vector<std::string>{reason});
    EXPECT_EQ(log.Messages(LogType::Error),
              std::vector<std::string>{"[PlayerPrefs]: Progress is not being saved: " + reason});
    EXPECT_EQ(PlayerPrefs::GetString("PPR"), progress) << "play goes on with the value just set";
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLanguage"), 1);
    PlayerPrefs::SetInt("Gold", 3);  // no second message
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
    PlayerPrefs::OnSavingStopped -= listener;

    PlayerPrefs::Close();
    FreeDisk();
    ExpectStoredProfileOnNextStart();
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDiskTest, ::testing::Values(Disk::SmallTmpfs, Disk::FaultingVfs),
                         [](const ::testing::TestParamInfo<Disk>& info) {
                             return info.param == Disk::SmallTmpfs ? "SmallTmpfs" : "FaultingVfs";
                         });

}  // namespace
}  // namespace engine
