#include "platform/storage/PlayerPrefs.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/Debug.h"
#include "platform/core/StaticState.h"
#include "platform/storage/PrefsDatabase.h"

namespace engine {
namespace {

struct Store {
    std::unique_ptr<PrefsDatabase> database;
    std::string path;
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
    for (int n = 1; std::filesystem::exists(aside); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    return aside;
}

// Moves the database file and its journal files aside; returns the new name of the database.
std::filesystem::path MoveAside(const std::filesystem::path& path) {
    std::filesystem::path aside = AsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path journal = path.string() + suffix;
        if (std::filesystem::exists(journal, ec)) std::filesystem::rename(journal, aside.string() + suffix, ec);
    }
    return aside;
}

void ReportWriteFailure(std::string_view operation, std::string_view key, const PrefsDatabase& database) {
    Debug::LogError("[PlayerPrefs]: " + std::string(operation) + " \"" + std::string(key) +
                    "\" failed: " + database.error());
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
    Store& store = CurrentStore();
    store.database.reset();
    store.path.clear();

    std::error_code ec;
    std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    auto database = std::make_unique<PrefsDatabase>(path);
    if (!database->isOpen() && std::filesystem::exists(file, ec)) {
        std::filesystem::path aside = MoveAside(file);
        Debug::LogError("[PlayerPrefs]: The store " + path + " could not be opened (" + database->error() +
                        "); it was moved to " + aside.string() + " and a fresh store was started.");
        database = std::make_unique<PrefsDatabase>(path);
    }
    if (!database->isOpen()) {
        Debug::LogError("[PlayerPrefs]: No store can be kept at " + path + " (" + database->error() +
                        "); values are kept in memory only.");
        OpenInMemory();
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
}

void PlayerPrefs::Close() {
    Store& store = CurrentStore();
    store.database.reset();
    store.path.clear();
}

const std::string& PlayerPrefs::Path() { return CurrentStore().path; }

PrefsDatabase& PlayerPrefs::Database() {
    Store& store = CurrentStore();
    if (!store.database) OpenInMemory();
    return *store.database;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (!Database().Set(key, value)) ReportWriteFailure("Setting", key, Database());
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    std::optional<PrefValue> value = Database().Get(key);
    const int* stored = value ? std::get_if<int>(&*value) : nullptr;
    return stored ? *stored : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (!Database().Set(key, value)) ReportWriteFailure("Setting", key, Database());
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    std::optional<PrefValue> value = Database().Get(key);
    const float* stored = value ? std::get_if<float>(&*value) : nullptr;
    return stored ? *stored : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (!Database().Set(key, std::string(value))) ReportWriteFailure("Setting", key, Database());
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<PrefValue> value = Database().Get(key);
    const std::string* stored = value ? std::get_if<std::string>(&*value) : nullptr;
    return stored ? *stored : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Database().Has(key); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (!Database().Delete(key)) ReportWriteFailure("Deleting", key, Database());
}

void PlayerPrefs::DeleteAll() {
    if (!Database().DeleteAll()) Debug::LogError("[PlayerPrefs]: Deleting all keys failed: " + Database().error());
}

void PlayerPrefs::Save() {
    if (!CurrentStore().path.empty() && !Database().Checkpoint()) {
        Debug::LogError("[PlayerPrefs]: Saving the store failed: " + Database().error());
    }
}

namespace {
[[maybe_unused]] const bool kReset = StaticState::OnReset(&PlayerPrefs::Close);
}  // namespace

}  // namespace engine
