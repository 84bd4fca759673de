#include "core/settings/ButtonToggleGroup.h"

namespace Ferro::UI {

void ToggleBttn::SetActive(bool active) {
    if (ActiveImage) ActiveImage->set_enabled(active);
}

void ButtonToggleGroup::Init(int selectedIndex) {
    SelectedOption = selectedIndex;
    for (size_t i = 0; i < Options.size(); ++i) {
        const int index = static_cast<int>(i);
        Options[i].SetActive(index == SelectedOption);
        if (Options[i].Bttn) Options[i].Bttn->onClick.AddListener([this, index] { Select(index); });
    }
}

void ButtonToggleGroup::Select(int index) {
    // A stored selection may name no button of this row; there is then nothing to switch off.
    if (index != SelectedOption && SelectedOption >= 0 && SelectedOption < static_cast<int>(Options.size()))
        Options[static_cast<size_t>(SelectedOption)].SetActive(false);
    SelectedOption = index;
    Options[static_cast<size_t>(index)].SetActive(true);
    OnValueChanged(index);
}

}  // namespace Ferro::UI
