/*
 * Shortens large numbers by trying the thresholds from the largest down, so 1500000000 becomes
 * "1B" and not "1500M".
 */
#include "core/ui/AbbrevationUtility.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace {

const std::map<double, std::string>& Abbrevations() {
    static const std::map<double, std::string> table{{1000000.0, "M"}, {1000000000.0, "B"}};
    return table;
}

std::string Format(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

std::string AbbrevationUtility::AbbreviateNumber(float number) {
    const auto& table = Abbrevations();
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        if (std::fabs(number) >= it->first)
            return Format("%.0f", std::floor(static_cast<double>(number) / it->first)) + it->second;
    }
    return Format("%.7G", number);
}
