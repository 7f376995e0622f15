#pragma once

#include <glm/glm.hpp>
#include <iostream>
#include <istream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/SimScript.h"

namespace engine {
class Button;
class Window;
}  // namespace engine

namespace platform {
class UrlRecorder;
}

namespace game {

class GameScene;
class SceneRenderer;
class SimNetwork;

// Drives the real game headless from a script: the same scene and tap path
// as the window, a fixed frame step of 1/60 s, and a wall clock that moves
// with simulated time (and with "clock" commands). Prints "state" as one JSON
// line; a bad command prints one error line to standard error and stops.
//
// The end of a run is the app quitting, as closing the window is on the
// desktop: when the script runs out, a command fails or a "quit" command
// comes, the app's quit hooks run (a level left unfinished costs its life)
// and no further command is carried out.
class Simulator {
public:
    static constexpr float FrameStep = 1.0f / 60.0f;

    explicit Simulator(const CommandLine& commandLine, std::ostream& out = std::cout,
                       std::ostream& err = std::cerr);
    // The same with the game's options given (tests adjust what options() makes).
    Simulator(const CommandLine& commandLine, const GameOptions& options, std::ostream& out,
              std::ostream& err);
    ~Simulator();

    // The simulated screen when --size gives none: the 1080 x 1920 reference,
    // so script coordinates are the layout's own.
    static constexpr glm::ivec2 DefaultScreen{1080, 1920};

    // How the simulator starts the game for a command line: its seed (1 when
    // none is given), its prefs file or memory, its clock, a silent screen of
    // --size (DefaultScreen when none).
    static GameOptions options(const CommandLine& commandLine);

    // Runs every command, then quits the app; 0 when all ran, 1 on the first
    // failing one.
    int run(std::istream& script);
    // One command; false with `error` set when it cannot be carried out.
    bool execute(const SimCommand& command, std::string& error);
    // Quits the app once; commands after it are not run.
    void quit();
    bool hasQuit() const { return quitted; }
    nlohmann::json state();
    void frames(int count);
    // The simulator for a script FILE: a recorded session's script starts
    // with its own options and player values (stored before the game starts;
    // the run then skips those lines). Nothing, with one error line, when the
    // start is bad. The script is rewound for run().
    static std::unique_ptr<Simulator> forScript(const CommandLine& commandLine,
                                                std::istream& script, std::ostream& out,
                                                std::ostream& err);

    GameApp& game() { return *app; }
    GameScene& gameScene() { return *scene; }

private:
    // ---- the commands (Simulator.cpp) ----
    void level(int number);
    bool click(const std::string& path, std::string& error);
    void drag(glm::vec2 from, glm::vec2 to, double seconds);
    // A key as the window hands it over (F11 switches the simulated full screen).
    void key(const std::string& name);
    bool pref(const SimCommand& command, std::string& error);
    bool clock(const SimCommand& command, std::string& error);
    // The test ad network's mode and the native and cross-promotion cards
    // (SimulatorAds.cpp).
    void adsCommand(const SimCommand& command);
    nlohmann::json adsState();
    // The sandbox store's mode and its deferred purchases (SimulatorStore.cpp).
    bool storeCommand(const SimCommand& command, std::string& error);
    nlohmann::json storeState();

    // ---- what state prints besides the parts' own reports (SimulatorState.cpp) ----
    // The pages, pop-ups and buttons open on the canvas.
    nlohmann::json screenState();
    // A button's rectangle in the simulated screen's pixels: x, y (top-left),
    // width, height.
    nlohmann::json screenRectOf(const engine::Button& button) const;

    // ---- GL at the first screenshot (SimulatorScreenshot.cpp) ----
    bool screenshot(const std::string& file, std::string& error);
    // Opens the window and the renderer, and loads the art, the first time a
    // screenshot needs them: a run with --render that takes none draws nothing.
    bool openRenderer();

    std::ostream& out;
    std::ostream& err;
    bool render = false;
    glm::ivec2 renderScreen{0};
    bool triedRenderer = false;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<GameScene> scene;
    int logSink = 0;

    // What the run writes down for the next state.
    std::vector<std::string> sounds;
    std::vector<nlohmann::json> events;
    std::vector<nlohmann::json> logLines;
    // The level's cubes in build order: a cube's index here is its id.
    std::vector<class CubeDesp*> builtCubes;
    int currentLevel = 0;
    bool quitted = false;
    bool fullscreen = false;
    int startLines = 0;

    // Claims the URL opener before the scene is built, so no link leaves the run.
    std::unique_ptr<platform::UrlRecorder> urls;
    // --- network: the stand-in server of the probe and the first-open report ---
    std::unique_ptr<SimNetwork> network;
    // --- end network ---
};

// "tricube sim ...": reads the script from --script FILE or standard input.
int runSimulator(const CommandLine& commandLine);

}  // namespace game
