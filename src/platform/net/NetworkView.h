#pragma once
// NetworkView: makes its object a networked object: an id, an owner (an actor number of the
// room; 0 for objects of the scene itself), the data it was created with and the components
// that take part in its per-tick stream.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/net/NetValue.h"

namespace engine {

class NetworkView : public Behaviour {
public:
    int ViewID = 0;
    int OwnerActorNr = 0;
    NetData InstantiationData;
    std::vector<Ref<Component>> ObservedComponents;

    // True for what this client controls: everything offline or outside a connection, its own
    // objects online, and the scene's objects on the master client.
    bool IsMine() const;
};

}  // namespace engine
