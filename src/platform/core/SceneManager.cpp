/*
 * Turns registered builder functions into loaded scenes, either at once or through a queue.
 * LoadScene calls ActivateScene directly outside a frame and otherwise puts an operation at the
 * front of the queue; LoadSceneAsync appends one at the back. ProcessSceneLoads works from the
 * front, so an operation that is not ready holds up those behind it. ActivateScene does the
 * unloading, building and event calls for both routes. The build list and queue live in State(),
 * while loaded and active scenes live in World.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/core/StaticState.h"
#include "platform/core/detail/World.h"

namespace engine {

Action<Scene, LoadSceneMode> SceneManager::sceneLoaded;
Action<Scene> SceneManager::sceneUnloaded;
Action<Scene, Scene> SceneManager::activeSceneChanged;

namespace {
struct Registered {
    std::string name;
    SceneManager::Builder builder;
};

struct Loads {
    std::vector<Registered> build;  // by build index; empty names are gaps
    float loadDuration = 0.1f;
    std::deque<std::shared_ptr<AsyncOperation>> queue;
};

Loads& State() {
    static Loads loads;
    return loads;
}

// A new run registers its scenes again.
[[maybe_unused]] const bool kReset = StaticState::OnReset([] { State() = Loads{}; });

// Gaps are skipped, so an empty name finds nothing. If a name sits at two indices, the lower one
// wins.
int IndexOf(std::string_view name) {
    auto& build = State().build;
    for (size_t i = 0; i < build.size(); ++i)
        if (!build[i].name.empty() && build[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Valid(int index) {
    auto& build = State().build;
    // The sign test comes first because a negative index would turn into a huge one when cast to
    // size_t.
    return index >= 0 && index < static_cast<int>(build.size()) && !build[static_cast<size_t>(index)].name.empty();
}
}  // namespace

namespace detail {

// Unloads the loaded scenes (Single) and builds the scene at index.
void ActivateScene(int index, LoadSceneMode mode) {
    World& w = World::Get();
    const Registered& reg = State().build[static_cast<size_t>(index)];
    if (mode == LoadSceneMode::Single) {
        for (SceneData* s : w.LoadedScenes()) {
            if (s == w.dontDestroyScene) continue;
            // The loop runs over a copy, so it stays valid if destroying a root edits s->roots.
            const std::vector<GameObject*> roots(s->roots.begin(), s->roots.end());
            for (GameObject* root : roots) Lifecycle::DestroyObjectNow(root);
            // The scene is marked unloaded and emptied before the event, so a handler sees
            // isLoaded() false and no roots.
            s->loaded = false;
            s->roots.clear();
            SceneManager::sceneUnloaded(Scene(s));
        }
    }
    SceneData* scene = w.NewScene(reg.name, index);
    scene->loaded = true;
    Scene previous(w.activeScene);
    // An additive load leaves the active scene alone unless there is none. Setting it before the
    // build lets the builder see the new scene as active.
    if (mode == LoadSceneMode::Single || !w.activeScene) w.activeScene = scene;
    // Objects are built first; Awake and OnEnable then run in creation order.
    SceneData* savedBuilding = std::exchange(w.buildingScene, scene);
    ++w.activationBatch;
    try {
        // The copy keeps the callable alive while it runs, even if the builder calls AddScene and
        // moves or replaces the registered entry.
        SceneManager::Builder builder = reg.builder;
        builder();
    } catch (const std::exception& e) {
        // A failed build is only logged: the scene stays loaded with what was built so far, and
        // the events below still run.
        Debug::LogError("Scene '" + reg.name + "' failed to build: " + e.what());
    }
    --w.activationBatch;
    w.buildingScene = savedBuilding;
    // The batch count and buildingScene are put back first, so code run by this flush does not see
    // the new scene as still being built.
    Lifecycle::FlushActivation();
    // The active scene is checked again because the builder or the flush may have called
    // SetActiveScene, which raises its own event.
    if (w.activeScene == scene && previous.data() != scene) SceneManager::activeSceneChanged(previous, Scene(scene));
    SceneManager::sceneLoaded(Scene(scene), mode);
}

void ProcessSceneLoads() {
    Loads& s = State();
    World& w = World::Get();
    while (!s.queue.empty()) {
        auto op = s.queue.front();
        double elapsed = w.realtime - op->startedAt_;
        // With a duration of 0.1 s, 0.05 s elapsed gives 0.5 here and a progress of 0.45; from 0.1
        // s on, progress stays at 0.9. A duration of zero or less counts as loaded at once.
        float loaded = op->immediate_ || s.loadDuration <= 0.0f ? 1.0f : static_cast<float>(elapsed / s.loadDuration);
        op->progress_ = std::min(0.9f, 0.9f * std::min(1.0f, loaded));
        if (op->progress_ < 0.9f || !op->allowSceneActivation) return;
        // The operation leaves the queue before it activates, because activation can push new
        // loads to the front and a later pop would remove the wrong one. The loop then reaches
        // those new loads in this same call.
        s.queue.pop_front();
        ActivateScene(op->sceneIndex_, op->mode_);
        op->progress_ = 1.0f;
        // Both fields are final before completed runs, so its handlers see a finished operation.
        op->isDone_ = true;
        op->completed(op.get());
    }
}

}  // namespace detail

void SceneManager::AddScene(std::string name, Builder builder, int buildIndex) {
    auto& build = State().build;
    if (buildIndex < 0) buildIndex = IndexOf(name);  // a name registered again keeps its place
    if (buildIndex < 0) buildIndex = static_cast<int>(build.size());
    // An index past the end leaves gaps: index 5 in a list of two grows it to six, with 2 to 4
    // unnamed and not loadable. An index in use is overwritten.
    if (static_cast<size_t>(buildIndex) >= build.size()) build.resize(static_cast<size_t>(buildIndex) + 1);
    build[static_cast<size_t>(buildIndex)] = {std::move(name), std::move(builder)};
}

int SceneManager::GetBuildIndexByName(std::string_view name) { return IndexOf(name); }

void SceneManager::SetLoadDuration(float seconds) { State().loadDuration = seconds; }

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    int index = IndexOf(name);
    if (index < 0) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been added to the build settings.");
        return;
    }
    LoadScene(index, mode);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (!Valid(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it has not been added to the build settings.");
        return;
    }
    if (!detail::World::Get().inFrame) {
        detail::ActivateScene(buildIndex, mode);
        return;
    }
    // In a frame: a load that activates at the end of this frame.
    auto op = std::make_shared<AsyncOperation>();
    op->sceneIndex_ = buildIndex;
    op->mode_ = mode;
    op->immediate_ = true;
    // The front place lets this load pass asynchronous ones still waiting or held by
    // allowSceneActivation.
    State().queue.push_front(op);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    int index = IndexOf(name);
    if (index < 0) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been added to the build settings.");
        return nullptr;
    }
    return LoadSceneAsync(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (!Valid(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it has not been added to the build settings.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneIndex_ = buildIndex;
    op->mode_ = mode;
    op->startedAt_ = detail::World::Get().realtime;
    // The queue shares ownership, so the load goes ahead even if the caller drops the returned
    // operation.
    State().queue.push_back(op);
    return op;
}

Scene SceneManager::GetActiveScene() { return Scene(detail::World::Get().activeScene); }

bool SceneManager::SetActiveScene(Scene scene) {
    // A default handle also fails here, as isLoaded() is false without data.
    if (!scene.isLoaded()) return false;
    detail::World& w = detail::World::Get();
    Scene previous(w.activeScene);
    w.activeScene = scene.data();
    // Choosing the scene that is already active succeeds without an event.
    if (!(previous == scene)) activeSceneChanged(previous, scene);
    return true;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (detail::SceneData* s : detail::World::Get().LoadedScenes())
        if (s->name == name) return Scene(s);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (detail::SceneData* s : detail::World::Get().LoadedScenes())
        if (s->buildIndex == buildIndex) return Scene(s);
    return Scene();
}

int SceneManager::sceneCount() {
    detail::World& w = detail::World::Get();
    int n = 0;
    for (detail::SceneData* s : w.LoadedScenes())
        if (s != w.dontDestroyScene) ++n;
    return n;
}

// Gaps are counted too, so an index below this count can still be refused by LoadScene.
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(State().build.size()); }

Scene SceneManager::CreateScene(std::string name) {
    detail::World& w = detail::World::Get();
    detail::SceneData* s = w.NewScene(std::move(name), -1);
    s->loaded = true;
    // An active scene that has since been unloaded is replaced; a loaded one is kept. No event is
    // raised either way.
    if (!w.activeScene || !w.activeScene->loaded) w.activeScene = s;
    return Scene(s);
}

void SceneManager::ResetForTests() {
    // Pending loads and event handlers go; registered scenes and the load duration stay.
    State().queue.clear();
    sceneLoaded = nullptr;
    sceneUnloaded = nullptr;
    activeSceneChanged = nullptr;
}

// Scene value accessors.
const std::string& Scene::name() const {
    // The result is a reference, so a handle without data needs a string that outlives the call.
    static const std::string empty;
    return data_ ? data_->name : empty;
}
int Scene::buildIndex() const { return data_ ? data_->buildIndex : -1; }
bool Scene::isLoaded() const { return data_ && data_->loaded; }
int Scene::handle() const { return data_ ? data_->handle : 0; }
int Scene::rootCount() const { return data_ ? static_cast<int>(data_->roots.size()) : 0; }
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    return data_ ? std::vector<GameObject*>(data_->roots.begin(), data_->roots.end()) : std::vector<GameObject*>{};
}

}  // namespace engine
