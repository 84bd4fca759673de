#pragma once
// Scene: a value handle to a loaded (or once loaded) scene.
#include <string>
#include <vector>

namespace engine {

class GameObject;
namespace detail {
struct SceneData;
}

class Scene {
public:
    Scene() = default;
    explicit Scene(detail::SceneData* data) : data_(data) {}

    const std::string& name() const;
    int buildIndex() const;  // -1 for scenes not registered by index
    bool isLoaded() const;
    bool IsValid() const { return data_ != nullptr; }
    int handle() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    bool operator==(const Scene& other) const = default;

    detail::SceneData* data() const { return data_; }

private:
    detail::SceneData* data_ = nullptr;
};

}  // namespace engine
