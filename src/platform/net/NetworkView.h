#pragma once
// NetworkView: makes its object a networked object: an id, an owner (an actor number of the
// room; 0 for objects of the scene itself), the data it was created with, the components that
// take part in its per-tick stream, and remote calls by method name.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/net/NetworkMessageInfo.h"
#include "platform/net/RpcTarget.h"
#include "platform/net/wire/NetValue.h"

namespace engine {

class NetClient;

// Components on a view's object implement this to receive its remote calls; true when the
// method was theirs.
class NetworkCallReceiver {
public:
    virtual ~NetworkCallReceiver() = default;
    virtual bool OnNetworkCall(std::string_view method, const NetData& args, const NetworkMessageInfo& info) = 0;
};

class NetworkView : public Behaviour {
public:
    int ViewID = 0;
    int OwnerActorNr = 0;
    NetData InstantiationData;
    std::vector<Ref<Component>> ObservedComponents;

    // True for what this client controls: everything offline or outside a connection, its own
    // objects online, and the scene's objects on the master client.
    bool IsMine() const;
    // Calls method on this object's copies as target says; outside a room (and offline) only
    // here, at once.
    void RPC(std::string_view method, RpcTarget target, const NetData& args = {});
    // The client this view belongs to (the one that created it, else the current one).
    NetClient& Client() const;

    // Runs method on the receivers of this object; false (logged) when none took it.
    bool Deliver(std::string_view method, const NetData& args, const NetworkMessageInfo& info);
    void Bind(NetClient* client) { client_ = client; }

private:
    NetClient* client_ = nullptr;
};

}  // namespace engine
