/*
 * Removes itself on waking if there is no profile or a name is already saved. Otherwise each edit
 * is cleaned and measured to switch the submit button, and submitting cleans the field's text
 * again, saves it and destroys the prompt. Both steps use the same cleaning and length test, so
 * the button agrees with what will be accepted.
 */
#include "core/menu/EnterUsernamePopup.h"

#include "core/profile/PlayerDataManager.h"
#include "platform/text/Graphemes.h"
#include "platform/text/Utf8.h"

namespace {

// Control characters, direction marks, embeddings and isolates, and zero-width characters:
// nothing a player can see, so nothing a name may be made of.
bool IsInvisible(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

}  // namespace

std::string EnterUsernamePopup::CleanName(std::string_view typed) {
    // Decoded to whole code points, so the tests below never see part of a character.
    std::u32string in = engine::Utf8::ToUtf32(typed), out;
    for (size_t i = 0; i < in.size(); ++i) {
        const char32_t c = in[i];
        if (IsInvisible(c)) continue;
        // A markup tag "<...>" is dropped whole; a lone '<' stays.
        if (c == U'<') {
            if (size_t close = in.find(U'>', i); close != std::u32string::npos) {
                // The loop's own increment then steps past the '>': "<b>Anna</b>" becomes "Anna",
                // while "a<3" is kept.
                i = close;
                continue;
            }
        }
        out.push_back(c);
    }
    // Plain, no-break and ideographic spaces count as blanks at the ends; inside the name they
    // stay.
    auto space = [](char32_t c) { return c == U' ' || c == 0x00A0 || c == 0x3000; };
    size_t begin = 0, end = out.size();
    while (begin < end && space(out[begin])) ++begin;
    while (end > begin && space(out[end - 1])) --end;
    // Trimmed before the cut so that leading blanks don't use up the limit, and again after it: 19
    // letters, a space and more letters are cut to 20, then end as the 19 letters.
    out = engine::Utf8::ToUtf32(engine::Graphemes::Truncate(engine::Utf8::FromUtf32(out.substr(begin, end - begin)), kMaxNameLength));
    while (!out.empty() && space(out.back())) out.pop_back();
    return engine::Utf8::FromUtf32(out);
}

bool EnterUsernamePopup::IsLongEnough(std::string_view cleaned) { return engine::Graphemes::Count(cleaned) > 3; }

void EnterUsernamePopup::Awake() {
    const auto& data = PlayerDataManager::Data;
    if (!data || !data->Profile.DisplayName.empty()) {
        Destroy(gameObject());
        return;
    }
    if (Submit) {
        // Stays off until an edit yields a long enough name.
        Submit->set_interactable(false);
        Submit->onClick.AddListener(engine::Bind(this, &EnterUsernamePopup::OnSubmit));
    }
    if (Input) Input->onValueChanged.AddListener(engine::Bind(this, &EnterUsernamePopup::OnChanged));
}

void EnterUsernamePopup::OnChanged(std::string text) {
    if (Submit) Submit->set_interactable(IsLongEnough(CleanName(text)));
}

void EnterUsernamePopup::OnSubmit() {
    const std::string name = CleanName(Input ? Input->text() : std::string());
    // A second press before the prompt is gone saves nothing more.
    if (submitted || !IsLongEnough(name)) return;
    submitted = true;
    if (Submit) Submit->set_interactable(false);
    PlayerDataManager::Data->Profile.DisplayName = name;
    PlayerDataManager::SaveData();
    Destroy(gameObject());
}
