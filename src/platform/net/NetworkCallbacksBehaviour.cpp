#include "platform/net/NetworkCallbacksBehaviour.h"

#include "platform/net/NetworkClient.h"

namespace engine {

void NetworkCallbacksBehaviour::EngineEnable() {
    NetworkClient::AddCallbackTarget(this);
    MonoBehaviour::EngineEnable();
}

void NetworkCallbacksBehaviour::EngineDisable() {
    MonoBehaviour::EngineDisable();
    NetworkClient::RemoveCallbackTarget(this);
}

}  // namespace engine
