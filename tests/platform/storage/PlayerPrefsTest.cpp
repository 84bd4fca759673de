/*
 * Tests the key-value store on real files, in a new temporary directory for each test, and in its
 * in-memory mode. PlayerPrefs is used through static calls, so the tests share one current store,
 * and the fixture closes it before deleting the directory. Persistence is checked by closing and
 * reopening, or by reading the same file through a separate PrefsDatabase. The failure tests
 * prepare a bad file or path first, then check what Open returns and logs, and that values can
 * still be set and read afterwards.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/testing/EngineTest.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PlayerPrefsTest : public testing::EngineTest {
protected:
    PlayerPrefsTest() {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array. The
        // pointer it returns is into that array, and `dir` copies the text before the array goes
        // out of scope.
        char pattern[] = "/tmp/prefs-test-XXXXXX";
        dir = mkdtemp(pattern);
        file = (dir / "prefs.sqlite").string();
    }
    ~PlayerPrefsTest() override {
        PlayerPrefs::Close();
        fs::remove_all(dir);
    }
    // Lists the damaged stores that were moved aside. Their -wal and -shm companions are left out,
    // so one moved store counts as one entry.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
    // A store of count keys with values of size bytes, whole in its file.
    static void WriteKeys(const std::string& f, int count, size_t size) {
        {
            PrefsDatabase db(f);
            for (int i = 0; i < count; ++i) db.Set("key" + std::to_string(i), std::string(size, 'v'));
            // Brings the logged pages into the main file, so that deleting the -wal file below
            // loses no keys. The inner scope ends first, which closes the connection before its
            // log is removed.
            db.Checkpoint();
        }
        fs::remove(f + "-wal");
    }
    fs::path dir;
    std::string file;
};

TEST_F(PlayerPrefsTest, ValuesSurviveReopeningTheFileExactly) {
    struct Case {
        const char* key;
        PrefValue value;
    };
    // Values that a loose round trip would alter: 0.1f changes if printed with too few digits, the
    // smallest denormal can become zero, and "a\0b" needs its explicit length of 3 because a C
    // string would end after the "a".
    const Case cases[] = {
        {"int-min", std::numeric_limits<int>::min()},
        {"int-max", std::numeric_limits<int>::max()},
        {"float-tenth", 0.1f},
        {"float-denormal", std::numeric_limits<float>::denorm_min()},
        {"float-db", -6.0205999f},
        {"text-empty", std::string()},
        {"text-arabic", std::string("\xd8\xb2\xd9\x8a\xd8\xa7\xd8\xaf \xd8\xb9\xd9\x84\xd9\x8a")},
        {"text-nul", std::string("a\0b", 3)},
    };
    ASSERT_TRUE(PlayerPrefs::Open(file));
    for (const Case& c : cases) {
        if (auto* i = std::get_if<int>(&c.value)) PlayerPrefs::SetInt(c.key, *i);
        if (auto* f = std::get_if<float>(&c.value)) PlayerPrefs::SetFloat(c.key, *f);
        if (auto* s = std::get_if<std::string>(&c.value)) PlayerPrefs::SetString(c.key, *s);
    }
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(PlayerPrefs::HasKey(c.key));
        if (auto* i = std::get_if<int>(&c.value)) {
            // The defaults 7, 7.0f and "x" differ from every stored case, so a lost key cannot
            // pass as a value read back.
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, 7), *i);
        } else if (auto* f = std::get_if<float>(&c.value)) {
            EXPECT_EQ(PlayerPrefs::GetFloat(c.key, 7.0f), *f);
        } else {
            EXPECT_EQ(PlayerPrefs::GetString(c.key, "x"), std::get<std::string>(c.value));
        }
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PlayerPrefsTest, EachWriteIsInTheFileWhenTheCallReturns) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetString("PPR", "profile");
    PrefsDatabase other(file);  // a second connection, as a new process would have
    ASSERT_TRUE(other.isOpen());
    EXPECT_EQ(other.Get("PPR"), std::optional<PrefValue>(std::string("profile")));
    // The second connection has already read the key, so this also shows that it sees a later
    // deletion and does not answer from old data.
    PlayerPrefs::DeleteKey("PPR");
    EXPECT_FALSE(other.Has("PPR"));
}

TEST_F(PlayerPrefsTest, KeysDefaultsAndTypes) {
    PlayerPrefs::OpenInMemory();
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_EQ(PlayerPrefs::GetInt("k", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");

    PlayerPrefs::SetFloat("k", 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("k", 5), 5) << "a float is not read as an int";
    EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetFloat("k"), 2.5f);

    PlayerPrefs::SetInt("k", 3);  // a new type replaces the old value
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
    // Getting the default back proves that the key holds one typed value: the int 3 replaced 2.5,
    // which is no longer there to read as a float.
    EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.0f), -1.0f);

    PlayerPrefs::SetInt("other", 1);
    PlayerPrefs::DeleteKey("k");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_TRUE(PlayerPrefs::HasKey("other"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));
    PlayerPrefs::Save();
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PlayerPrefsTest, AStoreUsedBeforeOpeningIsKeptInMemory) {
    // Makes sure no store is open, so that SetInt is the first use. The empty path below shows
    // that the values went to memory.
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("k", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
    EXPECT_TRUE(PlayerPrefs::Path().empty());
}

TEST_F(PlayerPrefsTest, OnlyADamagedFileIsMovedAsideWholeAndAFreshStoreStarts) {
    // The expected prefix stops at the bracket because the detail after it may differ from one
    // kind of damage to the next.
    ExpectLogStartingWith(engine::LogType::Error, "[PlayerPrefs]: The store " + file + " is damaged (");
    struct Case {
        const char* name;
        void (*damage)(const std::string& file);
    };
    const Case cases[] = {
        {"not a database", [](const std::string& f) { std::ofstream(f) << "this is not a database, just text"; }},
        {"damaged pages",
         [](const std::string& f) {
             WriteKeys(f, 200, 100);
             // Opening for both reading and writing keeps the existing bytes; output alone would
             // truncate the file. The write covers offsets 4104 to 6103, so the database header at
             // the start stays intact and the damage lies deeper in.
             std::fstream out(f, std::ios::in | std::ios::out | std::ios::binary);
             out.seekp(4096 + 8);  // inside the second page, past its header
             out << std::string(2000, '\x5a');
         }},
        {"truncated",
         [](const std::string& f) {
             WriteKeys(f, 40, 500);
             // The extra 100 bytes make the cut fall inside a page: a file of 32768 bytes would
             // shrink to 16484, which is not a multiple of 4096.
             fs::resize_file(f, fs::file_size(f) / 2 + 100);
         }},
        {"random bytes",
         [](const std::string& f) {
             // A fixed seed gives the same bytes in each run, so a failure can be repeated.
             std::mt19937 random(12);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(random());
             std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one log and one directory. Without this clearing, the checks for exactly
        // one error and one moved file would fail from the second case on.
        log.Clear();
        for (const fs::path& aside : AsideFiles()) fs::remove(aside);
        fs::remove(file);
        c.damage(file);
        // Taken before Open, because afterwards this path names the new store and the old bytes
        // are under another name.
        const auto sizeBefore = fs::file_size(file);

        ASSERT_TRUE(PlayerPrefs::Open(file));
        ASSERT_EQ(log.Messages(LogType::Error).size(), 1u);
        const std::string message = log.Messages(LogType::Error)[0];
        EXPECT_TRUE(message.starts_with("[PlayerPrefs]: The store " + file + " is damaged (")) << message;
        EXPECT_NE(message.find("and a fresh store was started."), std::string::npos) << message;

        std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u) << "the old file is kept, not deleted";
        EXPECT_EQ(fs::file_size(aside[0]), sizeBefore);
        EXPECT_NE(message.find(aside[0].string()), std::string::npos);

        EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
        PlayerPrefs::SetInt("fresh", 1);
        // Reopening proves that the new store is a working file at the original path and not a
        // fallback in memory.
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(file));
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    }
}

TEST_F(PlayerPrefsTest, NoUsableLocationFallsBackToMemory) {
    ExpectLogStartingWith(engine::LogType::Error, "[PlayerPrefs]: Progress is not being saved: no store can be kept at ");
    // A regular file in the place of a parent directory makes the path unusable even for root,
    // whom directory permissions would not stop.
    std::ofstream(dir / "plain-file") << "x";
    const std::string impossible = (dir / "plain-file" / "prefs.sqlite").string();
    EXPECT_FALSE(PlayerPrefs::Open(impossible));
    ASSERT_EQ(log.Messages(LogType::Error).size(), 1u);
    EXPECT_TRUE(log.Messages(LogType::Error)[0].starts_with(
        "[PlayerPrefs]: Progress is not being saved: no store can be kept at " + impossible));
    // A false result from Open still leaves a usable store, so callers can go on setting and
    // reading values.
    PlayerPrefs::SetInt("k", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 4);
}

}  // namespace
}  // namespace engine
