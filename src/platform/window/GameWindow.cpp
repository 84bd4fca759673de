/*
 * Owns the SDL window, its OpenGL context and what is needed to draw the game into it. Open must
 * succeed before anything is shown; until then PumpEvents and Present do nothing and
 * SaveScreenshot reports an error. PumpEvents passes the waiting events to the input object, and
 * Present builds the draw list, renders it and swaps the buffers. SaveScreenshot goes through the
 * same drawing step but writes the pixels to a PNG file.
 */
#include "platform/window/GameWindow.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <optional>

#include "platform/core/Screen.h"
#include "platform/window/DrawListBuilder.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/WindowInput.h"

namespace engine::window {

struct GameWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
    GlRenderer renderer;
    std::optional<DrawListBuilder> builder;  // made once the window is open
    FrameDrawList frame;
    WindowInput input;

    void Draw() {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        // Drawn pixels per screen pixel: a drawable 960 wide with a Screen::width of 1920 gives
        // 0.5. Only the width decides the scale.
        const float pixelScale = static_cast<float>(width) / static_cast<float>(Screen::width);
        builder->Build(frame, pixelScale);
        renderer.Draw(frame, builder->atlas(), width, height, static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    }
};

GameWindow::GameWindow() : impl_(std::make_unique<Impl>()) {}

GameWindow::~GameWindow() { Close(); }

bool GameWindow::isOpen() const { return impl_->window != nullptr; }

bool GameWindow::Open(const std::string& title, int width, int height, std::string& error) {
    // Without a display the call ends before SDL is touched. Naming a driver in SDL_VIDEODRIVER
    // lets it go on without one.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        error = "no display";
        return false;
    }
    // Touches and the mouse stay apart: each is fed as itself.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    impl_->sdlStarted = true;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl_->window) impl_->context = SDL_GL_CreateContext(impl_->window);
    // The context is also null when the window could not be made, so one test covers both
    // failures. The error text is fetched before Close makes further SDL calls.
    if (!impl_->context) {
        error = SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_SetSwapInterval(0);  // the run loop keeps the pace
    // Needs the context created above, which SDL has made current.
    if (!impl_->renderer.Init(error)) {
        Close();
        return false;
    }
    impl_->builder.emplace();
    return true;
}

// Undoes as much of Open as was reached, in reverse order: the renderer shuts down while its
// context still exists, then the context, the window and SDL go. Each step is guarded and its
// field reset, so a second call, such as the destructor's, does nothing.
void GameWindow::Close() {
    if (impl_->context) {
        impl_->renderer.Shutdown();
        SDL_GL_DeleteContext(impl_->context);
        impl_->context = nullptr;
    }
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    impl_->window = nullptr;
    if (impl_->sdlStarted) SDL_Quit();
    impl_->sdlStarted = false;
}

void GameWindow::PumpEvents() {
    if (!impl_->window) return;
    int width = 0, height = 0;
    // The size in window coordinates, which can differ from the drawable size in pixels on a
    // high-DPI display.
    SDL_GetWindowSize(impl_->window, &width, &height);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A request to close the window is passed on as a quit event, so the input object gets one
        // kind of event for both.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) event.type = SDL_QUIT;
        impl_->input.Handle(event, width, height);
    }
    // Runs once per pump, after the queue is empty, and also when no event came.
    impl_->input.PublishTouches();
}

void GameWindow::Present() {
    if (!impl_->window) return;
    impl_->Draw();
    SDL_GL_SwapWindow(impl_->window);
}

bool GameWindow::SaveScreenshot(const std::string& path, std::string& error) {
    if (!impl_->window) {
        error = "no window";
        return false;
    }
    // Draws afresh, because the back buffer's content is undefined after a swap.
    impl_->Draw();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(impl_->window, &width, &height);
    std::vector<uint8_t> pixels = impl_->renderer.ReadPixels(width, height);
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the picture as shown, opaque
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace engine::window
