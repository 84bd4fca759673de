#pragma once
// The values that travel between clients: in property tables, instantiation data and remote
// calls.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using NetValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;
using PropertyTable = std::map<std::string, NetValue, std::less<>>;
using NetData = std::vector<NetValue>;

}  // namespace engine
