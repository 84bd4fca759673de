#pragma once
// Resources by path: data assets (JSON under the assets directory, cached), object
// templates (built once by their registered builder), and assets that engine modules
// register themselves (clips, sprites). A missing asset returns null; a later call tries
// again.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

class GameObject;

// How a type is read from the assets directory. By default it is not (such assets are only
// found when something added them); modules specialise it for their own asset kinds, and the
// json module reads "<path>.json" for every type with a JSON form.
template <class T, class = void>
struct AssetLoader {
    static std::unique_ptr<T> Load(const std::string&) { return nullptr; }
};

class Resources {
public:
    template <class T> static T* Load(std::string_view path);

    // The builder creates the template's objects; it runs on the first Load<GameObject>.
    static void RegisterTemplate(std::string path, std::function<GameObject*()> builder);
    // Adds a ready asset under path (clip and sprite catalogues, tests).
    static void Add(std::string path, std::unique_ptr<Object> asset);
    static void UnloadAsset(const Object* asset);
    static void Clear();

    static std::string AssetsPath();
    static void SetAssetsPath(std::string path);
    // The text of "<assets>/<relative>", or nullopt-like false when missing.
    static bool ReadText(const std::string& relative, std::string& out);

private:
    static Object* Cached(const std::string& path);
    static Object* Store(const std::string& path, std::unique_ptr<Object> asset);
    static GameObject* LoadTemplate(const std::string& path);
    static void LogParseError(const std::string& path, const char* what);
};

template <class T>
T* Resources::Load(std::string_view pathView) {
    std::string path(pathView);
    if constexpr (std::is_same_v<T, GameObject>) {
        return LoadTemplate(path);
    } else {
        if (Object* cached = Cached(path)) return dynamic_cast<T*>(cached);
        std::unique_ptr<T> asset;
        try {
            asset = AssetLoader<T>::Load(path);
        } catch (const std::exception& e) {
            LogParseError(path, e.what());
            return nullptr;
        }
        if (!asset) return nullptr;
        T* raw = asset.get();
        Store(path, std::move(asset));
        return raw;
    }
}

// Base of data assets (the editor's scriptable objects).
class ScriptableObject : public Object {};

}  // namespace engine
