#include "app/SessionRecording.h"

#include <random>

#include "app/GameApp.h"
#include "app/GameLanguage.h"
#include "app/GameScene.h"
#include "platform/SandboxStore.h"
#include "platform/TestAdNetwork.h"
#include "services/NetworkUtils.h"
#include "services/TrackingConsent.h"

namespace game {

void SessionRecording::prepare(GameOptions& options) {
    if (!options.seed) options.seed = std::random_device{}();
    if (!options.clockStart) {
        engine::SystemClock real;
        options.clockStart = real.localNow();
    }
}

SessionRecording::SessionRecording(GameApp& app, std::unique_ptr<SessionRecorder> recorder)
    : app(app), writer(std::move(recorder)), startValues(app.prefs->entries()) {
    app.recorder = writer.get();
    // The wall clock moves with the game's frames, also while its time stands
    // still in the background: the replay's clock then reads the same.
    app.addUpdate([&app](float) {
        if (app.manualClock) app.manualClock->advanceSeconds(app.frameClock.unscaledDeltaTime());
    });
    // The network as the game finds it: the replay's stand-in network is
    // told each change (it starts up, as a working connection is).
    app.addUpdate([this](float) {
        const std::string& state = NetworkUtils::mState;
        if (state.empty() || state == lastNetState) return;
        const char* mode = state == "notReachable" ? "down"
                           : state == "neterror"   ? "unreachable"
                                                   : "up";
        if (!(lastNetState.empty() && std::string(mode) == "up")) writer->net(mode);
        lastNetState = state;
    });
}

SessionRecording::~SessionRecording() {
    if (app.recorder == writer.get()) app.recorder = nullptr;
}

void SessionRecording::begin(GameScene& scene) {
    SessionRecorder::Start start;
    start.seed = app.seed;
    start.clock = app.clock->localNow().toString();
    start.size = app.screenSize();
    start.prefs = startValues;
    start.loadingSteps = static_cast<int>(scene.loadingSteps.size());
    start.language = GameLanguage::system();
    start.askConsent = scene.consent().promptEnabled();
    platform::AdMode ads = scene.testAds().mode();
    if (ads != platform::AdMode::Normal) start.adsMode = platform::adModeName(ads);
    start.storeMode = platform::storeModeName(scene.sandboxStore().mode());
    writer->begin(start);
}

int SessionRecording::framesFor(float seconds) {
    pending += seconds;
    int frames = static_cast<int>(pending / FrameStep);
    pending -= static_cast<float>(frames) * FrameStep;
    if (frames > MaxFramesAtOnce) frames = MaxFramesAtOnce;
    return frames;
}

void SessionRecording::end() {
    writer->end();
}

}  // namespace game
