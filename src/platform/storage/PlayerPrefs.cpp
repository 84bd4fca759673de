/*
 * Serves typed preference reads and writes from a single current store, a file or memory, and
 * moves from file to memory when the file cannot be used. Setters and deletes go through Write,
 * which performs the switch on failure; reads go straight to Database, which creates an empty
 * memory store when none is open. Open picks between the file, a fresh file in place of a damaged
 * one, and memory. After a switch, only another Open brings a file back into use.
 */
#include "platform/storage/PlayerPrefs.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <system_error>

#include "platform/core/Debug.h"
#include "platform/core/StaticState.h"
#include "platform/storage/PrefsDatabase.h"

namespace engine {
namespace {

// A non-empty path means database is that file. An empty path with a reason means a fallback to
// memory; both empty means memory by choice, or nothing open yet.
struct Store {
    std::unique_ptr<PrefsDatabase> database;
    std::string path;
    std::string notSavingReason;
};

Store& CurrentStore() {
    static Store store;
    return store;
}

// A free name beside path for a store file that cannot be used.
std::filesystem::path AsideName(const std::filesystem::path& path) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path.string() + ".corrupt-" + stamp;
    std::filesystem::path aside = base;
    // Two stores set aside in the same second would share a stamp, so the name gains -1, then -2,
    // until it is free.
    for (int n = 1; std::filesystem::exists(aside); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    return aside;
}

// Moves the database file and its journal files aside; returns the new name of the database,
// or sets ec when the database itself could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::error_code& ec) {
    std::filesystem::path aside = AsideName(path);
    std::filesystem::rename(path, aside, ec);
    if (ec) return {};
    // The journals go along under the new name, so that a fresh database at the old path does not
    // meet the log of the damaged one. Their own error code leaves ec to speak for the database
    // alone.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code journalError;
        std::filesystem::path journal = path.string() + suffix;
        if (std::filesystem::exists(journal, journalError)) {
            std::filesystem::rename(journal, aside.string() + suffix, journalError);
        }
    }
    return aside;
}

// From now on the store is kept in memory only: the file, if any, is never written again.
void StopSaving(Store& store, std::unique_ptr<PrefsDatabase> memory, std::string reason) {
    // A null memory gives an empty store. The state is complete before the event is raised, so a
    // handler that reads NotSavingReason or sets a value already sees the memory store.
    store.database = memory ? std::move(memory) : std::make_unique<PrefsDatabase>(":memory:");
    store.path.clear();
    store.notSavingReason = std::move(reason);
    Debug::LogError("[PlayerPrefs]: Progress is not being saved: " + store.notSavingReason);
    PlayerPrefs::OnSavingStopped(store.notSavingReason);
}

}  // namespace

Action<const std::string&> PlayerPrefs::OnSavingStopped;

bool PlayerPrefs::Open(const std::string& path) {
    Store& store = CurrentStore();
    // The old connection closes first, so opening the same path again does not compete with it.
    store.database.reset();
    store.path.clear();
    store.notSavingReason.clear();

    std::error_code ec;
    std::filesystem::path file(path);
    // An error here is not examined: without its directory the database fails to open and takes
    // the path below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    auto database = std::make_unique<PrefsDatabase>(path);
    if (!database->isOpen() && database->corrupt()) {
        // Only a file SQLite itself finds damaged is set aside; it is kept, never deleted.
        std::filesystem::path aside = MoveAside(file, ec);
        if (ec) {
            StopSaving(store, nullptr,
                       "the store " + path + " is damaged (" + database->error() + ") and could not be moved aside (" +
                           ec.message() + "); it was left as it is and play goes on with a fresh store in memory.");
            return false;
        }
        Debug::LogError("[PlayerPrefs]: The store " + path + " is damaged (" + database->error() + "); it was moved to " +
                        aside.string() + " and a fresh store was started.");
        // The failed attempt closed its connection, and the move freed the name. This second
        // attempt can fail too and is then handled like a passing cause.
        database = std::make_unique<PrefsDatabase>(path);
    }
    if (!database->isOpen()) {
        // A passing cause (a full disk, a read-only file or directory, a lock, an I/O error):
        // the file is left exactly as it is and its values are played from memory.
        if (!std::filesystem::exists(file, ec)) {
            StopSaving(store, nullptr,
                       "no store can be kept at " + path + " (" + database->error() + "); values are kept in memory only.");
            return false;
        }
        std::string readError;
        std::unique_ptr<PrefsDatabase> copy = PrefsDatabase::ReadIntoMemory(path, readError);
        if (copy) {
            StopSaving(store, std::move(copy),
                       "the store " + path + " cannot be opened for writing (" + database->error() +
                           "); its values are played as they are and the file is left untouched.");
        } else {
            StopSaving(store, nullptr,
                       "the store " + path + " can be neither opened for writing (" + database->error() + ") nor read (" +
                           readError + "); the file is left untouched and play goes on with a fresh store in memory.");
        }
        return false;
    }
    store.database = std::move(database);
    store.path = path;
    return true;
}

void PlayerPrefs::OpenInMemory() {
    Store& store = CurrentStore();
    store.database = std::make_unique<PrefsDatabase>(":memory:");
    store.path.clear();
    store.notSavingReason.clear();
}

void PlayerPrefs::Close() {
    Store& store = CurrentStore();
    store.database.reset();
    store.path.clear();
    store.notSavingReason.clear();
}

const std::string& PlayerPrefs::Path() { return CurrentStore().path; }

const std::string& PlayerPrefs::NotSavingReason() { return CurrentStore().notSavingReason; }

// Runs write once on the current store, and a second time on the memory copy if a file refused it.
// With a full disk, SetInt of 5 fails on the file, the values held there are copied, and 5 is set
// in the copy, so the caller's value can still be read. The callback must therefore be repeatable.
bool PlayerPrefs::Write(std::string_view operation, std::string_view key,
                        const std::function<bool(PrefsDatabase&)>& write) {
    Store& store = CurrentStore();
    PrefsDatabase& database = Database();
    if (write(database)) return true;
    const std::string what = std::string(operation) + (key.empty() ? "" : " \"" + std::string(key) + "\"");
    // A memory store has nothing to fall back to.
    if (store.path.empty()) {
        Debug::LogError("[PlayerPrefs]: " + what + " failed: " + database.error());
        return false;
    }
    // The file stopped taking writes (the disk filled up, it became read-only, ...): play goes
    // on with its values in memory, and the file keeps what it held before this write.
    const std::string error = database.error();
    std::unique_ptr<PrefsDatabase> copy = database.CopyIntoMemory();
    const std::string path = store.path;
    StopSaving(store, std::move(copy),
               what + " in the store " + path + " failed (" + error +
                   "); from now on values are kept in memory only and the file keeps what it held.");
    return write(*store.database);
}

PrefsDatabase& PlayerPrefs::Database() {
    Store& store = CurrentStore();
    if (!store.database) OpenInMemory();
    return *store.database;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Write("Setting", key, [&](PrefsDatabase& database) { return database.Set(key, value); });
}

// The stored type has to match: a key set with SetFloat gives defaultValue here, with no
// conversion, and so does a failed read.
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    std::optional<PrefValue> value = Database().Get(key);
    const int* stored = value ? std::get_if<int>(&*value) : nullptr;
    return stored ? *stored : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Write("Setting", key, [&](PrefsDatabase& database) { return database.Set(key, value); });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    std::optional<PrefValue> value = Database().Get(key);
    const float* stored = value ? std::get_if<float>(&*value) : nullptr;
    return stored ? *stored : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    // Built outside the lambda, since Write may run it twice.
    const PrefValue stored = std::string(value);
    Write("Setting", key, [&](PrefsDatabase& database) { return database.Set(key, stored); });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<PrefValue> value = Database().Get(key);
    const std::string* stored = value ? std::get_if<std::string>(&*value) : nullptr;
    return stored ? *stored : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Database().Has(key); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    Write("Deleting", key, [&](PrefsDatabase& database) { return database.Delete(key); });
}

void PlayerPrefs::DeleteAll() {
    Write("Deleting all keys", "", [](PrefsDatabase& database) { return database.DeleteAll(); });
}

// Does nothing for a memory store. A failed checkpoint is only logged; the store stays on its
// file.
void PlayerPrefs::Save() {
    if (!CurrentStore().path.empty() && !Database().Checkpoint()) {
        Debug::LogError("[PlayerPrefs]: Saving the store failed: " + Database().error());
    }
}

namespace {
[[maybe_unused]] const bool kReset = StaticState::OnReset([] {
    PlayerPrefs::Close();
    PlayerPrefs::OnSavingStopped = nullptr;
});
}  // namespace

}  // namespace engine
