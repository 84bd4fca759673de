#pragma once
// Who runs a remote call. All runs at once for the sender; via server makes the sender's own
// copy run when the server echoes it, in the room's order; buffered calls are kept by the
// server for players who enter later; Others skips the sender.
#include "platform/net/wire/WireRecords.h"

namespace engine {

using RpcTarget = wire::CallTarget;

}  // namespace engine
