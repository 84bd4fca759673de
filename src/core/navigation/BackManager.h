#pragma once
// BackManager: what the device's back key (Escape) and every back button do, for the whole
// run. A back press pops the newest handler and runs it; with none pushed, the last back call
// runs (while LastBackCallEnabled); while back is blocked, nothing runs and nothing is popped.
//
// A handler may be tied to an owner (the screen that pushed it): once the owner is destroyed,
// the handler is dropped unrun and the press goes on to the next one (or the last back call),
// so a gone screen never swallows a press. The stack outlives scenes, so handlers pushed by a
// scene's objects should name their owner.
#include <vector>

#include "core/common/Callbacks.h"
#include "core/common/Singleton.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace ZQ {

class BackManager : public Common::Singleton<BackManager> {
public:
    static inline bool LastBackCallEnabled = true;
    static inline bool RemoveAllOnSceneLoad = true;  // read only once Init has run

    static void RegisterBack(VoidCallback backCall, engine::Object* owner = nullptr);
    // Pops the newest handler without running it.
    static void RemoveBack();
    // The back press; false when blocked, or when nothing was pushed and the last back call is
    // switched off.
    static bool PerformBack();
    static void SetCanBack(bool canBack, VoidCallback backCall = nullptr);
    static void SetLastBackCall(VoidCallback call);
    static void RemoveAll();
    // Also empties the stack on every load that replaces the loaded scenes, while
    // RemoveAllOnSceneLoad holds.
    static void Init(VoidCallback lastBackCall, bool lastBackCallEnabled, bool removeAllOnSceneLoad);

    int BackCallsCount() const { return static_cast<int>(backCalls.size()); }
    bool CanBack() const { return canBack; }

    void Awake() override;
    void Update() override;

private:
    struct BackCall {
        VoidCallback call;
        engine::Ref<engine::Object> owner;
        bool owned = false;
    };
    void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);

    std::vector<BackCall> backCalls;  // newest last
    VoidCallback lastBackCall;
    bool canBack = true;
    VoidCallback canNotBackCall;
    bool subscribed = false;
};

}  // namespace ZQ
