#include "app/web/WebGame.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/SessionRecorder.h"
#include "app/SessionRecording.h"
#include "app/SimScript.h"
#include "app/Simulator.h"
#include "app/web/SavedFolder.h"
#include "engine/prefs/web/BrowserPreferenceStore.h"
#include "engine/render/Window.h"
#include "platform/SqliteAnalyticsStore.h"
#include "services/FeedbackUtils.h"
#include "services/NetworkUtils.h"

extern "C" {
// web/library.js: the page address's seed, or -1.
double tricube_page_seed();
// The page address asks for a recording (?record=1): 1, else 0.
int tricube_page_record();
void tricube_download(const char* name, const char* text);
}

namespace game {

namespace {

// Where the player's values and the sandbox store's record live in local storage.
constexpr const char* PrefsPrefix = "tricube.prefs/";
constexpr const char* StoreRecordPrefix = "tricube.store/";
constexpr double MaxFrameSeconds = 0.25;

// The page's size in CSS pixels.
glm::ivec2 pageSize() {
    int width = EM_ASM_INT({ return window.innerWidth; });
    int height = EM_ASM_INT({ return window.innerHeight; });
    return {width > 0 ? width : 540, height > 0 ? height : 960};
}

// The seed a page address asks for ("index.html?seed=7"), as --seed gives it
// on the desktop: the same seed deals the same levels; none: a random one.
std::optional<unsigned long long> seedOfPage() {
    double seed = tricube_page_seed();
    if (seed < 0) return std::nullopt;
    return static_cast<unsigned long long>(seed);
}

// The player's values and the store's record are the page's storage, and the
// analytics records a file in its saved folder, whatever the game would have opened.
void usePageStorage(GameOptions& options) {
    options.memoryPrefs = true;
    options.prefsFile = std::nullopt;
    options.analyticsPath = SavedFolder::analyticsFile();
    options.wrapPrefs = [](std::unique_ptr<engine::PreferenceStore>) {
        return std::unique_ptr<engine::PreferenceStore>(
            std::make_unique<engine::BrowserPreferenceStore>(PrefsPrefix));
    };
    options.wrapStoreRecord = [](std::unique_ptr<engine::PreferenceStore>) {
        return std::unique_ptr<engine::PreferenceStore>(
            std::make_unique<engine::BrowserPreferenceStore>(StoreRecordPrefix));
    };
}

}  // namespace

WebGame::WebGame() = default;

WebGame::~WebGame() {
    simulator.reset();
    closeGame();
}

std::string WebGame::recording() const {
    if (!recordedText || !host || !host->recording()) return "";
    return recordedText->str() + host->recording()->recorder().pendingFrames();
}

void WebGame::SaveReplay() {
    std::string text = recording();
    if (!text.empty()) tricube_download("tricube-replay.sim", text.c_str());
}

bool WebGame::open() {
    SavedFolder::watchDatabases();
    host = std::make_unique<GameHost>();
    // Full screen is the browser's own (its F11).
    host->fullscreenKey = false;
    engine::WindowOptions windowOptions;
    glm::ivec2 page = pageSize();
    windowOptions.width = page.x;
    windowOptions.height = page.y;
    GameOptions options;
    options.seed = seedOfPage();
    usePageStorage(options);
    if (!host->openWindow(windowOptions)) {
        host.reset();
        return false;
    }
    // Opened as "index.html?record=1", the page records the session.
    if (tricube_page_record() == 1) {
        auto text = std::make_unique<std::ostringstream>();
        recordedText = text.get();
        host->record(std::make_unique<SessionRecorder>(std::move(text)));
        // Claimed before the scene is built, so the scene's NoReplay leaves it.
        replayClaim.emplace(ReplaySaver::Instance, this);
        FeedbackUtils::replayNote =
            "Please attach the replay of this session: Settings, then Save a replay.";
    }
    if (!host->buildGame(options)) {
        closeGame();
        return false;
    }
    return true;
}

// The scene, after open() and a frame later: each is one task of the page's
// start, which the browser shows and answers between.
void WebGame::openScene() {
    if (!host) return;
    // A page may read answers only from servers that allow it, and its own
    // server always does: the connectivity check asks that one.
    NetworkUtils::Config network = NetworkUtils::Config::fromSettings();
    network.probeUrl = "index.html";
    NetworkUtils::configure(network);
    host->buildScene();
    host->startScene(std::nullopt);
    host->fitToWindow();
    lastMs = emscripten_get_now();
}

void WebGame::frame() {
    // Under the simulator the page shows what its last screenshot drew.
    if (!host) return;
    // The page never closes itself: the browser's closing is pageHidden.
    host->handleEvents();
    double now = emscripten_get_now();
    // A hidden tab gets no frames at all: the first frame back must not carry
    // the whole gap (the game heard of the gap as the page going to the background).
    float dt = static_cast<float>(std::min(MaxFrameSeconds, (now - lastMs) / 1000.0));
    lastMs = now;
    host->frame(dt);
}

void WebGame::pageHidden() {
    if (host) {
        host->app().quit();
        host->endRecording();
    }
    if (simulator) simulator->quit();
    // Quitting wrote the last analytics batch: its store starts now, as a
    // store that waits would never start (the browser may still close the
    // page before it is done).
    SavedFolder::storeNow();
}

std::string WebGame::analyticsRecords() const {
    std::vector<platform::AnalyticsRecord> records;
    std::string error, lines;
    if (!platform::SqliteAnalyticsStore::readFile(SavedFolder::analyticsFile(), "", records, error))
        return lines;
    for (const auto& record : records)
        lines += record.toJsonLine() + "\n";
    return lines;
}

void WebGame::closeGame() {
    recordedText = nullptr;
    host.reset();
    replayClaim.reset();
}

std::string WebGame::simStart(const std::string& arguments) {
    std::vector<std::string> args{"sim"};
    std::string error;
    CommandLine cl;
    if (SimScript::split(arguments, args, error)) cl = CommandLine::parse(args, error);
    if (!error.empty() || cl.mode != CommandLine::Mode::Sim)
        return nlohmann::json{{"ok", false}, {"out", ""}, {"error", error}}.dump();
    simulator.reset();
    closeGame();
    GameOptions options = Simulator::options(cl);
    usePageStorage(options);
    simOut.str("");
    simErr.str("");
    simulator = std::make_unique<Simulator>(cl, options, simOut, simErr);
    lineNumber = 0;
    return nlohmann::json{{"ok", true}, {"out", simOut.str()}, {"error", ""}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string WebGame::simLine(const std::string& line) {
    if (!simulator) simStart("");
    simOut.str("");
    std::string error;
    auto command = SimScript::parseLine(line, ++lineNumber, error);
    bool ok = error.empty();
    if (ok && command && simulator->hasQuit()) {
        ok = false;
        error = "line " + std::to_string(lineNumber) + ": the app has quit";
    } else if (ok && command) {
        ok = simulator->execute(*command, error);
    }
    // The simulator's texts may hold bytes that are not UTF-8: replaced, never fatal.
    return nlohmann::json{{"ok", ok}, {"out", simOut.str()}, {"error", error}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace game
