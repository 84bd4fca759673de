#pragma once
// One SQLite database of preference values: a table of (key, type, value) rows in WAL mode,
// each write its own transaction. Failures are reported through the result, never thrown.
#include <memory>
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

    // A database copied, read-only, from the file at path into memory: the values of a store
    // that cannot be written, so they can be read and changed without touching the file. The
    // file is read through the normal locks first and, when it cannot be (a lock held by
    // another process, a directory where no lock file can be made), as it lies on the disk.
    // Null when it cannot be read; error then tells why.
    static std::unique_ptr<PrefsDatabase> ReadIntoMemory(const std::string& path, std::string& error);
    // A copy of this database's values in memory; null when they cannot be read.
    std::unique_ptr<PrefsDatabase> CopyIntoMemory();

    bool isOpen() const { return db_ != nullptr; }
    const std::string& error() const { return error_; }
    // True when the last failure was SQLite finding the file damaged or not a database at all;
    // false for a failure that passes (a full disk, a read-only file, a lock, an I/O error).
    bool corrupt() const { return corrupt_; }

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
    bool Failed(int resultCode);
    bool CopyFrom(sqlite3* source);
    void CloseAll();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::string error_;
    bool corrupt_ = false;
};

}  // namespace engine
