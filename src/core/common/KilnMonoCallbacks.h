#pragma once
// Hooks editor-wired listeners onto another object's life without a script of its own.
#include "core/common/Callbacks.h"
#include "platform/core/MonoBehaviour.h"

namespace ZQ::Common {

class KilnMonoCallbacks : public engine::MonoBehaviour {
public:
    KilnVoidCallback AwakeCallbacks;
    KilnVoidCallback StartCallbacks;
    KilnVoidCallback OnEnableCallbacks;
    KilnVoidCallback OnDisableCallbacks;
    KilnVoidCallback OnDestroyCallbacks;

    void Awake() override { AwakeCallbacks.Invoke(); }
    void Start() override { StartCallbacks.Invoke(); }
    void OnEnable() override { OnEnableCallbacks.Invoke(); }
    void OnDisable() override { OnDisableCallbacks.Invoke(); }
    void OnDestroy() override { OnDestroyCallbacks.Invoke(); }
};

}  // namespace ZQ::Common
