#pragma once
// User-perceived characters (grapheme clusters: a letter with its marks, a flag, an emoji
// sequence), found by ICU's character break iterator.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Graphemes {
public:
    static std::size_t Count(std::string_view utf8);
    // The text cut after at most maxCount user-perceived characters, never inside one.
    static std::string Truncate(std::string_view utf8, std::size_t maxCount);
};

}  // namespace engine
