#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/SessionRecorder.h"
#include "engine/prefs/PreferenceStore.h"

namespace game {

class GameApp;
class GameScene;
struct GameOptions;

// A run of the window or the browser being recorded: what the recorder needs
// from the run and what the run must do for the recording to replay exactly.
// The game then steps in fixed frames of 1/60 s (as many as real time asks
// for), its seed and its start clock are known, and its wall clock moves with
// those frames, as the simulator's does.
class SessionRecording {
public:
    static constexpr float FrameStep = 1.0f / 60.0f;
    // The most frames one pass of the loop runs: a long stall is skipped, not caught up.
    static constexpr int MaxFramesAtOnce = 6;

    // A seed and a start clock of whole seconds where the options give none.
    static void prepare(GameOptions& options);

    // Made once the game's values are open and before its scene starts: it
    // reads the player's values as they are at the start.
    SessionRecording(GameApp& app, std::unique_ptr<SessionRecorder> recorder);
    ~SessionRecording();

    // The scene is built and given its loading steps, and about to start:
    // writes the start (with the stand-ins' modes and the number of loading
    // steps, which sets when the home screen comes).
    void begin(GameScene& scene);
    // Frames to run for this much real time.
    int framesFor(float seconds);
    // The app has quit: the last frames and the end.
    void end();

    SessionRecorder& recorder() { return *writer; }

private:
    GameApp& app;
    std::unique_ptr<SessionRecorder> writer;
    std::vector<engine::PreferenceEntry> startValues;
    float pending = 0;
    // The network state last written ("" before the first check answers).
    std::string lastNetState;
};

}  // namespace game
