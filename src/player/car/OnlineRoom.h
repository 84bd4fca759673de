#pragma once
// Whether play runs in a room of other players: on the client a networked object belongs to,
// else on the current one. Offline mode keeps a local room of its own, which is not one.
#include "platform/net/NetClient.h"
#include "platform/net/NetworkView.h"

namespace ZQ {

inline bool InOnlineRoom(const engine::NetworkView* view = nullptr) {
    const engine::NetClient& client = view ? view->Client() : engine::NetClient::Current();
    return client.InRoom() && !client.OfflineMode();
}

}  // namespace ZQ
