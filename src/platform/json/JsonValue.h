#pragma once
// Reading and writing values of plain records as nlohmann ordered_json. Records declare their
// fields with ENGINE_JSON_RECORD (JsonRecord.h); bools, integers, floats, strings, enums (as
// their numbers), vectors and records nest freely.
//
// Reading sets each field whose key is present, ignores unknown keys, keeps the current value
// of a field whose key is missing, and replaces a vector whole. A value of the wrong type
// throws JsonError naming the path of the field.
//
// A type with ADL functions ReadJsonValue(const Json&, T&) and WriteJsonValue(Json&, const T&)
// has its own form (an asset named by its key, for example).
//
// A shared_ptr field is a record held by reference: an empty one is written as a freshly
// constructed record, and reading gives the field a new object (starting from a copy of the
// old one), so records shared with others are never changed by a read.
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/json/JsonError.h"

namespace engine {

using Json = nlohmann::ordered_json;

class JsonValue {
public:
    template <class T>
    static void Write(Json& out, const T& value);
    template <class T>
    static void Read(const Json& in, T& value);

    // The JSON number of a float: the shortest decimal that reads back as the same float.
    static Json FloatNumber(float value);
    static const char* TypeName(const Json& value);

private:
    template <class T>
    static constexpr bool IsRecord = requires(T& record) { VisitJsonFields(record, [](const char*, auto&) {}); };
    template <class T>
    static constexpr bool IsCustom = requires(const Json& in, Json& out, T& value, const T& constant) {
        ReadJsonValue(in, value);
        WriteJsonValue(out, constant);
    };
    template <class T>
    struct IsShared : std::false_type {};
    template <class T>
    struct IsShared<std::shared_ptr<T>> : std::true_type {};
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    [[noreturn]] static void Mismatch(const char* expected, const Json& got);
    template <class T>
    static void ReadInteger(const Json& in, T& value);
};

template <class T>
void JsonValue::Write(Json& out, const T& value) {
    if constexpr (IsCustom<T>) {
        WriteJsonValue(out, value);
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        out = FloatNumber(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        out = value;
    } else if constexpr (IsShared<T>::value) {
        if (value) {
            Write(out, *value);
        } else {
            Write(out, typename T::element_type{});
        }
    } else if constexpr (IsVector<T>::value) {
        out = Json::array();
        for (const auto& element : value) {
            Json item;
            Write(item, element);
            out.push_back(std::move(item));
        }
    } else if constexpr (IsRecord<T>) {
        out = Json::object();
        VisitJsonFields(value, [&out](const char* name, const auto& field) { Write(out[name], field); });
    } else {
        static_assert(IsRecord<T>, "declare the record's fields with ENGINE_JSON_RECORD");
    }
}

template <class T>
void JsonValue::Read(const Json& in, T& value) {
    if constexpr (IsCustom<T>) {
        ReadJsonValue(in, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) Mismatch("true or false", in);
        value = in.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) Mismatch("a string", in);
        value = in.get_ref<const std::string&>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        ReadInteger(in, number);
        value = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(in, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number()) Mismatch("a number", in);
        double number = in.get<double>();
        if (std::abs(number) > static_cast<double>(std::numeric_limits<T>::max())) {
            throw JsonError("number out of range");
        }
        value = static_cast<T>(number);
    } else if constexpr (IsShared<T>::value) {
        using Element = typename T::element_type;
        auto fresh = value ? std::make_shared<Element>(*value) : std::make_shared<Element>();
        Read(in, *fresh);
        value = std::move(fresh);
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) Mismatch("an array", in);
        T elements;
        elements.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            typename T::value_type element{};
            try {
                Read(in[i], element);
            } catch (const JsonError& error) {
                throw error.Within(i);
            }
            elements.push_back(std::move(element));
        }
        value = std::move(elements);
    } else if constexpr (IsRecord<T>) {
        if (!in.is_object()) Mismatch("an object", in);
        VisitJsonFields(value, [&in](const char* name, auto& field) {
            auto found = in.find(name);
            if (found == in.end()) return;
            try {
                Read(*found, field);
            } catch (const JsonError& error) {
                throw error.Within(name);
            }
        });
    } else {
        static_assert(IsRecord<T>, "declare the record's fields with ENGINE_JSON_RECORD");
    }
}

template <class T>
void JsonValue::ReadInteger(const Json& in, T& value) {
    if (in.is_number_unsigned()) {
        auto number = in.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) throw JsonError("number out of range");
        value = static_cast<T>(number);
    } else if (in.is_number_integer()) {
        auto number = in.get<std::int64_t>();
        if (!std::in_range<T>(number)) throw JsonError("number out of range");
        value = static_cast<T>(number);
    } else if (in.is_number_float()) {
        double number = in.get<double>();
        if (std::trunc(number) != number) Mismatch("a whole number", in);
        if (number < static_cast<double>(std::numeric_limits<T>::min()) ||
            number > static_cast<double>(std::numeric_limits<T>::max())) {
            throw JsonError("number out of range");
        }
        value = static_cast<T>(number);
    } else {
        Mismatch("a whole number", in);
    }
}

}  // namespace engine
