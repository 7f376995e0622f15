#include "engine/render/Window.h"

#include "engine/render/Png.h"

#include <SDL2/SDL.h>
#include <glad/gl.h>

#include <charconv>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/GlProgram.h"

namespace engine {

namespace {

struct ContextKind {
    bool gles;
    int major;
    int minor;
};

void requestContext(const ContextKind& kind) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        kind.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
#ifdef __EMSCRIPTEN__
    // The page's canvas is opaque: the browser need not blend it with the page.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
#endif
}

std::string glString(GLenum name) {
    auto text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options) {
    std::unique_ptr<Window> result(new Window());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::error(std::string("video could not start: ") + SDL_GetError());
            return nullptr;
        }
        result->ownsVideo = true;
    }

    // TRICUBE_GLES=1 skips desktop GL, so the GLES path can be tried on any machine.
    const char* forceGles = std::getenv("TRICUBE_GLES");
    bool onlyGles = forceGles && *forceGles && *forceGles != '0';
#ifdef __EMSCRIPTEN__
    // A browser offers GLES only: WebGL 2 is GLES 3.0.
    onlyGles = true;
#endif
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int x = options.position ? options.position->x : int(SDL_WINDOWPOS_CENTERED);
    const int y = options.position ? options.position->y : int(SDL_WINDOWPOS_CENTERED);

    for (ContextKind kind : {ContextKind{false, 3, 3}, ContextKind{true, 3, 0}}) {
        if (onlyGles && !kind.gles) continue;
        requestContext(kind);
        SDL_Window* window =
            SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
        if (!window) continue;
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) {
            SDL_DestroyWindow(window);
            continue;
        }
        int loaded = kind.gles ? gladLoadGLES2((GLADloadfunc)SDL_GL_GetProcAddress)
                               : gladLoadGL((GLADloadfunc)SDL_GL_GetProcAddress);
        if (!loaded) {
            SDL_GL_DeleteContext(context);
            SDL_DestroyWindow(window);
            continue;
        }
        result->window = window;
        result->context = context;
        result->gles = kind.gles;
        break;
    }
    if (!result->window) {
        Log::error(std::string("no OpenGL 3.3 or GLES 3.0 context: ") + SDL_GetError());
        return nullptr;
    }

    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    const char* driver = SDL_GetCurrentVideoDriver();
    result->offscreen = driver && std::string(driver) == "offscreen";
    GlProgram::setGles(result->gles);
    result->version = glString(GL_VERSION);
    result->renderer = glString(GL_RENDERER);
    Log::info("GL context: " + result->version + " on " + result->renderer);
    return result;
}

Window::~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() const {
    glm::ivec2 result;
    SDL_GetWindowSize(window, &result.x, &result.y);
    return result;
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 result;
    SDL_GL_GetDrawableSize(window, &result.x, &result.y);
    return result;
}

void Window::toggleFullscreen() {
    SDL_SetWindowFullscreen(window, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::handleFullscreenKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.keysym.sym != SDLK_F11 || event.key.repeat)
        return false;
    toggleFullscreen();
    return true;
}

bool Window::isFullscreen() const {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::beginFrame() {
    glm::ivec2 pixels = drawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pixels.x, pixels.y);
}

void Window::swap() {
    SDL_GL_SwapWindow(window);
    // Without a screen (the offscreen driver) swapping presents nothing and
    // does not wait: finish the frame so drawn frames cannot pile up in the driver.
    if (offscreen) glFinish();
}

Bitmap Window::readPixels() const {
    glm::ivec2 pixels = drawableSize();
    Bitmap image(pixels.x, pixels.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixels.x, pixels.y, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    // GL hands the bottom row first.
    image.flipRows();
    return image;
}

bool Window::savePixels(const std::filesystem::path& path) const {
    constexpr int StripRows = 64;
    glm::ivec2 pixels = drawableSize();
    std::vector<uint8_t> strip(static_cast<size_t>(pixels.x) * 4 * StripRows);
    int stripTop = -1, stripRows = 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return savePngRows(path, pixels.x, pixels.y, [&](int y) -> const uint8_t* {
        if (stripTop < 0 || y >= stripTop + stripRows) {
            // GL counts rows from the bottom: the strip starting at row y from
            // the top ends at GL row height - y.
            stripTop = y;
            stripRows = std::min(StripRows, pixels.y - y);
            glReadPixels(0, pixels.y - y - stripRows, pixels.x, stripRows, GL_RGBA,
                         GL_UNSIGNED_BYTE, strip.data());
        }
        int fromBottom = stripRows - 1 - (y - stripTop);
        return strip.data() + static_cast<size_t>(fromBottom) * pixels.x * 4;
    });
}

std::optional<glm::ivec2> parseWindowSize(std::string_view text) {
    auto cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) return std::nullopt;
    glm::ivec2 size;
    auto readPart = [](std::string_view part, int& value) {
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size() && value > 0 &&
               value <= 16384;
    };
    if (!readPart(text.substr(0, cross), size.x) || !readPart(text.substr(cross + 1), size.y))
        return std::nullopt;
    return size;
}

}  // namespace engine
