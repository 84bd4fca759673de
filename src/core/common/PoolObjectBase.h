#pragma once
// The base of pooled components: an id, and the pool's release callback, raised whenever the
// component is disabled (its object deactivated by anyone, or destroyed while active).
#include "core/common/Callbacks.h"
#include "platform/core/MonoBehaviour.h"

namespace ZQ::Common {

class PoolObjectBase : public engine::MonoBehaviour {
public:
    PoolObjectBase() = default;
    // A copy carries the id of its original; the release callback belongs to one pool.
    PoolObjectBase(const PoolObjectBase& other) : MonoBehaviour(other), ObjectUniqueId(other.ObjectUniqueId) {}

    int ObjectUniqueId = 0;
    VoidCallback OnDisableCall;

protected:
    // Deriving classes that override it call this first.
    void OnDisable() override { OnDisableCall(); }
};

}  // namespace ZQ::Common
