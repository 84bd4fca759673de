#pragma once
// Asks for a rating every few sessions; a good rating opens the store page and ends the
// asking for good.
#include <string>
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

class RateUsPopup : public engine::MonoBehaviour {
public:
    static inline engine::Ref<RateUsPopup> Instance;

    engine::Ref<engine::GameObject> PopUpRoot;
    std::vector<engine::Ref<engine::Button>> StarButtons;
    std::vector<engine::Ref<engine::GameObject>> Stars;
    engine::Ref<engine::Button> SubmitBttn, CancelBttn, BackBackBttn;
    int SessionsBetweenAttempts = 3;
    int MinimumStarsToSubmit = 3;
    std::string AndroidBundleId = "com.tolvek.";

    void ShowPopup();
    void Awake() override;

    // The store page of the game: the store's address (build configuration) and the id.
    std::string StoreLink() const;

private:
    void SelectStars(int index);
    void Submit();
    void Hide();
    int selectedStars = 1;
};
