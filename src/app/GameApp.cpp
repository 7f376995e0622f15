#include "app/GameApp.h"

#include <random>

#include "app/SessionRecorder.h"
#include "data/GameSounds.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScreenAutoFix.h"
#include "platform/SqliteAnalyticsStore.h"

namespace game {

GameApp::GameApp(const GameOptions& options)
    : gestures(options.screen.x, options.screen.y),
      screen(options.screen),
      column(GameColumn::of(options.screen)) {
    seed = options.seed ? *options.seed : std::random_device{}();
    openUrl = options.openUrl;
    systemLanguage = options.systemLanguage;
    analyticsReadyDelaySeconds = options.analyticsReadyDelaySeconds;
    random.seed(seed);

    if (options.clockStart) {
        auto manual = std::make_unique<engine::ManualClock>(*options.clockStart);
        manualClock = manual.get();
        clock = std::move(manual);
    } else {
        clock = std::make_unique<engine::SystemClock>();
    }
    if (options.memoryPrefs && !options.prefsFile) {
        prefs = std::make_unique<engine::MemoryPreferenceStore>();
        storeRecord = std::make_unique<engine::MemoryPreferenceStore>();
    } else {
        auto path = engine::defaultPreferencePath(options.prefsFile.value_or(""));
        prefs = engine::SqlitePreferenceStore::open(path);
        storeRecord = engine::SqlitePreferenceStore::open(path.parent_path() / StoreRecordFile);
        if (options.analyticsFile) analyticsPath = platform::SqliteAnalyticsStore::pathBeside(path);
    }
    if (!options.analyticsPath.empty()) analyticsPath = options.analyticsPath;
    if (options.wrapPrefs) prefs = options.wrapPrefs(std::move(prefs));
    if (options.wrapStoreRecord) storeRecord = options.wrapStoreRecord(std::move(storeRecord));
    if (options.audio)
        sound = std::make_unique<engine::MixerSoundPlayer>(GameSounds::book());
    else
        sound = std::make_unique<engine::SilentSoundPlayer>();

    sceneRoot = std::make_unique<engine::Node>("scene");
    worldRoot = sceneRoot->createChild("world");
    canvasRoot = sceneRoot->createChild("Canvas");
    auto* canvas = canvasRoot->addComponent<engine::Canvas>(glm::vec2(column.size));
    auto* fix = canvasRoot->addComponent<engine::CanvasScreenAutoFix>(*canvas);
    if (std::optional<float> scale = column.canvasScale()) {
        canvas->scaleFactor = *scale;
        fix->scaleRatio = *scale;
    }
    gestures.setScreenSize(column.size.x, column.size.y);
    camera.setScreenSize(glm::vec2(column.size));
    uiInput = std::make_unique<engine::UiInput>(*canvasRoot);
    stepper = std::make_unique<engine::FrameStepper>(
        frameClock, engine::FrameServices{.gestures = &gestures,
                                          .routines = &routines,
                                          .tweens = &tweens,
                                          .uiInput = uiInput.get(),
                                          .dispatcher = &dispatcher});
}

GameApp::~GameApp() {
    // Routines and tweens hold pointers into the scene: stop them first.
    routines.stopEverything();
    tweens.killAll();
    uiInput.reset();
    sceneRoot.reset();
}

void GameApp::runFrame(float dt) {
    stepper->step(dt);
    if (recorder) recorder->frame();
}

void GameApp::addUpdate(engine::FrameStepper::Update update) {
    stepper->add(engine::FrameStage::GameUpdates, std::move(update));
}

void GameApp::pointerDown(glm::vec2 windowPixel) {
    if (recorder) recorder->touch("down", windowPixel);
    glm::vec2 pixel = column.fromWindow(windowPixel);
    pressOnInterface = uiInput->pointerDown(pixel);
    if (!pressOnInterface) gestures.pointerDown(pixel.x, pixel.y, frameClock.time());
}

void GameApp::pointerMove(glm::vec2 windowPixel) {
    if (recorder) recorder->touch("move", windowPixel);
    glm::vec2 pixel = column.fromWindow(windowPixel);
    if (pressOnInterface)
        uiInput->pointerMove(pixel);
    else
        gestures.pointerMove(pixel.x, pixel.y, frameClock.time());
}

void GameApp::pointerUp(glm::vec2 windowPixel) {
    if (recorder) recorder->touch("up", windowPixel);
    glm::vec2 pixel = column.fromWindow(windowPixel);
    if (pressOnInterface)
        uiInput->pointerUp(pixel);
    else
        gestures.pointerUp(pixel.x, pixel.y, frameClock.time());
    pressOnInterface = false;
}

void GameApp::setScreenSize(glm::ivec2 pixels) {
    if (recorder && pixels != screen) recorder->resize(pixels);
    screen = pixels;
    column = GameColumn::of(pixels);
    gestures.setScreenSize(column.size.x, column.size.y);
    camera.setScreenSize(glm::vec2(column.size));
    if (auto* canvas = canvasRoot->getComponent<engine::Canvas>()) {
        canvas->screenSize = glm::vec2(column.size);
        canvas->scaleFactor = 1.0f;
        auto* fix = canvasRoot->getComponent<engine::CanvasScreenAutoFix>();
        if (fix) fix->fit(*canvas);
        if (std::optional<float> scale = column.canvasScale()) {
            canvas->scaleFactor = *scale;
            if (fix) fix->scaleRatio = *scale;
        }
    }
}

void GameApp::quit() {
    if (quitting) return;
    quitting = true;
    for (auto& hook : quitHooks)
        hook();
}

}  // namespace game
