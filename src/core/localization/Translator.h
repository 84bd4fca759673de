#pragma once
// The translation table (data asset "Translation"): per key one text per language, index 0
// English, 1 Arabic. Arabic texts are stored as typed and come out shaped for display.
#include <string>
#include <vector>

#include "core/common/DataAsset.h"
#include "platform/json/JsonRecord.h"

struct LocalizedText {
    std::string Key;
    std::vector<std::string> Value;
};
ENGINE_JSON_RECORD(LocalizedText, Key, Value)

class Translator : public ZQ::DataAsset<Translator> {
public:
    static constexpr const char* ResourcePath = "Translation";
    static constexpr const char* AssetName = "Translator object";

    std::vector<LocalizedText> WordList;

    // The key's text in the selected language, shaped when Arabic; "NULL:" + key when the
    // key is missing, the table is missing, or the entry has no text for the language.
    static std::string Get(const std::string& key);
    // The same text into value; false (and value empty) where Get would give "NULL:".
    static bool Get(const std::string& key, std::string& value);
    // As Get, never shaped.
    static std::string GetRaw(const std::string& key);

    // Appends an entry with no key and an empty text for each language (an editing aid).
    void AddNewItem();

private:
    // The stored text of the key in the selected language; null where Get gives "NULL:".
    static const std::string* Find(const std::string& key);
};
ENGINE_JSON_RECORD(Translator, WordList)
