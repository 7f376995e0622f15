#include "app/WindowLoop.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/GameHost.h"
#include "app/GameScene.h"
#include "app/SessionRecorder.h"
#include "app/WindowIcon.h"
#include "app/WindowPlacement.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/render/Png.h"
#include "engine/render/Window.h"
#include "services/FeedbackUtils.h"

namespace game {

namespace {

constexpr float FixedStep = 1.0f / 60.0f;
// While minimised the loop waits this long for an event between frames.
constexpr int MinimisedWaitMs = 100;

GameOptions optionsFrom(const CommandLine& cl) {
    GameOptions options;
    options.seed = cl.seed;
    options.prefsFile = cl.prefsFile;
    if (cl.clock) options.clockStart = engine::DateTime::parse(*cl.clock);
    // A capture is silent and keeps the player's own values out of it.
    options.audio = !cl.screenshot;
    options.memoryPrefs = cl.screenshot.has_value();
    options.analyticsFile = !cl.screenshot;
    options.openUrl = cl.openUrl;
    return options;
}

// Steps the game at a fixed frame rate for the asked time, draws one frame and saves it.
int capture(const CommandLine& cl, GameHost& host) {
    int frames = static_cast<int>(*cl.after / FixedStep + 0.5);
    for (int i = 0; i < frames; ++i)
        host.step(FixedStep);
    host.draw();
    if (!host.window().savePixels(*cl.screenshot)) {
        std::fprintf(stderr, "tricube: could not write %s\n", cl.screenshot->c_str());
        return 1;
    }
    return 0;
}

// How the window opens: a capture at exactly its size; the player's window
// where it was last time, unless --size asks for another size.
engine::WindowOptions windowOptionsFor(const CommandLine& cl,
                                       const std::optional<WindowPlacement>& placement) {
    engine::WindowOptions options;
    options.width = cl.width;
    options.height = cl.height;
    if (cl.screenshot) {
        options.resizable = false;
        options.highDpi = false;
        options.vsync = false;
        return options;
    }
    if (placement) {
        if (!cl.sizeGiven) {
            options.width = placement->size.x;
            options.height = placement->size.y;
            options.fullscreen = placement->fullscreen;
        }
        options.position = placement->position;
    }
    return options;
}

// Without a display SDL falls back on a video driver that shows nothing, and
// the game would run unseen: it says so instead. A driver asked for by name
// (SDL_VIDEODRIVER) is the caller's choice.
std::optional<std::string> missingDisplay() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::string("video could not start: ") + SDL_GetError();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return std::nullopt;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver.empty())
        return "only the \"" + driver + "\" video driver, which shows nothing";
    return std::nullopt;
}

}  // namespace

int runWindow(const CommandLine& cl) {
    if (!cl.screenshot) {
        if (std::optional<std::string> why = missingDisplay()) {
            std::fprintf(stderr,
                         "tricube: no display to open the window on (%s); set DISPLAY or "
                         "WAYLAND_DISPLAY, or run it under xvfb-run\n",
                         why->c_str());
            return 1;
        }
    }
    // The window's placement is the player's, kept beside their values.
    const auto placementFile =
        WindowPlacement::fileBeside(engine::defaultPreferencePath(cl.prefsFile.value_or("")));
    std::optional<WindowPlacement> placement;
    if (!cl.screenshot) {
        if (SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            placement = WindowPlacement::load(placementFile);
            if (placement) placement->keepOnDisplays();
        }
    }
    GameHost host;
    if (!host.openWindow(windowOptionsFor(cl, placement))) {
        std::fprintf(stderr, "tricube: no OpenGL window could be opened\n");
        return 1;
    }
    if (cl.record) {
        auto writer = SessionRecorder::toFile(*cl.record);
        if (!writer) {
            std::fprintf(stderr, "tricube: cannot write the recording %s\n", cl.record->c_str());
            return 1;
        }
        host.record(std::move(writer));
        FeedbackUtils::replayNote = "Please attach the replay of this session: " +
                                    std::filesystem::absolute(*cl.record).string();
    }
    // A level asked for on the command line skips the loading screen.
    if (!host.start(optionsFrom(cl), cl.level)) return 1;
    engine::Window& window = host.window();
    if (cl.screenshot) return capture(cl, host);

    WindowPlacement current = placement.value_or(WindowPlacement{});
    current.follow(window.handle());
    host.onWindowEvent = [&] { current.follow(window.handle()); };
    DesktopControls& controls = host.scene().controls();
    host.fitToWindow();
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    bool iconSet = false;
    while (running) {
        // Minimised, nothing is drawn: wait for the window system instead of spinning.
        if (controls.inBackground() && (SDL_GetWindowFlags(window.handle()) & SDL_WINDOW_MINIMIZED))
            SDL_WaitEventTimeout(nullptr, MinimisedWaitMs);
        running = host.handleEvents();
        Uint64 now = SDL_GetPerformanceCounter();
        float dt =
            static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        host.frame(dt);
        window.swap();
        // The icon is cut from a picture sheet: decoded once the first frame shows.
        if (!iconSet) WindowIcon::apply(window.handle());
        iconSet = true;
    }
    current.follow(window.handle());
    current.save(placementFile);
    // Closing the window is the app quitting.
    host.app().quit();
    host.endRecording();
    return 0;
}

}  // namespace game
