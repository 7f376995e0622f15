#include "app/web/WebGame.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GameKey.h"
#include "app/GameScene.h"
#include "app/SimScript.h"
#include "app/Simulator.h"
#include "app/render/SceneRenderer.h"
#include "app/web/SavedFolder.h"
#include "engine/prefs/web/BrowserPreferenceStore.h"
#include "engine/render/Window.h"
#include "platform/SqliteAnalyticsStore.h"
#include "services/NetworkUtils.h"

extern "C" {
// web/library.js: the page address's seed, or -1.
double tricube_page_seed();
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

// The page's news about itself (SDL's window events), for the game.
std::optional<WindowEvent> windowEventOf(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return WindowEvent::FocusLost;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return WindowEvent::FocusGained;
        case SDL_WINDOWEVENT_HIDDEN:
            return WindowEvent::Minimised;
        case SDL_WINDOWEVENT_SHOWN:
            return WindowEvent::Restored;
        default:
            return std::nullopt;
    }
}

// Splits arguments on spaces; a double-quoted word keeps its spaces.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

}  // namespace

WebGame::WebGame() = default;

WebGame::~WebGame() {
    simulator.reset();
    closeGame();
}

bool WebGame::open() {
    SavedFolder::watchDatabases();
    renderer = std::make_unique<SceneRenderer>();
    renderer->prefetch();
    engine::WindowOptions windowOptions;
    glm::ivec2 page = pageSize();
    windowOptions.width = page.x;
    windowOptions.height = page.y;
    window = engine::Window::open(windowOptions);
    if (!window) return false;
    GameOptions options;
    options.seed = seedOfPage();
    options.screen = window->drawableSize();
    usePageStorage(options);
    app = std::make_unique<GameApp>(options);
    if (!renderer->init()) return false;
    // A page may read answers only from servers that allow it, and its own
    // server always does: the connectivity check asks that one.
    NetworkUtils::Config network = NetworkUtils::Config::fromSettings();
    network.probeUrl = "index.html";
    NetworkUtils::configure(network);
    scene = std::make_unique<GameScene>(*app);
    // The loading screen runs the art's loading, a step a frame.
    auto steps = renderer->loadingSteps();
    for (auto& step : app->sound->loadingSteps())
        steps.push_back(std::move(step));
    scene->loadingSteps = std::move(steps);
    scene->start(std::nullopt);
    fitToWindow();
    lastMs = emscripten_get_now();
    return true;
}

void WebGame::fitToWindow() {
    glm::ivec2 size = window->size(), pixels = window->drawableSize();
    pointer.setWindowSize(size.x, size.y);
    pointer.setPixelScale(size.x > 0 ? static_cast<float>(pixels.x) / size.x : 1.0f);
    app->setScreenSize(pixels);
}

void WebGame::handleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN) {
            auto key = event.key.repeat ? std::nullopt : gameKeyOf(event.key.keysym.sym);
            // Full screen is the browser's own (its F11).
            if (key && key != GameKey::F11) scene->controls().press(*key);
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESIZED)
                fitToWindow();
            if (auto change = windowEventOf(event.window)) scene->controls().windowEvent(*change);
        } else {
            pointer.handle(event, *app);
        }
    }
}

void WebGame::frame() {
    // Under the simulator the page shows what its last screenshot drew.
    if (!app) return;
    handleEvents();
    double now = emscripten_get_now();
    // A hidden tab gets no frames at all: the first frame back must not carry
    // the whole gap (the game heard of the gap as the page going to the background).
    float dt = static_cast<float>(std::min(MaxFrameSeconds, (now - lastMs) / 1000.0));
    lastMs = now;
    app->runFrame(dt);
    window->beginFrame();
    renderer->draw(scene->view(), window->drawableSize());
}

void WebGame::pageHidden() {
    if (app) app->quit();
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
    // GL objects go before the context, the scene before the services it uses.
    scene.reset();
    app.reset();
    renderer.reset();
    window.reset();
}

std::string WebGame::simStart(const std::string& arguments) {
    std::vector<std::string> args{"sim"};
    for (auto& word : wordsOf(arguments))
        args.push_back(word);
    std::string error;
    CommandLine cl = CommandLine::parse(args, error);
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
