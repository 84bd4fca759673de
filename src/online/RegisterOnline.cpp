#include "online/RegisterOnline.h"

#include "online/MultiplayerScreen.h"
#include "platform/core/StaticState.h"

namespace ZQ {

void RegisterOnline() {
    // The lobby's choice is static state of the run; a new run in the same process starts unset.
    static const bool reset = engine::StaticState::OnReset([] { Lumen::MultiplayerScreen::SelectedCarIndex = 0; });
    (void)reset;
}

}  // namespace ZQ
