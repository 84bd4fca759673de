/*
 * Holds an event's data as plain values that own their text, so a sink can keep a copy after the
 * caller's strings are gone.
 */
#pragma once
// One analytics event: a name and a few named parameters of text, integer or double values.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsParameter {
    using Value = std::variant<std::string, std::int64_t, double>;

    AnalyticsParameter(std::string_view name, std::string_view value) : name(name), value(std::string(value)) {}
    AnalyticsParameter(std::string_view name, const char* value) : name(name), value(std::string(value)) {}
    AnalyticsParameter(std::string_view name, std::int64_t value) : name(name), value(value) {}
    // Without this overload an int would be ambiguous between the std::int64_t and double ones.
    AnalyticsParameter(std::string_view name, int value) : name(name), value(std::int64_t{value}) {}
    AnalyticsParameter(std::string_view name, double value) : name(name), value(value) {}

    // The held type counts too: integer 1 and double 1.0 are not equal.
    bool operator==(const AnalyticsParameter&) const = default;

    std::string name;
    Value value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;

    bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace engine
