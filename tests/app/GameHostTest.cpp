#include "app/GameHost.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameScene.h"
#include "engine/render/Window.h"
#include "screens/level/PausePage.h"
#include "screens/popup/PopWindow.h"

using namespace game;

namespace {

SDL_Event keyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// The host both the window and the browser page run, on the offscreen
// driver, at a level.
struct Host : ::testing::Test {
    GameHost host;
    void SetUp() override {
        setenv("LP_NUM_THREADS", "2", 0);
        engine::WindowOptions window;
        window.width = 270;
        window.height = 480;
        window.resizable = window.highDpi = window.vsync = false;
        ASSERT_TRUE(host.openWindow(window)) << "no OpenGL context on the offscreen driver";
        GameOptions options;
        options.memoryPrefs = true;
        options.audio = false;
        options.seed = 2;
        options.clockStart = engine::DateTime::fromFields(2026, 6, 1, 12);
        ASSERT_TRUE(host.start(options, 3));
        host.fitToWindow();
        for (int i = 0; i < 200; ++i)
            host.frame(1.0f / 60.0f);
    }
    bool paused() {
        return PausePage::Instance.linked() && PopWindow::topOpen() == PausePage::Instance->pause;
    }
};

}  // namespace

// Keys reach the game once per press, the window's focus and visibility put
// it in the background and back, and closing the window ends the loop.
TEST_F(Host, EventsReachTheGameAsEachHostWouldSendThem) {
    EXPECT_TRUE(host.handle(keyDown(SDLK_ESCAPE, true))) << "a held key repeats";
    host.frame(1.0f / 60.0f);
    EXPECT_FALSE(paused()) << "a repeat is not a press";
    EXPECT_TRUE(host.handle(keyDown(SDLK_ESCAPE)));
    host.frame(1.0f / 60.0f);
    EXPECT_TRUE(paused()) << "back pauses a level being played";

    DesktopControls& controls = host.scene().controls();
    for (Uint8 gone : {Uint8(SDL_WINDOWEVENT_FOCUS_LOST), Uint8(SDL_WINDOWEVENT_MINIMIZED),
                       Uint8(SDL_WINDOWEVENT_HIDDEN)}) {
        host.handle(windowEvent(gone));
        EXPECT_TRUE(controls.inBackground()) << int(gone);
    }
    host.handle(windowEvent(SDL_WINDOWEVENT_SHOWN));
    host.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(controls.inBackground());

    // In a browser full screen is the browser's own: F11 leaves the page as it is.
    host.fullscreenKey = false;
    const bool fullscreen = host.window().isFullscreen();
    host.handle(keyDown(SDLK_F11));
    EXPECT_EQ(host.window().isFullscreen(), fullscreen);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(host.handle(quit));
}
