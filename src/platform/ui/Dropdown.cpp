/*
 * Holds a list of options and a chosen index, and copies the chosen option's text and image into
 * the caption after changes to the list, the index or the caption objects. Index changes from
 * callers go through Set, which clamps, refreshes and then notifies if asked.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

namespace engine {

void Dropdown::Set(int value, bool notify) {
    // An empty list gives last = 0, which keeps the clamp range valid; with three options a
    // request for 7 becomes 2.
    const int last = std::max(0, static_cast<int>(options_.size()) - 1);
    const int clamped = std::clamp(value, 0, last);
    if (clamped == value_) return;
    value_ = clamped;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::set_options(std::vector<OptionData> value) {
    options_ = std::move(value);
    Set(value_, false);
    // Set returns early when the index is unchanged, but the option behind that index may be new,
    // so the caption is refreshed regardless.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) options_.push_back(OptionData{text, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::set_captionText(Text* value) {
    captionText_ = value;
    RefreshShownValue();
}

void Dropdown::set_captionImage(Image* value) {
    captionImage_ = value;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const OptionData* shown = value_ < static_cast<int>(options_.size()) ? &options_[value_] : nullptr;
    if (captionText_) captionText_->set_text(shown ? shown->text : std::string());
    if (captionImage_) {
        captionImage_->set_sprite(shown ? shown->image.get() : nullptr);
        captionImage_->set_enabled(shown && shown->image);
    }
}

void Dropdown::Show() {
    if (IsActive() && IsInteractable()) expanded_ = true;
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (expanded_)
        Hide();
    else
        Show();
}

}  // namespace engine
