#pragma once
// The display, in pixels: the UI is laid out on it and cameras draw into it. Headless runs keep
// the default phone size; a window back end or a test may change it.
namespace engine {

struct Screen {
    static inline int width = 1920;
    static inline int height = 1080;
    static inline float dpi = 326.0f;
};

}  // namespace engine
