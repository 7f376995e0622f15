// How a simulator run starts and ends: the game's options for a command line,
// the scene built with what the run writes down, a recorded session's start,
// and the tear-down in the order the parts were made.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "app/GameApp.h"
#include "app/GameScene.h"
#include "app/SessionStart.h"
#include "app/SimNetwork.h"
#include "app/Simulator.h"
#include "app/render/SceneRenderer.h"
#include "board/GameManager.h"
#include "engine/core/Log.h"
#include "engine/render/Window.h"
#include "engine/res/BoundedFile.h"
#include "engine/res/Settings.h"
#include "platform/UrlRecorder.h"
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
