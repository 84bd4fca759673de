#pragma once
// Engine-internal state: scenes and their roots, the activation batch, the destroy queue,
// and the lifecycle driver. Not for game code.
#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace engine::detail {

struct SceneData {
    std::string name;
    int buildIndex = -1;
    int handle = 0;
    bool loaded = false;
    bool live = true;  // objects of a non-live scene (templates) never run
    // A deque, so that tearing a scene down root by root from the front stays linear.
    std::deque<GameObject*> roots;
};

struct DestroyRequest {
    Ref<Object> target;
    double time;  // scaled time at which it is due
};

class World {
public:
    static World& Get();

    std::vector<std::unique_ptr<SceneData>> scenes;
    SceneData* activeScene = nullptr;
    SceneData* buildingScene = nullptr;  // where new objects go while a scene or template is built
    SceneData* dontDestroyScene = nullptr;
    SceneData* templateScene = nullptr;
    int activationBatch = 0;
    std::vector<Ref<Component>> pendingActivation;
    std::vector<DestroyRequest> destroyQueue;
    bool inFrame = false;
    double time = 0.0;          // scaled time in double precision (Time::time mirrors it)
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtime = 0.0;

    SceneData* NewScene(std::string name, int buildIndex);
    SceneData* CreationScene();
    void AddRoot(SceneData* scene, GameObject* go);
    void RemoveRoot(SceneData* scene, GameObject* go);
    std::vector<SceneData*> LoadedScenes() const;  // in load order, the kept-objects scene last
    void Reset();
};

struct SceneAccess {
    static SceneData* Of(const GameObject* go) { return go->scene_; }
    // Moves go and its subtree to scene (the caller keeps the root lists).
    static void Move(GameObject* go, SceneData* scene) {
        go->scene_ = scene;
        for (Transform* child : go->transform()->children()) Move(child->gameObject(), scene);
    }
};

// End of frame: runs pending scene loads and async activations.
void ProcessSceneLoads();

// Runs object and component lifecycle transitions in the engine's order.
class Lifecycle {
public:
    // A component was added: awake and enable it if its object is active.
    static void ComponentAdded(Component* c);
    // The object's active-in-hierarchy state may have changed (SetActive, SetParent).
    static void Refresh(GameObject* go);
    static void SetEnabled(Behaviour* b, bool value);
    static void DestroyObjectNow(Object* obj);
    static void FlushActivation();
    static void ApplicationQuit();

    // Calls fn, logging an exception with the component's name instead of throwing.
    template <class F>
    static bool Guard(const Component* c, const char* callback, F&& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            LogFault(c, callback, e.what());
        } catch (...) {
            LogFault(c, callback, "unknown exception");
        }
        return false;
    }
    static void LogFault(const Component* c, const char* callback, const char* what);

private:
    static void Awake(Component* c);
    static void Enable(Component* c);
    static void Disable(Component* c);
    static void SetHierarchyActive(GameObject* go, bool active, std::vector<Component*>& toEnable,
                                   std::vector<Component*>& toDisable);
    static void DestroyGameObject(GameObject* go);
    static void DestroyComponent(Component* c);
    static void Delete(GameObject* go);
};

}  // namespace engine::detail
