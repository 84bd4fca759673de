/*
 * Fills the label on waking and keeps the same refresh subscribed to the language event until the
 * object is destroyed.
 */
#include "core/localization/LanguageSelector.h"

#include "core/localization/Translator.h"
#include "core/settings/GameSettings.h"
#include "platform/core/Debug.h"

void LanguageSelector::Awake() {
    text = GetComponent<engine::Text>();
    UpdateText();
    Ferro::GameSettings::OnLanguageChange += engine::Bind(this, &LanguageSelector::UpdateText);
}

void LanguageSelector::OnDestroy() {
    // Without this the event would still hold a call into the destroyed component.
    Ferro::GameSettings::OnLanguageChange -= engine::Bind(this, &LanguageSelector::UpdateText);
}

void LanguageSelector::UpdateText() {
    if (DontFixArabic) {
        if (text) text->set_text(Translator::GetRaw(Key));
        return;
    }
    std::string value;
    // A missing key leaves the label's old text, whereas the raw branch above shows "NULL:" and
    // the key.
    if (!Translator::Get(Key, value)) {
        engine::Debug::LogError("Missing translation key " + Key);
        return;
    }
    if (text) text->set_text(value);
}
