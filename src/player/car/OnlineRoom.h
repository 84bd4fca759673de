#pragma once
// Whether play runs in a room of other players. Offline mode keeps a local room of its own,
// which is not one.
#include "platform/net/NetworkClient.h"

namespace ZQ {

inline bool InOnlineRoom() { return engine::NetworkClient::InRoom() && !engine::NetworkClient::OfflineMode(); }

}  // namespace ZQ
