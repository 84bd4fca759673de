#pragma once
// The online lobby screen: what the gameplay start reads of the lobby's choices.
#include "platform/core/MonoBehaviour.h"

namespace ZQ::Lumen {

class MultiplayerScreen : public engine::MonoBehaviour {
public:
    // The index in the profile's owned cars chosen in the lobby's car popup.
    static int SelectedCarIndex;
};

}  // namespace ZQ::Lumen
