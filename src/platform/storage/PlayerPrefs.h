#pragma once
// The preference store: ints, floats and strings by key, kept in one SQLite database file.
// Every write is its own transaction and is in the file when the call returns, so a crash
// loses nothing that was set; Save() also syncs the file to the disk.
//
// Until Open() names a file the store is kept in memory (as in tests). Only a file SQLite finds
// damaged (not a database, a failed integrity check) is moved aside, logged as an error, and a
// fresh store started. A file that cannot be written for a passing reason (a full disk, a
// read-only file or directory, a lock held by another process, an I/O error), at opening or
// at any later write, is never moved or written again: its values are copied into memory,
// play goes on with them, and OnSavingStopped tells why progress is not being saved.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Action.h"

namespace engine {

class PrefsDatabase;

class PlayerPrefs {
public:
    // Opens (or creates) the store file, closing the one in use. True when the named file is
    // in use; false when the store fell back to memory because no file could be used.
    static bool Open(const std::string& path);
    static void OpenInMemory();
    static void Close();
    // The file in use; empty while the store is kept in memory.
    static const std::string& Path();
    // Why values are no longer written to a file; empty while they are (or none was opened).
    static const std::string& NotSavingReason();
    // Raised, with that reason, when a store that was meant to be kept in a file stops saving.
    static Action<const std::string&> OnSavingStopped;

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // The file name of the store inside a data directory.
    static constexpr std::string_view FileName = "prefs.sqlite";

private:
    static PrefsDatabase& Database();
    // Runs write on the store; when the file stops taking writes, the store goes on in memory
    // (see above) and write runs there.
    static bool Write(std::string_view operation, std::string_view key, const std::function<bool(PrefsDatabase&)>& write);
};

}  // namespace engine
