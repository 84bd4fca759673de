#pragma once
// Readable type names: "ZQ.Common.BackManager" (full) and "BackManager" (short).
#include <string>
#include <typeinfo>

namespace engine {

std::string DemangledName(const std::type_info& type);  // with '.' between namespaces
std::string ShortName(const std::string& fullName);     // after the last '.'

template <class T>
std::string FullTypeName() {
    return DemangledName(typeid(T));
}
template <class T>
std::string ShortTypeName() {
    return ShortName(DemangledName(typeid(T)));
}
template <class T>
std::string DynamicTypeName(const T& object) {
    return ShortName(DemangledName(typeid(object)));
}

}  // namespace engine
