#pragma once

#include <filesystem>

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Bitmap.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// How the window is opened. The game is portrait; captures ask for an explicit size.
struct WindowOptions {
    std::string title = "Tricube";
    int width = 540;
    int height = 960;
    // Where the window's top-left corner goes on the desktop; none: centred.
    std::optional<glm::ivec2> position = std::nullopt;
    bool fullscreen = false;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
};

// The SDL window and its OpenGL context. Desktop GL 3.3 core is tried first; where
// only EGL with GLES is offered (headless offscreen driver) a GLES 3.0 context is
// taken instead, and GlProgram prefixes shaders to match.
class Window {
public:
    // Opens the window and loads GL; nothing (and an error in the log) when no
    // context can be made.
    static std::unique_ptr<Window> open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Window size in screen coordinates (what input events report).
    glm::ivec2 size() const;
    // Size in pixels of the framebuffer (larger than size() on high-DPI screens).
    glm::ivec2 drawableSize() const;
    bool isGles() const { return gles; }
    const std::string& glVersion() const { return version; }
    const std::string& glRenderer() const { return renderer; }

    void toggleFullscreen();
    // F11 switches between windowed and full screen; true when the event was that key.
    bool handleFullscreenKey(const SDL_Event& event);
    bool isFullscreen() const;
    // Binds the default framebuffer and sets the viewport to the drawable.
    void beginFrame();
    void swap();
    // The back buffer as RGBA, row 0 at the top.
    Bitmap readPixels() const;
    // The back buffer written to a PNG file as savePng(readPixels()) writes it,
    // read a strip of rows at a time so the whole frame is never copied out.
    bool savePixels(const std::filesystem::path& path) const;

    SDL_Window* handle() const { return window; }

private:
    Window() = default;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool gles = false;
    bool offscreen = false;
    bool ownsVideo = false;
    std::string version;
    std::string renderer;
};

// Parses "540x960" (or "540X960") into a size; nothing for malformed text.
std::optional<glm::ivec2> parseWindowSize(std::string_view text);

}  // namespace engine
