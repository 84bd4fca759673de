#pragma once
// Data assets with a JSON form (nlohmann from_json, as ENGINE_JSON_RECORD gives) are read by
// Resources from "<path>.json" under the assets directory.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "platform/core/Resources.h"

namespace engine {

template <class T>
struct AssetLoader<T, std::enable_if_t<nlohmann::detail::has_from_json<nlohmann::ordered_json, T>::value>> {
    static std::unique_ptr<T> Load(const std::string& path) {
        std::string text;
        if (!Resources::ReadText(path + ".json", text)) return nullptr;
        auto asset = std::make_unique<T>();
        nlohmann::ordered_json::parse(text).get_to(*asset);
        return asset;
    }
};

}  // namespace engine
