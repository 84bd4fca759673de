#pragma once
// The per-callback lists of started behaviours and the frame driver.
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace engine::detail {

class PlayerLoop {
public:
    static PlayerLoop& Get();

    void QueueStart(MonoBehaviour* b);
    void Register(MonoBehaviour* b);
    void Unregister(MonoBehaviour* b);
    void Frame(float deltaSeconds);
    int AddSystem(LoopSystem slot, std::function<void()> system);
    void RemoveSystem(int id);
    void Reset();

private:
    struct System {
        int id;
        LoopSystem slot;
        std::function<void()> run;
    };
    using List = std::vector<MonoBehaviour*>;
    void ProcessStarts();
    void ProcessDestroys();
    void RunSystems(LoopPhase phase);
    template <void (MonoBehaviour::*Callback)(), bool MonoBehaviour::*Missing, int MonoBehaviour::*Slot>
    void Dispatch(List& list, const char* name);
    static void Compact(List& list, int MonoBehaviour::*slot);

    std::vector<Ref<MonoBehaviour>> startQueue_;
    List fixed_, update_, late_;
    std::vector<System> systems_;  // in the order of the loop system table
    int nextSystemId_ = 1;
};

}  // namespace engine::detail
