/*
 * Turns a type's compiler-made name into a readable one with dots between namespaces, and shortens
 * such names to their last part.
 */
#include "platform/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw name is used.
    std::string name = status == 0 && raw ? raw.get() : type.name();
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

std::string ShortName(const std::string& fullName) {
    // Template arguments may hold dots; only look before the first '<'.
    size_t end = fullName.find('<');
    // For A.Box<B.C> the search runs back from the '<' and finds the first dot, giving Box<B.C>.
    size_t dot = fullName.rfind('.', end == std::string::npos ? std::string::npos : end);
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

}  // namespace engine
