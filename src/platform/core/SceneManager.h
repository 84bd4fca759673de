#pragma once
// Scenes are registered by name and build index with a builder function that creates their
// objects (the editor's role). Loads replace the loaded scenes (Single) or add to them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Action.h"
#include "platform/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

namespace detail {
void ProcessSceneLoads();
}

// An asynchronous scene load. Progress rises to 0.9 while the scene loads and holds there
// while allowSceneActivation is false; activation then runs at the end of a frame, after
// which progress is 1 and isDone is true.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    bool allowSceneActivation = true;
    Action<AsyncOperation*> completed;

private:
    friend class SceneManager;
    friend void detail::ProcessSceneLoads();
    float progress_ = 0.0f;
    bool isDone_ = false;
    double startedAt_ = 0.0;
    bool immediate_ = false;  // a synchronous load requested inside a frame
    int sceneIndex_ = -1;
    LoadSceneMode mode_ = LoadSceneMode::Single;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    // Registers a scene; buildIndex -1 keeps the place of a name already registered, else
    // appends it to the build list.
    static void AddScene(std::string name, Builder builder, int buildIndex = -1);
    // How long a scene takes to load asynchronously (real time); default 0.1 s.
    static void SetLoadDuration(float seconds);

    // Loads at the end of the current frame (at once outside a frame).
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByBuildIndex(int buildIndex);
    static int sceneCount();
    static int sceneCountInBuildSettings();
    // The build index of a registered scene; -1 for a name never registered.
    static int GetBuildIndexByName(std::string_view name);
    // An empty loaded scene (tests and tools).
    static Scene CreateScene(std::string name);

    static Action<Scene, LoadSceneMode> sceneLoaded;
    static Action<Scene> sceneUnloaded;
    static Action<Scene, Scene> activeSceneChanged;

    static void ResetForTests();
};

}  // namespace engine
