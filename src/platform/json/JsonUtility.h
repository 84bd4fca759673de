#pragma once
// JSON text of plain records (declared with ENGINE_JSON_RECORD). Nothing here throws: a text
// that is not JSON, or does not fit the record, gives a clear error, which names the place
// and never quotes the text.
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/JsonRecord.h"

namespace engine {

// A value read from a JSON text, or the reason it could not be read.
template <class T>
struct JsonResult {
    std::optional<T> value;
    std::string error;

    explicit operator bool() const { return value.has_value(); }
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }
};

class JsonUtility {
public:
    // Every field, in declaration order; compact, or indented by four spaces.
    template <class T>
    static std::string ToJson(const T& value, bool prettyPrint = false);

    // A freshly constructed T with the fields that the text holds.
    template <class T>
    static JsonResult<T> FromJson(std::string_view text);

    // Sets the fields of target that the text holds. On an error target is left unchanged,
    // the result is false and error (when given) tells why.
    template <class T>
    static bool FromJsonOverwrite(std::string_view text, T& target, std::string* error = nullptr);

    static std::string Dump(const Json& json, bool prettyPrint = false);
    // The parsed text, or nothing with error set.
    static std::optional<Json> Parse(std::string_view text, std::string& error);
};

template <class T>
std::string JsonUtility::ToJson(const T& value, bool prettyPrint) {
    Json json;
    JsonValue::Write(json, value);
    return Dump(json, prettyPrint);
}

template <class T>
JsonResult<T> JsonUtility::FromJson(std::string_view text) {
    JsonResult<T> result;
    T value{};
    if (FromJsonOverwrite(text, value, &result.error)) result.value = std::move(value);
    return result;
}

template <class T>
bool JsonUtility::FromJsonOverwrite(std::string_view text, T& target, std::string* error) {
    std::string parseError;
    std::optional<Json> json = Parse(text, parseError);
    if (!json) {
        if (error) *error = parseError;
        return false;
    }
    T value = target;
    try {
        JsonValue::Read(*json, value);
    } catch (const JsonError& e) {
        if (error) *error = e.what();
        return false;
    }
    target = std::move(value);
    return true;
}

}  // namespace engine
