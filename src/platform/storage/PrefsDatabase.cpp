/*
 * Wraps one SQLite connection and its prepared statements. The constructor opens, checks and
 * prepares everything or, through Fail, closes it all again, so once it has returned a non-null
 * db_ means the statements are ready. The operations then bind, step and reset those statements
 * and report errors through Failed, which leaves the connection open. CopyFrom copies rows from
 * another connection into this one and serves both ReadIntoMemory and CopyIntoMemory.
 */
#include "platform/storage/PrefsDatabase.h"

#include <sqlite3.h>

namespace engine {
namespace {

// The numbers are stored in the type column and equal the alternative's index in PrefValue, which
// Set writes directly; reordering either one would misread existing files.
enum ValueType { IntValue = 0, FloatValue = 1, StringValue = 2 };

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    // The length is passed because a string_view need not end in a zero, and SQLITE_TRANSIENT
    // makes SQLite keep its own copy.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Runs a statement that returns at most a single text row (pragmas); empty on failure.
std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<std::string> result;
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
    } else if (rc == SQLITE_DONE) {
        result = "";
    }
    sqlite3_finalize(statement);
    return result;
}

bool IsCorruption(int resultCode) {
    // Extended codes carry the primary one in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The path as a "file:" URI, with the characters a URI gives a meaning escaped.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char hex[] = "0123456789ABCDEF";
            // '#' is 0x23, so it becomes %23: the high four bits give 2, the low four give 3.
            uri += '%';
            uri += hex[static_cast<unsigned char>(c) >> 4];
            uri += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + query;
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::ReadIntoMemory(const std::string& path, std::string& error) {
    // The second try, with immutable=1, makes SQLite skip locks and change checks. If both fail,
    // error holds the message of the last try.
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* source = nullptr;
        const std::string uri = FileUri(path, query);
        if (sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(source, 200);
            auto copy = std::make_unique<PrefsDatabase>(":memory:");
            const bool copied = copy->CopyFrom(source);
            sqlite3_close_v2(source);
            if (copied) return copy;
            error = copy->error();
        } else {
            error = sqlite3_errmsg(source);
            // SQLite usually hands back a connection even when opening fails, and it has to be
            // closed as well.
            sqlite3_close_v2(source);
        }
    }
    return nullptr;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::CopyIntoMemory() {
    if (!db_) return nullptr;
    auto copy = std::make_unique<PrefsDatabase>(":memory:");
    if (!copy->CopyFrom(db_)) {
        error_ = copy->error();
        return nullptr;
    }
    return copy;
}

bool PrefsDatabase::CopyFrom(sqlite3* source) {
    if (!db_) return false;
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(source, "SELECT key, type, value FROM prefs", -1, &rows, nullptr) != SQLITE_OK) {
        // A file without the table (new, or empty) holds no values.
        const bool noTable = std::string_view(sqlite3_errmsg(source)).starts_with("no such table");
        if (!noTable) error_ = sqlite3_errmsg(source);
        return noTable;
    }
    // One transaction for all rows: it spares a commit per row and lets a read that breaks off
    // halfway be rolled back.
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        for (int column = 0; column < 3; ++column) sqlite3_bind_value(set_, column + 1, sqlite3_column_value(rows, column));
        sqlite3_step(set_);
        sqlite3_reset(set_);
    }
    sqlite3_clear_bindings(set_);
    const bool ok = rc == SQLITE_DONE;
    if (!ok) error_ = sqlite3_errmsg(source);
    sqlite3_finalize(rows);
    sqlite3_exec(db_, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

PrefsDatabase::PrefsDatabase(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Fail("open");
        return;
    }
    sqlite3_busy_timeout(db_, 1000);  // another instance of the game; longer would stall start-up
    const bool inMemory = path == ":memory:";
    std::optional<std::string> mode = QueryText(db_, "PRAGMA journal_mode=WAL");
    if (!mode || (!inMemory && *mode != "wal")) {
        Fail("journal mode");
        return;
    }
    // A killed process loses nothing that was committed; the disk sync comes with Checkpoint.
    if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail("synchronous mode");
        return;
    }
    std::optional<std::string> check = QueryText(db_, "PRAGMA quick_check");
    if (!check || *check != "ok") {
        // An answer other than ok is damage in itself; with no answer the error code decides. Fail
        // sets corrupt_ from the last error code, which need not show damage after a check that
        // ran to its answer, so the verdict is set again after it.
        const bool damaged = check.has_value() || IsCorruption(sqlite3_extended_errcode(db_));
        Fail(check ? "integrity check: " + *check : "integrity check");
        corrupt_ = damaged;
        return;
    }
    // The value column has no declared type, so SQLite keeps integers, reals and text as they were
    // bound.
    const char* schema =
        "CREATE TABLE IF NOT EXISTS prefs ("
        "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL)";
    if (sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail("schema");
        return;
    }
    Prepare();
}

PrefsDatabase::~PrefsDatabase() { CloseAll(); }

bool PrefsDatabase::Prepare() {
    auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
    };
    if (!prepare("SELECT type, value FROM prefs WHERE key = ?1", &get_) ||
        !prepare("INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                 &set_) ||
        !prepare("DELETE FROM prefs WHERE key = ?1", &delete_) ||
        !prepare("DELETE FROM prefs", &deleteAll_)) {
        return Fail("prepare");
    }
    return true;
}

bool PrefsDatabase::Fail(std::string_view what) {
    error_ = std::string(what);
    corrupt_ = false;
    // The message has to be read before CloseAll ends the connection.
    if (db_) {
        error_ += ": ";
        error_ += sqlite3_errmsg(db_);
        corrupt_ = IsCorruption(sqlite3_extended_errcode(db_));
    }
    CloseAll();
    return false;
}

// Records why a statement failed (the connection stays open); always false.
bool PrefsDatabase::Failed(int resultCode) {
    error_ = sqlite3_errmsg(db_);
    corrupt_ = IsCorruption(resultCode);
    return false;
}

// Can run from Fail and again from the destructor; finalising or closing null does nothing, so the
// second run has no effect.
void PrefsDatabase::CloseAll() {
    for (sqlite3_stmt** statement : {&get_, &set_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Nothing comes back for a closed database, a missing key, a failed read or an unknown type
// number; of these only the failed read sets error_.
std::optional<PrefValue> PrefsDatabase::Get(std::string_view key) {
    if (!db_) return std::nullopt;
    BindKey(get_, key);
    std::optional<PrefValue> result;
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_int(get_, 0)) {
            case IntValue: result = static_cast<int>(sqlite3_column_int64(get_, 1)); break;
            case FloatValue: result = static_cast<float>(sqlite3_column_double(get_, 1)); break;
            case StringValue: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 1));
                // The byte count keeps zeros inside the text, and the string is copied before the
                // reset makes the pointer invalid.
                result = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(get_, 1)));
                break;
            }
            default: break;
        }
    } else if (rc != SQLITE_DONE) {
        Failed(rc);
    }
    sqlite3_reset(get_);
    return result;
}

bool PrefsDatabase::Set(std::string_view key, const PrefValue& value) {
    if (!db_) return false;
    BindKey(set_, key);
    sqlite3_bind_int(set_, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int64(set_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(set_, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(set_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    bool ok = sqlite3_step(set_) == SQLITE_DONE || Failed(sqlite3_extended_errcode(db_));
    sqlite3_reset(set_);
    sqlite3_clear_bindings(set_);
    return ok;
}

bool PrefsDatabase::Has(std::string_view key) { return Get(key).has_value(); }

// Deleting a key that is not there also ends in SQLITE_DONE and counts as success.
bool PrefsDatabase::Delete(std::string_view key) {
    if (!db_) return false;
    BindKey(delete_, key);
    bool ok = sqlite3_step(delete_) == SQLITE_DONE || Failed(sqlite3_extended_errcode(db_));
    sqlite3_reset(delete_);
    return ok;
}

bool PrefsDatabase::DeleteAll() {
    if (!db_) return false;
    bool ok = sqlite3_step(deleteAll_) == SQLITE_DONE || Failed(sqlite3_extended_errcode(db_));
    sqlite3_reset(deleteAll_);
    return ok;
}

bool PrefsDatabase::Checkpoint() {
    if (!db_) return false;
    // A full checkpoint waits for other connections up to the busy timeout; if it is still
    // blocked, the result is false.
    bool ok = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) == SQLITE_OK ||
              Failed(sqlite3_extended_errcode(db_));
    return ok;
}

}  // namespace engine
