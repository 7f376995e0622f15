#pragma once

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameColumn.h"
#include "data/MessageCenter.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/input/GestureSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiInput.h"

namespace game {

class SessionRecorder;

// How the game is started: where player values live, which clock it reads,
// how it is seeded and how large its screen is.
struct GameOptions {
    std::optional<unsigned long long> seed = std::nullopt;
    // A preference file; none: the player's own store in the user folder.
    std::optional<std::string> prefsFile = std::nullopt;
    // Keep player values in memory only (the simulator's default).
    bool memoryPrefs = false;
    // A local date-time to start a hand-moved clock at; none: the real clock.
    std::optional<engine::DateTime> clockStart = std::nullopt;
    glm::ivec2 screen{540, 960};
    // Open the audio device (the window); the simulator stays silent.
    bool audio = true;
    // Keep the analytics records in a file beside the player's values (the
    // window, and the simulator with a prefs file); otherwise they stay in memory.
    bool analyticsFile = false;
    // A file of its own for the analytics records, wherever the player's
    // values live (the browser keeps it in a folder that survives a reload).
    std::filesystem::path analyticsPath = {};
    // A language code standing for the system's (the simulator's English, or
    // its --language); none: the system's own preferred locales.
    std::optional<std::string> systemLanguage = std::nullopt;
    // The link the app is opened with (--open-url), for the social SDK.
    std::optional<std::string> openUrl = std::nullopt;
    // How long the analytics back end takes to say it is ready; none: the
    // settings' delay. The simulator has it answer at once.
    std::optional<double> analyticsReadyDelaySeconds = std::nullopt;
    // Takes the opened store and gives the one the game uses: a test wraps it
    // to watch every write. None: the opened store as it is.
    std::function<std::unique_ptr<engine::PreferenceStore>(
        std::unique_ptr<engine::PreferenceStore>)>
        wrapPrefs = nullptr;
    // The same for the sandbox store's own record.
    std::function<std::unique_ptr<engine::PreferenceStore>(
        std::unique_ptr<engine::PreferenceStore>)>
        wrapStoreRecord = nullptr;
};

// The engine services of one run of the game and its scene, stepped one frame
// at a time by the window loop or by the simulator.
class GameApp {
public:
    explicit GameApp(const GameOptions& options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // One frame: input to handlers, clock, routines and tweens, per-frame
    // updates, then work queued for the main thread. Drawing is the caller's.
    void runFrame(float dt);

    // A finger or the mouse, in window pixels (origin top-left, y down). The
    // interface takes a press that lands on it; the board gets the others.
    void pointerDown(glm::vec2 pixel);
    void pointerMove(glm::vec2 pixel);
    void pointerUp(glm::vec2 pixel);
    // The window's size in pixels. The camera, the gestures and the interface
    // canvas see only the game column inside it.
    void setScreenSize(glm::ivec2 pixels);
    glm::ivec2 screenSize() const { return screen; }
    const GameColumn& gameColumn() const { return column; }

    // The app is closing (window closed or quit): hooks run once.
    void quit();
    void addQuitHook(std::function<void()> hook) { quitHooks.push_back(std::move(hook)); }
    // Per-frame updates (the stepper's game updates), after the tweens and the
    // interface, in the order added.
    void addUpdate(engine::FrameStepper::Update update);

    engine::Node& world() { return *worldRoot; }
    engine::Node& canvas() { return *canvasRoot; }

    engine::FrameClock frameClock;
    engine::RoutineScheduler routines{frameClock};
    engine::TweenManager tweens;
    engine::Random random;
    // The run's seed: the engine generator takes it, the board's own generator
    // a value made from it.
    unsigned long long seed = 0;
    engine::MainThreadDispatcher dispatcher;
    engine::PhysicsWorld physics;
    engine::GestureSource gestures;
    engine::Camera camera;
    std::unique_ptr<engine::PreferenceStore> prefs;
    // The sandbox store's record, apart from the player's values: a file
    // beside theirs (StoreRecordFile), or memory when theirs is.
    std::unique_ptr<engine::PreferenceStore> storeRecord;
    static constexpr const char* StoreRecordFile = "sandbox_store.sqlite";
    std::unique_ptr<engine::Clock> clock;
    // Set when the clock is the hand-moved one (the simulator's clock commands).
    engine::ManualClock* manualClock = nullptr;
    std::unique_ptr<engine::SoundPlayer> sound;
    // The analytics back end's file; empty: memory only.
    std::filesystem::path analyticsPath;
    // The link the app was opened with, for the scene's social SDK.
    std::optional<std::string> openUrl;
    std::optional<std::string> systemLanguage;
    // Writes down every frame and input while a session is recorded.
    SessionRecorder* recorder = nullptr;
    std::optional<double> analyticsReadyDelaySeconds;
    // Tells the coin counters what to show. It outlives the scene's nodes,
    // whose counters stop listening as the nodes go.
    MessageCenter coinCounters;

private:
    engine::NodeTweenGuard tweenGuard{tweens};
    glm::ivec2 screen;
    GameColumn column;
    // The scene goes before the services above it are torn down.
    std::unique_ptr<engine::Node> sceneRoot;
    engine::Node* worldRoot = nullptr;
    engine::Node* canvasRoot = nullptr;
    std::unique_ptr<engine::UiInput> uiInput;
    bool pressOnInterface = false;
    bool quitting = false;
    std::vector<std::function<void()>> quitHooks;
    // Made once the interface input exists; steps every service above.
    std::unique_ptr<engine::FrameStepper> stepper;
};

}  // namespace game
