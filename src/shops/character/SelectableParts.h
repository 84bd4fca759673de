#pragma once
// One set of mutually exclusive wearable pieces of a character model: only the selected
// piece is shown.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class SelectableParts : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Parts;
    int DefaultPartIndex = -1;  // worn when an outfit gives way to separates

    int SelectedPartIndex() const { return selectedIndex; }
    // Hides the previous piece and shows the new one; an index outside the set shows nothing.
    void set_SelectedPartIndex(int index);
    engine::GameObject* GetSelectedPart() const;
    int ItemsCount() const { return static_cast<int>(Parts.size()); }
    // The shop item id of the selected piece; "NULL" when none is selected or it has no id.
    std::string TryGetSelectedItemId() const;
    int NextPart();
    int PreviousPart();

    void Awake() override;

private:
    bool InRange(int index) const { return index >= 0 && index < ItemsCount(); }
    int selectedIndex = 0;
};
