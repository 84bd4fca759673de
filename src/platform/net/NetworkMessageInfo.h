#pragma once
// Who sent a remote call or stream, as the server stamped it, and on which view it arrived.
#include "platform/net/NetworkRoom.h"

namespace engine {

class NetworkView;

struct NetworkMessageInfo {
    NetworkPlayer Sender;  // actor number -1 when the sender is not in the room any more
    NetworkView* View = nullptr;
    float ReceivedAt = 0.0f;  // unscaled engine time
};

}  // namespace engine
