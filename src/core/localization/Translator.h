#pragma once
// The translation table (data asset "Translation"): per key one text per language, index 0
// English, 1 Arabic. Arabic texts are stored as typed and come out shaped for display.
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/json/JsonRecord.h"

struct LocalizedText {
    std::string Key;
    std::vector<std::string> Value;
};
ENGINE_JSON_RECORD(LocalizedText, Key, Value)

class Translator : public engine::ScriptableObject {
public:
    std::vector<LocalizedText> WordList;

    // The loaded table; null (and logged) while the asset cannot be loaded.
    static Translator* Instance();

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

    static inline engine::Ref<Translator> _instance;
};
ENGINE_JSON_RECORD(Translator, WordList)
