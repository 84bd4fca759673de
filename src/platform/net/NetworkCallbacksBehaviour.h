#pragma once
// The base of components that hear the networking client: registered as a callback target of
// the current client while enabled (and removed from that same client).
#include "platform/core/MonoBehaviour.h"
#include "platform/net/NetworkCallbacks.h"

namespace engine {

class NetClient;

class NetworkCallbacksBehaviour : public MonoBehaviour, public NetworkCallbacks {
protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    NetClient* client_ = nullptr;
};

}  // namespace engine
