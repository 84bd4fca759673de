/*
 * Holds the parts of JsonValue that do not depend on the record type: float conversion and the
 * wording of type errors.
 */
#include "platform/json/JsonValue.h"

namespace engine {

Json JsonValue::FloatNumber(float value) {
    if (!std::isfinite(value)) return Json(static_cast<double>(value));  // written as null
    char digits[32];
    // to_chars gives the shortest text for the float, and reading that as a double drops the
    // widening noise: 0.1f gives "0.1" and then 0.1, where a plain cast would give
    // 0.10000000149011612.
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    double shortest = 0.0;
    std::from_chars(digits, end, shortest);
    // Whole numbers stay floats in the text ("1.0"), so a reader sees a float field.
    return Json(shortest);
}

const char* JsonValue::TypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        default: return "an unknown value";
    }
}

// Carries no path; the Read calls further out add it with Within as the exception passes.
void JsonValue::Mismatch(const char* expected, const Json& got) {
    throw JsonError(std::string("expected ") + expected + ", got " + TypeName(got));
}

}  // namespace engine
