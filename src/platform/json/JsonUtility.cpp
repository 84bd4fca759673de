#include "platform/json/JsonUtility.h"

namespace engine {

std::string JsonUtility::Dump(const Json& json, bool prettyPrint) {
    // Texts that are not valid UTF-8 are written with replacement characters, never thrown.
    return json.dump(prettyPrint ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> JsonUtility::Parse(std::string_view text, std::string& error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace engine
