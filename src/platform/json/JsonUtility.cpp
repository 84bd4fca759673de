#include "platform/json/JsonUtility.h"

namespace engine {

std::string JsonUtility::Dump(const Json& json, bool prettyPrint) {
    // Texts that are not valid UTF-8 are written with replacement characters, never thrown.
    return json.dump(prettyPrint ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> JsonUtility::Parse(std::string_view text, std::string& error) {
    // The error names the place, never the text: it may be a profile or a peer's message.
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        error = "invalid JSON at byte " + std::to_string(e.byte);
    } catch (const Json::exception& e) {
        error = "invalid JSON";
    }
    return std::nullopt;
}

}  // namespace engine
