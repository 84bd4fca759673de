/*
 * Keeps the scenes, their root objects, the queues and the clocks in one shared World. The scenes
 * vector owns each SceneData, while activeScene and the other scene pointers only refer into it,
 * so Reset nulls them as it frees the scenes.
 */
#include "platform/core/detail/World.h"

#include <algorithm>

namespace engine::detail {

World& World::Get() {
    static World world;
    return world;
}

SceneData* World::NewScene(std::string name, int buildIndex) {
    // Goes on counting across Reset, so a new scene doesn't take an earlier one's handle.
    static int nextHandle = 1;
    auto scene = std::make_unique<SceneData>();
    scene->name = std::move(name);
    scene->buildIndex = buildIndex;
    scene->handle = nextHandle++;
    scenes.push_back(std::move(scene));
    return scenes.back().get();
}

// A scene under construction comes first, then the active one; without either, an untitled scene
// is made, so the result is never null.
SceneData* World::CreationScene() {
    if (buildingScene) return buildingScene;
    if (!activeScene) {
        activeScene = NewScene("Untitled", -1);
        activeScene->loaded = true;
    }
    return activeScene;
}

void World::AddRoot(SceneData* scene, GameObject* go) { scene->roots.push_back(go); }

void World::RemoveRoot(SceneData* scene, GameObject* go) {
    auto& roots = scene->roots;
    // A root is listed once; the search stops there (at once for the first root).
    auto it = std::find(roots.begin(), roots.end(), go);
    if (it != roots.end()) roots.erase(it);
}

std::vector<SceneData*> World::LoadedScenes() const {
    std::vector<SceneData*> out;
    for (const auto& s : scenes)
        if (s->loaded && s.get() != dontDestroyScene && s.get() != templateScene) out.push_back(s.get());
    // Added whether or not it is marked loaded, unlike the others.
    if (dontDestroyScene) out.push_back(dontDestroyScene);
    return out;
}

void World::Reset() {
    activeScene = buildingScene = nullptr;
    dontDestroyScene = templateScene = nullptr;
    scenes.clear();
    activationBatch = 0;
    pendingActivation.clear();
    destroyQueue.clear();
    inFrame = false;
    time = unscaledTime = fixedTime = realtime = 0.0;
}

}  // namespace engine::detail
