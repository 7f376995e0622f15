#include "board/solve/SolveBoard.h"

#include "board/GameManager.h"
#include "engine/core/Log.h"

namespace game {

namespace {
// The board's diagnostic line of every shuffle of a stuck shape.
constexpr const char* ShuffleLine = "will shuffle the cubes";
}  // namespace

SolveBoard::SolveBoard(LevelSource& levels, std::uint64_t seed) : random(seed) {
    playerValues.tutor1 = true;
    playerValues.tutor2 = true;
    logSink = engine::Log::addSink([this](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Debug && line.text == ShuffleLine) ++shuffleCount;
    });

    BoardContext context;
    context.clock = &clock;
    context.random = &random;
    context.tweens = &tweens;
    context.routines = &routines;
    context.gestures = &gestures;
    context.physics = &physics;
    context.camera = &view;
    context.levels = &levels;
    context.progress = &playerValues;
    context.sceneRoot = &scene;
    rig = BoardRig::build(scene, context);
    gm = rig.manager;
    if (gm) gm->rng.seed(seed);
    // A first frame, so that the drop-in is laid out on a real frame's time.
    step(1.0f / 60.0f);
}

SolveBoard::~SolveBoard() {
    engine::Log::removeSink(logSink);
}

void SolveBoard::step(float dt) {
    stepper.step(dt);
    playScreens.advance(clock.deltaTime());
}

}  // namespace game
