/*
 * Switches the pieces of one set on and off so that a selection replaces the one before it. The
 * other methods work from selectedIndex, which may lie outside the set and then stands for no
 * piece.
 */
#include "shops/character/SelectableParts.h"

#include "core/helpers/ItemId.h"

void SelectableParts::Awake() {
    for (auto& part : Parts)
        if (part) part->SetActive(false);
}

void SelectableParts::set_SelectedPartIndex(int index) {
    // Hiding comes before showing, so selecting the current piece again leaves it visible. Empty
    // slots in Parts are skipped.
    if (InRange(selectedIndex) && Parts[static_cast<size_t>(selectedIndex)])
        Parts[static_cast<size_t>(selectedIndex)]->SetActive(false);
    selectedIndex = index;
    if (InRange(index) && Parts[static_cast<size_t>(index)]) Parts[static_cast<size_t>(index)]->SetActive(true);
}

engine::GameObject* SelectableParts::GetSelectedPart() const {
    return InRange(selectedIndex) ? Parts[static_cast<size_t>(selectedIndex)].get() : nullptr;
}

std::string SelectableParts::TryGetSelectedItemId() const {
    engine::GameObject* part = GetSelectedPart();
    auto* id = part ? part->GetComponent<ItemId>() : nullptr;
    return id ? id->Id : "NULL";
}

int SelectableParts::NextPart() {
    // Wraps at the end: in a set of three, 2 goes to 0, and so does -1.
    set_SelectedPartIndex(selectedIndex + 1 < ItemsCount() ? selectedIndex + 1 : 0);
    return selectedIndex;
}

int SelectableParts::PreviousPart() {
    set_SelectedPartIndex(selectedIndex - 1 > 0 ? selectedIndex - 1 : ItemsCount() - 1);
    return selectedIndex;
}
