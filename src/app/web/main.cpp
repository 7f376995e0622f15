#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "app/web/WebGame.h"
#include "engine/res/Resources.h"

// The browser page's entry: the game steps on the browser's frame callback,
// and the page (and its test) reaches it through the functions below.
namespace {

game::WebGame& webGame() {
    static game::WebGame instance;
    return instance;
}

// What the last page hook answered, kept until the page reads it.
std::string answer;

// The game opens in two steps, each in a frame of its own, so that the page
// stays responsive as it starts; the page draws its splash until the game's
// first frame is drawn.
void browserFrame() {
    static int frameNumber = 0;
    switch (frameNumber++) {
        case 0:
            if (!webGame().open()) {
                std::fprintf(stderr, "tricube: this browser offers no WebGL 2\n");
                emscripten_cancel_main_loop();
                EM_ASM({
                    if (Module.onGameFailed) Module.onGameFailed();
                });
            }
            return;
        case 1:
            webGame().openScene();
            EM_ASM({
                window.addEventListener(
                    'pagehide', function() { Module._tricube_page_hidden(); });
                if (Module.onGameStarted) Module.onGameStarted();
            });
            return;
        case 2:
            webGame().frame();
            EM_ASM({
                if (Module.onFirstFrame) Module.onFirstFrame();
            });
            return;
        default:
            webGame().frame();
    }
}

}  // namespace

extern "C" {

// web/library.js: brings in what SDL's audio needs from the browser.
void tricube_audio_helpers();

#ifdef TRICUBE_PAGE_HOOKS
// The test page's own: a player's page offers no way in to the game's values.

// Runs "tricube sim ARGUMENTS": the simulator takes the page over.
EMSCRIPTEN_KEEPALIVE const char* tricube_sim_start(const char* arguments) {
    answer = webGame().simStart(arguments ? arguments : "");
    return answer.c_str();
}

// Runs one command line of a simulator script (as `tricube sim` reads them).
EMSCRIPTEN_KEEPALIVE const char* tricube_sim_line(const char* line) {
    answer = webGame().simLine(line ? line : "");
    return answer.c_str();
}

// The analytics records stored in the page, as "tricube analytics dump" prints them.
EMSCRIPTEN_KEEPALIVE const char* tricube_analytics_records() {
    answer = webGame().analyticsRecords();
    return answer.c_str();
}
#endif

// The session recorded so far (?record=1), as a simulator script; empty when none.
EMSCRIPTEN_KEEPALIVE const char* tricube_recording() {
    answer = webGame().recording();
    return answer.c_str();
}

// The page is closing or going to the background for good.
EMSCRIPTEN_KEEPALIVE void tricube_page_hidden() {
    webGame().pageHidden();
}
}

int main() {
    tricube_audio_helpers();
    // The packed resources: generated art at /resources, the hand-written
    // files at the source folder's place.
    engine::Resources::setRoot("/resources");
    emscripten_set_main_loop(browserFrame, 0, 1);
    return 0;
}
