#pragma once
// A row of option buttons of which exactly one shows as selected (its ActiveImage).
#include <vector>

#include "core/common/Callbacks.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Ferro::UI {

struct ToggleBttn {
    engine::Ref<engine::Button> Bttn;
    engine::Ref<engine::Image> ActiveImage;

    void SetActive(bool active);
};

struct ButtonToggleGroup {
    std::vector<ToggleBttn> Options;
    // Raised with the pressed option's index, also when it was already selected.
    ZQ::IntegerCallback OnValueChanged;
    int SelectedOption = 0;

    // Selects selectedIndex and wires the buttons; call once per row (each call adds another
    // click listener to every button). Raises nothing.
    void Init(int selectedIndex);

private:
    void Select(int index);
};

}  // namespace Ferro::UI
