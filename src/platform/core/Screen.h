#pragma once
// The display, in pixels: the UI is laid out on it and cameras draw into it. Headless runs keep
// the default phone size; a window back end or a test may change it.
namespace engine {

struct Screen {
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;
    static constexpr float kDefaultDpi = 326.0f;
    static inline int width = kDefaultWidth;
    static inline int height = kDefaultHeight;
    static inline float dpi = kDefaultDpi;
};

}  // namespace engine
