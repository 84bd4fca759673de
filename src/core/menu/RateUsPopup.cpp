/*
 * Counts its own wakings in the stored preferences and decides from that count, and a stored
 * permission, whether to show itself. Picking a star records the rating; submitting compares it
 * with the minimum, stores whether to ask again and restarts the count, while cancelling leaves
 * the count running.
 */
#include "core/menu/RateUsPopup.h"

#include "platform/core/Application.h"
#include "platform/storage/PlayerPrefs.h"

using engine::PlayerPrefs;

void RateUsPopup::Awake() {
    Instance = this;
    // The index is captured by value, so each button keeps its own.
    for (size_t i = 0; i < StarButtons.size(); ++i)
        if (StarButtons[i]) StarButtons[i]->onClick.AddListener([this, i] { SelectStars(static_cast<int>(i)); });
    if (SubmitBttn) SubmitBttn->onClick.AddListener(engine::Bind(this, &RateUsPopup::Submit));
    if (CancelBttn) CancelBttn->onClick.AddListener(engine::Bind(this, &RateUsPopup::Hide));
    if (BackBackBttn) BackBackBttn->onClick.AddListener(engine::Bind(this, &RateUsPopup::Hide));

    const int sessions = PlayerPrefs::GetInt("sessions", 0);
    // With the default 3, counts 0 and 3 upward show the popup; 1 and 2 don't.
    if (PlayerPrefs::GetInt("CanRate", 1) == 1 && (sessions == 0 || sessions >= SessionsBetweenAttempts)) ShowPopup();
    PlayerPrefs::SetInt("sessions", sessions + 1);
}

void RateUsPopup::ShowPopup() {
    if (PopUpRoot) PopUpRoot->SetActive(true);
}

void RateUsPopup::Hide() {
    if (PopUpRoot) PopUpRoot->SetActive(false);
}

void RateUsPopup::SelectStars(int index) {
    // Index 2 means 3 stars and lights the first three pictures.
    selectedStars = index + 1;
    for (size_t j = 0; j < Stars.size(); ++j)
        if (Stars[j]) Stars[j]->SetActive(static_cast<int>(j) <= index);
}

std::string RateUsPopup::StoreLink() const {
    return std::string(GAME_STORE_URL) + "/store/apps/details?id=" + AndroidBundleId;
}

void RateUsPopup::Submit() {
    if (selectedStars < MinimumStarsToSubmit) {
        Hide();
        PlayerPrefs::SetInt("CanRate", 1);
    } else {
        engine::Application::OpenURL(StoreLink());
        PlayerPrefs::SetInt("CanRate", 0);
        Hide();
    }
    PlayerPrefs::SetInt("sessions", 0);
}
