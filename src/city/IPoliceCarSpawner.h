#pragma once
// What the crime manager asks of the scene's police car pool. The pool registers itself here
// while it lives; without one (online, or a scene with no police) no car is sent and the
// nearest police car counts as 0 m away.
#include <vector>

#include "city/Crime.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Tolvek::PoliceSystem {

class IPoliceCarSpawner {
public:
    virtual ~IPoliceCarSpawner() = default;
    virtual int PoolSize() const = 0;  // MaxPooledCars
    // How many pooled cars are out.
    virtual int GetActiveCount() const = 0;
    virtual void DispatchPoliceCar(engine::Transform* target, CopCarModel carModel) = 0;
    virtual void ResetAllCars(bool forceReset, bool isEndChase) = 0;
    // The distance of each car sent after the player, in order of sending.
    virtual std::vector<float> ActiveCarDistances() const = 0;

    static IPoliceCarSpawner* Instance() { return dynamic_cast<IPoliceCarSpawner*>(instance_.get()); }
    static void SetInstance(engine::Component* spawner) { instance_ = spawner; }

private:
    static inline engine::Ref<engine::Component> instance_;
};

}  // namespace Tolvek::PoliceSystem
