#pragma once
// The pointer's visibility; a window back end shows or hides it accordingly.
namespace engine {

struct Cursor {
    static inline bool visible = true;
};

}  // namespace engine
