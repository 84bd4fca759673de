/*
 * The public lookups all go through Find, which scans the table for the key and picks the text by
 * the selected language's index. They differ in whether Arabic is shaped and how a miss is
 * reported.
 */
#include "core/localization/Translator.h"

#include "core/settings/GameSettings.h"
#include "platform/text/ArabicShaper.h"

namespace {

constexpr int kArabic = static_cast<int>(Ferro::Language::Arabic);

}  // namespace

const std::string* Translator::Find(const std::string& key) {
    const Translator* table = Instance();
    if (!table) return nullptr;
    const int language = Ferro::GameSettings::SelectedLanguage();
    for (const LocalizedText& entry : table->WordList) {
        // The first entry with the key decides: if it lacks the language, later duplicates are not
        // tried.
        if (entry.Key != key) continue;
        if (language < 0 || language >= static_cast<int>(entry.Value.size())) return nullptr;
        // Points into WordList, so it must be used before the list changes; the callers copy it at
        // once.
        return &entry.Value[static_cast<size_t>(language)];
    }
    return nullptr;
}

bool Translator::Get(const std::string& key, std::string& value) {
    const std::string* text = Find(key);
    if (!text) {
        value.clear();
        return false;
    }
    value = Ferro::GameSettings::SelectedLanguage() == kArabic ? engine::ArabicShaper::Fix(*text, true, false) : *text;
    return true;
}

std::string Translator::Get(const std::string& key) {
    std::string value;
    return Get(key, value) ? value : "NULL:" + key;
}

std::string Translator::GetRaw(const std::string& key) {
    const std::string* text = Find(key);
    return text ? *text : "NULL:" + key;
}

void Translator::AddNewItem() { WordList.push_back(LocalizedText{"", {"", ""}}); }
