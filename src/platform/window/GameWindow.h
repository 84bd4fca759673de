#pragma once
// The game in a window: an SDL2 window with an OpenGL 3.3 core context that shows the render
// model and the UI model each frame and feeds the window's input to the engine. The screen
// (Screen::width x Screen::height, the size the UI is laid out for) is stretched over the
// window. Nothing else in the game knows SDL or OpenGL.
#include <memory>
#include <string>

namespace engine::window {

class GameWindow {
public:
    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False, with the reason, when there is no display (neither DISPLAY nor WAYLAND_DISPLAY is
    // set, and SDL_VIDEODRIVER names no other) or it gives no OpenGL 3.3 context.
    bool Open(const std::string& title, int width, int height, std::string& error);
    bool isOpen() const;
    void Close();

    // Feeds the events that came since the last call into the input model; call before a frame.
    void PumpEvents();
    // Draws the models as they stand and shows the picture.
    void Present();
    // Draws the models as they stand and writes the picture as a PNG file.
    bool SaveScreenshot(const std::string& path, std::string& error);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::window
