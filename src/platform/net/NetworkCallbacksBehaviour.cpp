/*
 * Registers before the base class enables and unregisters after it disables, so callbacks raised
 * during either base step can still reach this component.
 */
#include "platform/net/NetworkCallbacksBehaviour.h"

#include "platform/net/NetClient.h"

namespace engine {

void NetworkCallbacksBehaviour::EngineEnable() {
    client_ = &NetClient::Current();
    client_->AddCallbackTarget(this);
    MonoBehaviour::EngineEnable();
}

void NetworkCallbacksBehaviour::EngineDisable() {
    MonoBehaviour::EngineDisable();
    // The client may be destroyed while this component is enabled, so the stored pointer is looked
    // up before use.
    if (client_ && NetClient::Exists(client_)) client_->RemoveCallbackTarget(this);
    client_ = nullptr;
}

}  // namespace engine
