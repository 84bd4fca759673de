#include "platform/net/NetworkView.h"

#include "platform/net/NetworkClient.h"

namespace engine {

bool NetworkView::IsMine() const {
    if (!NetworkClient::IsConnected() || NetworkClient::OfflineMode()) return true;
    if (OwnerActorNr == 0) return NetworkClient::IsMasterClient();
    return OwnerActorNr == NetworkClient::LocalPlayer().ActorNumber;
}

}  // namespace engine
