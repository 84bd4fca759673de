#pragma once
// The base of components that hear the networking client: registered as a callback target
// while enabled.
#include "platform/core/MonoBehaviour.h"
#include "platform/net/NetworkCallbacks.h"

namespace engine {

class NetworkCallbacksBehaviour : public MonoBehaviour, public NetworkCallbacks {
protected:
    void EngineEnable() override;
    void EngineDisable() override;
};

}  // namespace engine
