#include "player/hud/MainUI.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
}  // namespace

void MainUI::EnableCarMode(engine::Transform*, bool isDriver) {
    isInCar_ = true;
    Show(EnterCarBttn, false);
    Show(ExitCarBttn, isDriver);
}

void MainUI::EnableCharacterMode() {
    isInCar_ = false;
    Show(ExitCarBttn, false);
}
