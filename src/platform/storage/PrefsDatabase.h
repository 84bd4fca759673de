#pragma once
// One SQLite database of preference values: a table of (key, type, value) rows in WAL mode,
// each write its own transaction. Failures are reported through the result, never thrown.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

class PrefsDatabase {
public:
    // Opens or creates the database at path (":memory:" for one kept in memory) and checks
    // that it is whole. On failure nothing stays open and error() tells why.
    explicit PrefsDatabase(const std::string& path);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    const std::string& error() const { return error_; }

    std::optional<PrefValue> Get(std::string_view key);
    bool Set(std::string_view key, const PrefValue& value);
    bool Has(std::string_view key);
    bool Delete(std::string_view key);
    bool DeleteAll();
    // Moves the write-ahead log into the database file and syncs it to the disk.
    bool Checkpoint();

private:
    bool Prepare();
    bool Fail(std::string_view what);
    void CloseAll();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::string error_;
};

}  // namespace engine
