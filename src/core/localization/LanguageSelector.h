#pragma once
// Puts the translation of Key on the text label of its object, and again whenever the
// language changes.
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class LanguageSelector : public engine::MonoBehaviour {
public:
    std::string Key;
    // Show the Arabic text as stored, unshaped.
    bool DontFixArabic = false;

    void UpdateText();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Text> text;
};
