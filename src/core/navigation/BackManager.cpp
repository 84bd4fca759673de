#include "core/navigation/BackManager.h"

#include "platform/core/StaticState.h"
#include "platform/input/Input.h"

using namespace engine;

namespace ZQ {

void BackManager::Awake() {
    if (HasInstance() && Instance() != this) {
        Destroy(this);  // the component only
        return;
    }
    Instance();  // finds and keeps this one when it was placed in a scene
    DontDestroyOnLoad(gameObject());
}

void BackManager::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) PerformBack();
}

void BackManager::RegisterBack(VoidCallback backCall, Object* owner) {
    BackManager* m = Instance();
    if (!m) return;
    m->backCalls.push_back({std::move(backCall), owner, owner != nullptr});
}

void BackManager::RemoveBack() {
    BackManager* m = Instance();
    if (m && !m->backCalls.empty()) m->backCalls.pop_back();
}

bool BackManager::PerformBack() {
    BackManager* m = Instance();
    if (!m) return false;
    if (!m->canBack) {
        VoidCallback blocked = m->canNotBackCall;
        blocked();
        return false;
    }
    // Handlers whose owner is gone (a popup that left with its scene) are dropped unrun: the
    // press goes to the next live handler, or to the last back call.
    while (!m->backCalls.empty()) {
        // Taken off before it runs, so it may push itself or another handler again.
        BackCall top = std::move(m->backCalls.back());
        m->backCalls.pop_back();
        if (top.owned && !top.owner) continue;
        top.call();
        return true;
    }
    if (!LastBackCallEnabled) return false;
    VoidCallback last = m->lastBackCall;
    last();
    return true;
}

void BackManager::SetCanBack(bool canBack, VoidCallback backCall) {
    if (BackManager* m = Instance()) {
        m->canBack = canBack;
        m->canNotBackCall = std::move(backCall);
    }
}

void BackManager::SetLastBackCall(VoidCallback call) {
    if (BackManager* m = Instance()) m->lastBackCall = std::move(call);
}

void BackManager::RemoveAll() {
    if (BackManager* m = Instance()) m->backCalls.clear();
}

void BackManager::Init(VoidCallback lastBackCall, bool lastBackCallEnabled, bool removeAllOnSceneLoad) {
    BackManager* m = Instance();
    if (!m) return;
    m->lastBackCall = std::move(lastBackCall);
    LastBackCallEnabled = lastBackCallEnabled;
    RemoveAllOnSceneLoad = removeAllOnSceneLoad;
    if (!m->subscribed) {
        m->subscribed = true;
        SceneManager::sceneLoaded += Bind(m, &BackManager::OnSceneLoaded);
    }
}

void BackManager::OnSceneLoaded(Scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single && RemoveAllOnSceneLoad) backCalls.clear();
}

}  // namespace ZQ

namespace {
[[maybe_unused]] const bool kReset = engine::StaticState::OnReset([] {
    ZQ::BackManager::LastBackCallEnabled = true;
    ZQ::BackManager::RemoveAllOnSceneLoad = true;
});
}  // namespace
