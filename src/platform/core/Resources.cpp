/*
 * Keeps one process-wide store of assets and templates, keyed by path, and hands out borrowed
 * pointers into it. Data assets are owned by the store: Load asks Cached first, runs the type's
 * AssetLoader on a miss and passes the result to Store. Templates go through LoadTemplate instead,
 * which builds on first use and remembers the root by Ref, so RegisterTemplate must come before
 * the load.
 */
#include "platform/core/Resources.h"

#include <map>

#include "platform/core/Debug.h"
#include "platform/core/StaticState.h"
#include "platform/core/detail/World.h"

namespace engine {
namespace {
struct AssetStore {
    std::map<std::string, std::unique_ptr<Object>, std::less<>> assets;
    std::map<std::string, std::function<GameObject*()>, std::less<>> templates;
    std::map<std::string, Ref<GameObject>, std::less<>> builtTemplates;
    std::string assetsPath;
};
AssetStore& State() {
    static AssetStore store;
    return store;
}

[[maybe_unused]] const bool kReset = StaticState::OnReset([] { State() = AssetStore{}; });
}  // namespace

std::string Resources::AssetsPath() {
    AssetStore& s = State();
    // An explicit path wins, then a non-empty environment variable, then the compiled-in default.
    // The variable's value is not stored, so a later change to it takes effect.
    if (!s.assetsPath.empty()) return s.assetsPath;
    if (const char* env = std::getenv("GAME_ASSETS_DIR"); env && *env) return env;
    return GAME_ASSETS_DIR;
}

void Resources::SetAssetsPath(std::string path) { State().assetsPath = std::move(path); }

bool Resources::ReadText(const std::string& relative, std::string& out) {
    // Asset paths are relative and never climb out of the assets directory.
    std::filesystem::path rel(relative);
    if (rel.is_absolute()) return false;
    // The test is by path component: "ui/../x" is refused, while a name such as "a..b" passes. On
    // false, out keeps its old contents.
    for (const auto& part : rel)
        if (part == "..") return false;
    std::ifstream in(std::filesystem::path(AssetsPath()) / rel, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

Object* Resources::Cached(const std::string& path) {
    auto& assets = State().assets;
    auto it = assets.find(path);
    return it != assets.end() ? it->second.get() : nullptr;
}

Object* Resources::Store(const std::string& path, std::unique_ptr<Object> asset) {
    size_t slash = path.rfind('/');
    // An unnamed asset takes the last path component: "ui/icons/star" gives "star".
    if (asset->name().empty()) asset->set_name(slash == std::string::npos ? path : path.substr(slash + 1));
    Object* raw = asset.get();
    // Assigning over an existing entry destroys the asset that was there, so earlier pointers to
    // it must not be used afterwards.
    State().assets[path] = std::move(asset);
    return raw;
}

void Resources::Add(std::string path, std::unique_ptr<Object> asset) {
    if (asset) Store(path, std::move(asset));
}

void Resources::LogParseError(const std::string& path, const char* what) {
    Debug::LogError("Resources: the asset '" + path + "' could not be read: " + what);
}

void Resources::RegisterTemplate(std::string path, std::function<GameObject*()> builder) {
    State().templates[std::move(path)] = std::move(builder);
}

GameObject* Resources::LoadTemplate(const std::string& path) {
    AssetStore& s = State();
    // A remembered Ref that tests false falls through, and the template is built anew.
    if (auto it = s.builtTemplates.find(path); it != s.builtTemplates.end() && it->second) return it->second;
    auto it = s.templates.find(path);
    if (it == s.templates.end()) return nullptr;
    detail::World& w = detail::World::Get();
    if (!w.templateScene) {
        w.templateScene = w.NewScene("Templates", -1);
        w.templateScene->live = false;
    }
    // Templates live in a scene that never runs: their components are never awoken.
    detail::SceneData* saved = std::exchange(w.buildingScene, w.templateScene);
    GameObject* root = nullptr;
    try {
        root = it->second();
    } catch (const std::exception& e) {
        Debug::LogError("Resources: the template '" + path + "' failed to build: " + e.what());
    }
    w.buildingScene = saved;
    // A failed build is not remembered, so the next load runs the builder again.
    if (root) s.builtTemplates[path] = Ref<GameObject>(root);
    return root;
}

void Resources::UnloadAsset(const Object* asset) {
    auto& assets = State().assets;
    for (auto it = assets.begin(); it != assets.end(); ++it)
        if (it->second.get() == asset) {
            assets.erase(it);
            return;
        }
}

void Resources::Clear() {
    // Registered builders and the path override are kept, so templates can be rebuilt on demand.
    State().assets.clear();
    State().builtTemplates.clear();
}

}  // namespace engine
