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
    // The empty default of FixedUpdate, Update or LateUpdate ran (its flag is set): the
    // behaviour leaves that list at the end of the pass.
    void CallbackMissing(MonoBehaviour* b);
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
    // Behaviours that left a list leave a null slot behind; holes counts them so the list is
    // compacted only when there is something to close up.
    struct List {
        std::vector<MonoBehaviour*> items;
        size_t holes = 0;
    };
    void ProcessStarts();
    void ProcessDestroys();
    void RunSystems(LoopPhase phase);
    template <void (MonoBehaviour::*Callback)(), int MonoBehaviour::*Slot>
    void Dispatch(List& list, const char* name);
    void DropMissing();
    static void Compact(List& list, int MonoBehaviour::*slot);

    std::vector<Ref<MonoBehaviour>> startQueue_;
    std::vector<Ref<MonoBehaviour>> missing_;
    List fixed_, update_, late_;
    std::vector<System> systems_;  // in the order of the loop system table
    int nextSystemId_ = 1;
};

}  // namespace engine::detail
