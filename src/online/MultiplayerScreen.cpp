#include "online/MultiplayerScreen.h"

#include "platform/core/StaticState.h"

namespace ZQ::Lumen {

int MultiplayerScreen::SelectedCarIndex = 0;

namespace {
// The lobby's choice is state of the run; a new run in the same process starts unset.
[[maybe_unused]] const bool kReset = engine::StaticState::OnReset([] { MultiplayerScreen::SelectedCarIndex = 0; });
}  // namespace

}  // namespace ZQ::Lumen
