#include "platform/json/JsonError.h"

namespace engine {

JsonError JsonError::Within(const std::string& key) const {
    if (path_.empty()) return JsonError(key, message_);
    return JsonError(path_.front() == '[' ? key + path_ : key + "." + path_, message_);
}

JsonError JsonError::Within(std::size_t index) const {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "[" + to_string(...).
    std::string prefix = "[";
    prefix += std::to_string(index);
    prefix += ']';
    if (path_.empty()) return JsonError(prefix, message_);
    return JsonError(path_.front() == '[' ? prefix + path_ : prefix + "." + path_, message_);
}

}  // namespace engine
