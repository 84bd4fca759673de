#pragma once
// The values that travel between clients: in property tables, instantiation data, remote calls
// and streams.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

using NetValue = std::variant<bool, std::int32_t, float, std::string, Vector3, Quaternion, std::vector<std::int32_t>>;
using PropertyTable = std::map<std::string, NetValue, std::less<>>;
using NetData = std::vector<NetValue>;

// Exact equality of two values (a check-and-set compares this way).
bool SameValue(const NetValue& a, const NetValue& b);

}  // namespace engine
