#pragma once
// The preference store: ints, floats and strings by key, kept in one SQLite database file.
// Every write is its own transaction and is in the file when the call returns, so a crash
// loses nothing that was set; Save() also syncs the file to the disk.
//
// Until Open() names a file the store is kept in memory (as in tests). A file that cannot be
// opened or is corrupt is moved aside, logged as an error, and a fresh store is started.
#include <string>
#include <string_view>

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
};

}  // namespace engine
