/*
 * Hands a view's outgoing calls to its NetClient and offers incoming ones to the receivers on its
 * object.
 */
#include "platform/net/NetworkView.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/net/NetClient.h"

namespace engine {

NetClient& NetworkView::Client() const { return client_ ? *client_ : NetClient::Current(); }

bool NetworkView::IsMine() const {
    const NetClient& client = Client();
    if (!client.IsConnected() || client.OfflineMode()) return true;
    // Asked afresh at each call, so control of scene objects moves as soon as another client
    // becomes master.
    if (OwnerActorNr == 0) return client.IsMasterClient();
    return OwnerActorNr == client.LocalPlayer().ActorNumber;
}

void NetworkView::RPC(std::string_view method, RpcTarget target, const NetData& args) {
    Client().Call(*this, method, target, args);
}

bool NetworkView::Deliver(std::string_view method, const NetData& args, const NetworkMessageInfo& info) {
    // Component order matters: the first receiver to return true ends the search, and later ones
    // do not see the call.
    for (NetworkCallReceiver* receiver : gameObject()->GetComponents<NetworkCallReceiver>())
        if (receiver->OnNetworkCall(method, args, info)) return true;
    Debug::LogError("RPC method '" + std::string(method) + "' found no receiver on " + gameObject()->name() +
                    " (view " + std::to_string(ViewID) + ").");
    return false;
}

}  // namespace engine
