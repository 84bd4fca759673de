#include "core/RegisterCore.h"

#include <string>

#include "core/localization/LanguageSelector.h"
#include "platform/core/GameObject.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace ZQ {

// Layout keys: "localized" (a translation key) and "arabic" (Arabic text shown in every language).
void RegisterCore() {
    using engine::GameObject;
    engine::UiLayout::RegisterHandler("localized", [](GameObject* go, const engine::UiLayout::Json& key) {
        go->AddComponent<LanguageSelector>()->Key = key.get<std::string>();
    });
    engine::UiLayout::RegisterHandler("arabic", [](GameObject* go, const engine::UiLayout::Json& text) {
        if (auto* label = go->GetComponent<engine::Text>()) label->set_text(engine::ArabicShaper::Fix(text.get<std::string>()));
    });
}

}  // namespace ZQ
