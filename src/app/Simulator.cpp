#include "app/Simulator.h"

#include <sstream>

#include "engine/res/BoundedFile.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>

#include "app/GameApp.h"
#include "app/GameKey.h"
#include "app/GameScene.h"
#include "app/GameScreens.h"
#include "app/SessionStart.h"
#include "app/SimNetwork.h"
#include "app/render/SceneRenderer.h"
#include "board/GameManager.h"
#include "data/ApplicationModel.h"
#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/render/Window.h"
#include "engine/res/Settings.h"
#include "platform/TestAdNetwork.h"
#include "platform/UrlRecorder.h"
#include "screens/level/PlayPage.h"
#include "services/NetworkUtils.h"
#include "services/TrackingConsent.h"

namespace game {

GameOptions Simulator::options(const CommandLine& cl) {
    GameOptions options;
    options.seed = cl.seed ? cl.seed : std::optional<unsigned long long>(1);
    options.prefsFile = cl.prefsFile;
    options.memoryPrefs = !cl.prefsFile;
    if (cl.clock) {
        options.clockStart = engine::DateTime::parse(*cl.clock);
    } else {
        engine::SystemClock real;
        options.clockStart = real.localNow();
    }
    options.screen = cl.sizeGiven ? glm::ivec2(cl.width, cl.height) : DefaultScreen;
    options.audio = false;
    // The simulated system speaks English unless --language says otherwise,
    // so a script shows the same on every machine.
    options.systemLanguage = cl.language.value_or("en");
    // --- analytics: the real store beside a prefs file, else one in memory ---
    options.analyticsFile = cl.prefsFile.has_value();
    options.openUrl = cl.openUrl;
    // Nothing waits that the script did not ask for: the back end is ready at once.
    options.analyticsReadyDelaySeconds = 0.0;
    // --- end analytics ---
    return options;
}

Simulator::Simulator(const CommandLine& cl, std::ostream& out, std::ostream& err)
    : Simulator(cl, options(cl), out, err) {}

Simulator::Simulator(const CommandLine& cl, const GameOptions& gameOptions, std::ostream& out,
                     std::ostream& err)
    : out(out), err(err), render(cl.render), renderScreen(gameOptions.screen) {
    // Scripts start on the home screen unless they ask for the first start's
    // consent question, which covers it.
    engine::Settings::set(TrackingConsent::PromptSetting, cl.askConsent);
    app = std::make_unique<GameApp>(gameOptions);
    app->sound->setListener([this](const std::string& name) { sounds.push_back(name); });
    logSink = engine::Log::addSink([this](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error || line.level == engine::LogLevel::Warning)
            logLines.push_back({{"level", engine::logLevelName(line.level)}, {"text", line.text}});
    });
    // The wall clock moves with simulated time, also while the game's time
    // stands still in the background.
    app->addUpdate([this](float) {
        if (app->manualClock) app->manualClock->advanceSeconds(app->frameClock.unscaledDeltaTime());
    });
    urls = std::make_unique<platform::UrlRecorder>();
    // --- network: in place before the scene, whose start-up may already report ---
    network = std::make_unique<SimNetwork>();
    NetworkUtils::configure(network->config(), network.get());
    // --- end network ---
    scene = std::make_unique<GameScene>(*app);
    // The scene seeds the board's own generator from the run's seed, so the
    // same seed and script play the same run.
    scene->statistics().observer = [this](const std::string& name, const EventParams& params) {
        // --- analytics: each event with its typed parameters, in order ---
        events.push_back(
            {{"name", name}, {"params", platform::AnalyticsRecord::paramsJson(params.items())}});
        // --- end analytics ---
        // Whoever starts a level (a command, the home screen, next or replay),
        // its cubes are numbered in build order: "game_start" is the last step
        // of a level build.
        if (name == "game_start") {
            builtCubes = GameManager::Instance->allCubes;
            auto stage = params.find("stage");
            if (stage != params.end())
                if (auto* text = std::get_if<std::string>(&stage->second))
                    currentLevel = std::atoi(text->c_str());
        }
    };
    // A recorded window's loading screen waited for its art, a step a frame.
    scene->loadingSteps.assign(static_cast<size_t>(cl.loadingSteps), nullptr);
    scene->start(std::nullopt);
    // --- analytics ---
    // The back end answers its dependency check on a thread of its own; the
    // run waits for that answer so that the first frame hands it over and a
    // script replays the same whatever the machine's speed.
    scene->analyticsStore().waitForAnswers(std::chrono::seconds(10));
    // --- end analytics ---
    frames(1);
}

Simulator::~Simulator() {
    engine::Log::removeSink(logSink);
    scene.reset();
    urls.reset();
    // --- network ---
    NetworkUtils::reset();
    network.reset();
    // --- end network ---
    renderer.reset();
    app.reset();
    window.reset();
}

void Simulator::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // --- network: a request answers by the next frame, so runs replay exactly ---
        NetworkUtils::waitForAnswers(SimNetwork::TimeoutSeconds + 1);
        // --- end network ---
        app->runFrame(FrameStep);
    }
}

void Simulator::drag(glm::vec2 from, glm::vec2 to, double seconds) {
    int steps = std::max(1, static_cast<int>(seconds / FrameStep + 0.5));
    app->pointerDown(from);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        app->pointerMove(from + (to - from) * t);
        frames(1);
    }
    app->pointerUp(to);
    frames(1);
}

bool Simulator::pref(const SimCommand& c, std::string& error) {
    auto& prefs = *app->prefs;
    const std::string& key = c.args[1];
    if (c.args[0] == "set") {
        const std::string& kind = c.args[2];
        const std::string& value = c.args[3];
        if (kind == "int")
            prefs.setInt(key, std::stoll(value));
        else if (kind == "float")
            prefs.setFloat(key, std::stof(value));
        else
            prefs.setString(key, value);
    } else if (c.args[0] == "get") {
        nlohmann::json line = {{"pref", key}};
        // A value of the kind asked for reads the same whatever the default:
        // that tells the stored kind, so 4 prints as 4 and 0.5 as 0.5.
        if (!prefs.hasKey(key))
            line["value"] = nullptr;
        else if (prefs.getInt(key, 0) == prefs.getInt(key, 1))
            line["value"] = prefs.getInt(key);
        else if (prefs.getFloat(key, 0) == prefs.getFloat(key, 1))
            line["value"] = prefs.getFloat(key);
        else
            line["value"] = prefs.getString(key);
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    } else {
        prefs.deleteKey(key);
    }
    (void)error;
    return true;
}

bool Simulator::clock(const SimCommand& c, std::string& error) {
    if (!app->manualClock) {
        error = "line " + std::to_string(c.line) + ": the clock cannot be moved";
        return false;
    }
    if (c.args[0] == "set")
        app->manualClock->setLocal(*engine::DateTime::parse(c.args[1]));
    else
        app->manualClock->advanceSeconds(c.number(1));
    return true;
}

// ---- GL at the first screenshot: a run that takes none never opens it ----
bool Simulator::openRenderer() {
    if (renderer) return true;
    if (!render || triedRenderer) return false;
    triedRenderer = true;
    engine::WindowOptions windowOptions;
    windowOptions.width = renderScreen.x;
    windowOptions.height = renderScreen.y;
    windowOptions.resizable = windowOptions.highDpi = windowOptions.vsync = false;
    window = engine::Window::open(windowOptions);
    if (!window) return false;
    renderer = std::make_unique<SceneRenderer>();
    if (!renderer->init()) {
        renderer.reset();
        return false;
    }
    for (auto& step : renderer->loadingSteps())
        step();
    return true;
}
// ---- end of GL at the first screenshot ----

bool Simulator::screenshot(const std::string& file, std::string& error) {
    if (!openRenderer() || !window) {
        error = "screenshot needs --render";
        return false;
    }
    window->beginFrame();
    renderer->draw(scene->view(), window->drawableSize());
    if (!window->savePixels(file)) {
        error = "could not write " + file;
        return false;
    }
    return true;
}

bool Simulator::execute(const SimCommand& c, std::string& error) {
    const std::string& n = c.name;
    if (n == "level") {
        level(static_cast<int>(c.integer(0)));
    } else if (n == "wait") {
        frames(static_cast<int>(c.number(0) / FrameStep + 0.5));
    } else if (n == "frames") {
        frames(static_cast<int>(c.integer(0)));
    } else if (n == "tapxy") {
        glm::vec2 p(static_cast<float>(c.number(0)), static_cast<float>(c.number(1)));
        app->pointerDown(p);
        frames(1);
        app->pointerUp(p);
        frames(1);
    } else if (n == "drag") {
        drag({c.number(0), c.number(1)}, {c.number(2), c.number(3)}, c.number(4));
    } else if (n == "tap") {
        long long id = c.integer(0);
        if (id < 0 || id >= static_cast<long long>(builtCubes.size())) {
            error = "line " + std::to_string(c.line) + ": no cube " + std::to_string(id);
            return false;
        }
        // A simple tap whose ray hit that cube: it counts only while the board
        // listens to taps, as a finger's would.
        GameManager& board = *GameManager::Instance;
        if (board.isSubscribed(engine::GestureType::SimpleTap)) board.OnTapCube(builtCubes[id]);
        frames(1);
    } else if (n == "click") {
        return click(c.args[0], error);
    } else if (n == "ads") {
        adsCommand(c);
    } else if (n == "net") {
        // --- network: the stand-in network changes, and the game checks it again ---
        network->setMode(*SimNetwork::modeFromName(c.args[0]));
        NetworkUtils::ReportNetState();
        frames(2);
        // --- end network ---
    } else if (n == "hint" || n == "undo") {
        // As the booster button would: its count, unlock level and busy checks.
        if (n == "hint")
            PlayPage::Instance->OnHintClick();
        else
            PlayPage::Instance->OnUndoClick();
        frames(1);
    } else if (n == "store") {
        return storeCommand(c, error);
    } else if (n == "pref") {
        return pref(c, error);
    } else if (n == "clock") {
        return clock(c, error);
    } else if (n == "state") {
        // Texts from outside (a link's campaign) may hold bytes that are not
        // UTF-8: they are replaced, never fatal.
        out << state().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    } else if (n == "quit") {
        quit();
    } else if (n == "screenshot") {
        return screenshot(c.args[0], error);
    } else if (n == "key") {
        key(c.args[0]);
    } else if (n == "focus") {
        scene->controls().windowEvent(c.args[0] == "lost" ? WindowEvent::FocusLost
                                                          : WindowEvent::FocusGained);
        frames(1);
    } else if (n == "open-url") {
        // --- analytics: a link opens the app, as a tap on it in another app would ---
        scene->social().openUrl(c.args[0]);
        frames(1);
        // --- end analytics ---
    } else if (n == "touch") {
        // A recorded finger, exactly where and when it was: no frame runs.
        glm::vec2 p(static_cast<float>(c.number(1)), static_cast<float>(c.number(2)));
        if (c.args[0] == "down")
            app->pointerDown(p);
        else if (c.args[0] == "move")
            app->pointerMove(p);
        else
            app->pointerUp(p);
    } else if (n == "window") {
        if (c.args[0] == "size") {
            glm::ivec2 size(static_cast<int>(c.integer(1)), static_cast<int>(c.integer(2)));
            app->setScreenSize(size);
            if (!window) renderScreen = size;
        } else {
            const std::string& change = c.args[0];
            scene->controls().windowEvent(change == "lost"        ? WindowEvent::FocusLost
                                          : change == "gained"    ? WindowEvent::FocusGained
                                          : change == "minimised" ? WindowEvent::Minimised
                                                                  : WindowEvent::Restored);
        }
    } else if (n == "options") {
        if (c.line > startLines) {
            error = "line " + std::to_string(c.line) +
                    ": options comes first in a script given with --script";
            return false;
        }
    } else if (n == "minimise" || n == "restore") {
        scene->controls().windowEvent(n == "minimise" ? WindowEvent::Minimised
                                                      : WindowEvent::Restored);
        frames(1);
    } else {
        error = "line " + std::to_string(c.line) + ": " + n + " is not available yet";
        return false;
    }
    return true;
}

void Simulator::key(const std::string& name) {
    if (auto pressed = gameKeyNamed(name)) {
        if (*pressed == GameKey::F11)
            fullscreen = !fullscreen;
        else
            scene->controls().press(*pressed);
    }
    frames(1);
}

void Simulator::level(int number) {
    // As the home screen's start plays it: the level becomes the current one.
    scene->gameScreens().startLevel(number);
}

// --- the store's command and state
bool Simulator::storeCommand(const SimCommand& c, std::string& error) {
    platform::SandboxStore& store = scene->sandboxStore();
    if (c.args[0] == "resolve") {
        if (store.resolvePending(c.args[1] == "approve") == 0) {
            error = "line " + std::to_string(c.line) + ": no deferred purchase to resolve";
            return false;
        }
    } else {
        store.setMode(*platform::storeModeFromName(c.args[0]));
    }
    frames(1);
    return true;
}

// --- end of the store's part

int Simulator::run(std::istream& script) {
    int line = 0;
    int result = 0;
    while (!quitted) {
        std::string error;
        auto command = SimScript::next(script, line, error);
        if (!error.empty()) {
            err << "tricube sim: " << error << "\n";
            result = 1;
            break;
        }
        if (!command) break;
        // A recorded start was stored before the game started.
        if (command->line <= startLines) continue;
        if (!execute(*command, error)) {
            err << "tricube sim: " << error << "\n";
            result = 1;
            break;
        }
        out.flush();
    }
    // However the script ends, the run ends with the app quitting.
    quit();
    out.flush();
    return result;
}

void Simulator::quit() {
    if (quitted) return;
    quitted = true;
    app->quit();
}

std::unique_ptr<Simulator> Simulator::forScript(const CommandLine& cl, std::istream& script,
                                                std::ostream& out, std::ostream& err) {
    // A recorded session starts as it was recorded: its options, and its
    // player values stored before the game starts.
    std::string error;
    std::optional<SessionStart> start = SessionStart::read(script, error);
    script.clear();
    script.seekg(0);
    if (!error.empty()) {
        err << "tricube sim: " << error << "\n";
        return nullptr;
    }
    if (!start) return std::make_unique<Simulator>(cl, out, err);
    CommandLine started = start->applyTo(cl, error);
    if (!error.empty()) {
        err << "tricube sim: " << error << "\n";
        return nullptr;
    }
    GameOptions options = Simulator::options(started);
    options.wrapPrefs = [start](std::unique_ptr<engine::PreferenceStore> prefs) {
        start->store(*prefs);
        return prefs;
    };
    auto sim = std::make_unique<Simulator>(started, options, out, err);
    sim->startLines = start->lastLine;
    return sim;
}

namespace {

// A script of a million commands is some 20 MB; nothing real comes near.
constexpr std::size_t MaxScriptBytes = 32 * 1024 * 1024;

}  // namespace

int runSimulator(const CommandLine& cl) {
    if (cl.script) {
        // A folder, a pipe or an endless file is refused at once.
        std::string error;
        auto text = engine::readBoundedFile(*cl.script, MaxScriptBytes, error);
        if (!text) {
            std::cerr << "tricube sim: " << error << "\n";
            return 2;
        }
        std::istringstream file(*text);
        std::unique_ptr<Simulator> sim = Simulator::forScript(cl, file, std::cout, std::cerr);
        return sim ? sim->run(file) : 1;
    }
    Simulator sim(cl);
    return sim.run(std::cin);
}

}  // namespace game
