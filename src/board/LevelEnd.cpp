#include "board/LevelEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "board/LevelHandOvers.h"
#include "board/PlayScreen.h"
#include "data/ComfortSettings.h"
#include "data/MusicController.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "services/StatisticsController.h"

namespace game {

namespace {

// A space revive sends up to seven cubes back, one every 0.2 s, and hands the
// board back 0.3 s after the last pause.
constexpr int ReviveUndos = 7;
constexpr float ReviveUndoStep = 0.2f;
constexpr float ReviveSettle = 0.3f;

}  // namespace

LevelEnd::LevelEnd(GameManager& board) : board(board), ctx(board.context()) {}

bool LevelEnd::checkState(CubeDesp* checkCube) {
    // A merge is coming: nothing is stuck.
    if (board.thisAddCanTriggerMerge(checkCube)) return false;
    int free = board.emptySlots();
    if (free != 1 && free != 2) return false;

    // The player can go on while one tray type can be completed from what is visible.
    for (auto [type, inTray] : board.findAllTypesInSlots()) {
        int needed = 3 - inTray;
        int visible = 0;
        if (visible >= needed) return false;
        for (CubeDesp* cube : board.allCubes) {
            if (cube->cubeType != type || !cube->Visible()) continue;
            if (++visible >= needed) return false;
        }
    }
    board.shuffleCubes();
    return true;
}

void LevelEnd::checkSuccess() {
    if (board.success) {
        // A merge that ends after the winning one.
        PlayScreen::Instance->OnSuccess();
        return;
    }
    if (!board.allCubes.empty()) return;

    board.success = true;
    int passedLevel = ctx.progress->currLevel();
    // Everything the win grants is the player's before anything shows it: the
    // next level, the stars with those the time left gives, the piggy bank.
    ctx.progress->recordWin(PlayScreen::Instance->stars() + PlayScreen::Instance->timeStars());

    // Fireworks above the shape, each burst with its own delay (none with
    // reduced motion; their sounds still play).
    if (board.successEff && !ComfortSettings::reducedMotion()) {
        glm::vec3 above = board.cubeRoot ? board.cubeRoot->position() : glm::vec3(0);
        above.y += std::max(board.max_y, 0.0f) + 1.5f;
        board.successEff->setPosition(above);
        board.successEff->setActive(true);
        for (int i = 0; i < board.successEff->childCount(); ++i)
            if (auto* burst = board.successEff->child(i)->getComponent<engine::ParticleSystem>())
                burst->play();
    }

    engine::TweenManager& tweens = *ctx.tweens;
    MusicController::PlayMusicByName("firework_shoot", 1, 1);
    tweens.sequence()
        .insertCallback(0.7f, [] { MusicController::PlayMusicByName("firework_explode1", 1, 1); })
        .insertCallback(1.1f, [] { MusicController::PlayMusicByName("firework_explode2", 1, 1); })
        .insertCallback(1.4f, [] { MusicController::PlayMusicByName("firework_explode3", 1, 1); });

    // The play screen turns the time left into stars.
    PlayScreen::Instance->SettleResult().appendCallback([this, passedLevel] {
        if (board.successEff) {
            for (int i = 0; i < board.successEff->childCount(); ++i)
                if (auto* burst =
                        board.successEff->child(i)->getComponent<engine::ParticleSystem>())
                    burst->stop();
            board.successEff->setActive(false);
        }
        VictoryScreen::Instance->Show(PlayScreen::Instance->stars());
        LogFinish("success", passedLevel, "");
    });
}

void LevelEnd::OnRevive_NoTime() {
    ++board.reviveNum;
    board.gameOver = false;
}

engine::Sequence& LevelEnd::OnRevive_NoSpace() {
    ++board.reviveNum;
    auto& revive = ctx.tweens->sequence().setTarget(board.cubesParent);
    for (int i = 0; i < ReviveUndos; ++i) {
        revive.appendCallback([this] { board.UndoLogic(); });
        revive.appendInterval(ReviveUndoStep);
    }
    MusicController::PlayMusicByName("magic", 1, 1);
    revive.appendInterval(ReviveSettle);
    revive.appendCallback([this] { board.gameOver = false; });
    return revive;
}

void LevelEnd::LogFinish(const std::string& result, int lvid, const std::string& reason) {
    // Seconds since the level started, to the millisecond.
    const double seconds =
        std::round((ctx.clock->timeSinceLevelLoad() - board.enterGameTime) * 1000.0) / 1000.0;
    const int stars = PlayScreen::Instance->stars();
    StatisticsController::Instance->LogEventWithParam(
        "game_finish", {{"result", result},
                        {"time", seconds},
                        {"stars", std::int64_t(stars)},
                        {"stage", std::to_string(lvid)},
                        {"revive_num", std::int64_t(board.reviveNum)},
                        {"reason", reason},
                        {"mode", board.modeName()}});
}

std::unique_ptr<engine::Node> LevelEnd::makeSuccessEff() {
    // Six shells, going off with the explosion sounds. Deep, saturated colours
    // with a bright accent, so the sparks read against the pale sky; they burst
    // below the point above the shape, in the open sky the cleared shape
    // leaves, well under the top bar.
    struct Shell {
        glm::vec3 at;
        float delay;
        glm::vec4 colour;
        glm::vec4 accent;
    };
    const Shell shells[] = {
        {{-2.3f, -3.9f, 0}, 0.0f, {0.88f, 0.08f, 0.28f, 1}, {1.0f, 0.78f, 0.1f, 1}},
        {{2.2f, -3.2f, 0}, 0.7f, {0.1f, 0.32f, 0.92f, 1}, {0.2f, 0.85f, 1.0f, 1}},
        {{0.0f, -2.3f, 0}, 1.1f, {1.0f, 0.42f, 0.0f, 1}, {1.0f, 0.85f, 0.15f, 1}},
        {{-1.5f, -2.0f, 0}, 1.4f, {0.52f, 0.12f, 0.86f, 1}, {1.0f, 0.3f, 0.75f, 1}},
        {{1.6f, -1.8f, 0}, 1.4f, {0.02f, 0.62f, 0.32f, 1}, {0.75f, 0.95f, 0.1f, 1}},
        {{0.3f, -3.6f, 0}, 1.8f, {0.9f, 0.1f, 0.62f, 1}, {1.0f, 0.6f, 0.2f, 1}},
    };
    auto fireworks = std::make_unique<engine::Node>("success eff");
    std::uint64_t seed = 7;
    for (const Shell& shell : shells) {
        const engine::ParticleBurst burst{.count = 80,
                                          .speed = {3.0f, 6.5f},
                                          .life = {0.8f, 1.4f},
                                          .size = {0.55f, 0.12f},
                                          .gravity = -3.0f,
                                          .drag = 1.2f,
                                          .delay = shell.delay,
                                          .colours = {shell.colour, shell.accent}};
        engine::Node* child =
            fireworks->createChild("firework " + std::to_string(fireworks->childCount()));
        child->setLocalPosition(shell.at);
        child->addComponent<engine::ParticleSystem>(burst, seed++);
    }
    fireworks->setActive(false);
    return fireworks;
}

}  // namespace game
