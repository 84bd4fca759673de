#pragma once
// Dropdown: a choice among options; the caption shows the chosen option. A click opens or
// closes the list; choosing sets the value. The change event fires only when the value changes.
#include <string>
#include <vector>

#include "platform/core/Action.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace engine {

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        Ref<Sprite> image;
    };

    Event<int> onValueChanged;

    const std::vector<OptionData>& options() const { return options_; }
    void set_options(std::vector<OptionData> value);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();

    // Kept between 0 and the last option.
    int value() const { return value_; }
    void set_value(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }

    Text* captionText() const { return captionText_.get(); }
    void set_captionText(Text* value);
    Image* captionImage() const { return captionImage_.get(); }
    void set_captionImage(Image* value);
    void RefreshShownValue();

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide() { expanded_ = false; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(int value, bool notify);

    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
    bool expanded_ = false;
};

}  // namespace engine
