#include "board/LevelBuild.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/CubeDesp.h"
#include "board/DropAnimation.h"
#include "board/GameManager.h"
#include "board/ObjectPool.h"
#include "board/PlayScreen.h"
#include "board/ShapeFraming.h"
#include "board/ShapeParser.h"
#include "board/TutorialPointer.h"
#include "data/CatalogueLimits.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/res/Resources.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "services/AdManager.h"
#include "services/StatisticsController.h"

namespace game {

namespace {

// "3_15": sheet 3, cell 15; a part that is not a number reads as 0.
std::pair<int, int> splitPicture(const std::string& picture) {
    std::vector<std::string_view> parts = ShapeParser::split(picture, '_');
    int sheet = ShapeParser::parseInt(parts[0]).value_or(0);
    int cell = parts.size() > 1 ? ShapeParser::parseInt(parts[1]).value_or(0) : 0;
    return {sheet, cell};
}

// The shape text of an entry: a generated box "W_H_D" or a shape file under
// map/. Nothing (with an error line) when it cannot be had.
std::optional<std::string> shapeTextOf(const Level& lv) {
    if (lv.shapeId.find('_') != std::string::npos)
        return ShapeParser::boxText(lv.shapeId, lv.level);
    std::optional<std::string> text = engine::Resources::readText("map/" + lv.shapeId);
    if (!text) engine::Log::error("the shape map/" + lv.shapeId + " does not exist");
    return text;
}

// Entries tried in turn when one is beyond the limits the game is built to.
constexpr int MaxRefusedInARow = 100;

}  // namespace

LevelBuild::LevelBuild(GameManager& board, ShapeFraming& framing, TutorialPointer& tutor)
    : board(board), ctx(board.context()), framing(framing), tutor(tutor) {}

void LevelBuild::GoToLevel(int lvid) {
    if (!board.cubesParent || !board.cubeRoot || !board.cubeSubRoot || !board.cubeRoot_shadow ||
        !board.cubeSubRoot_shadow) {
        engine::Log::error("the board nodes are not set");
        return;
    }
    board.releaseScene();
    board.enterGameTime = static_cast<float>(ctx.clock->timeSinceLevelLoad());
    board.relaxedLevel = ctx.progress->relaxed();

    // An entry beyond the limits the game is built to (too many cubes, a
    // coordinate where floats stop advancing, an absurd time or rate, a shape
    // id that is a path) is never built: the next entry plays in its place,
    // each refusal one error line.
    const Level* found = nullptr;
    std::optional<std::string> text;
    for (int tried = 0; tried < MaxRefusedInARow; ++tried) {
        const int id = lvid + tried;
        found = ctx.levels->getLevelById(id);
        if (!found) {
            engine::Log::error("the level " + std::to_string(id) + " does not exist");
            return;
        }
        std::string problem = CatalogueLimits::entryProblem(*found, board.cubeLimit);
        if (problem.empty()) {
            text = shapeTextOf(*found);
            if (!text) return;
            problem = CatalogueLimits::shapeProblem(*found, *text, board.cubeLimit);
        }
        if (problem.empty()) break;
        engine::Log::error("the level " + std::to_string(id) + " is refused: " + problem);
        found = nullptr;
    }
    if (!found) {
        engine::Log::error("no playable level among the " + std::to_string(MaxRefusedInARow) +
                           " from " + std::to_string(lvid));
        return;
    }
    const Level& lv = *found;
    resetBounds();

    board.cubeRoot->setLocalRotation(glm::quat(1, 0, 0, 0));
    board.cubeRoot_shadow->setLocalRotation(glm::quat(1, 0, 0, 0));
    board.cubeSubRoot->setLocalEulerAngles(board.cubeSubRotation);
    board.cubeSubRoot_shadow->setLocalEulerAngles(board.cubeSubRotation);
    board.allCubes.clear();

    ParsedShape shape = ShapeParser::parse(*text);
    for (const glm::vec3& p : shape.positions)
        widenBounds(p);

    // Deal the pictures: distinct ones first, padded with random copies to one
    // per triple, each used three times.
    int count = static_cast<int>(shape.positions.size());
    int triples = count / 3;
    int allTypes = static_cast<int>(std::ceil(lv.rate * static_cast<float>(triples)));
    std::vector<std::string> picks = board.getCubeData(lv, allTypes);
    while (!picks.empty() && static_cast<int>(picks.size()) < triples)
        picks.push_back(picks[ctx.random->range(0, static_cast<int>(picks.size()))]);
    std::vector<std::string> tripled;
    for (const std::string& pick : picks)
        tripled.insert(tripled.end(), 3, pick);

    // The first level shows the pictures its shape file names, in line order.
    std::vector<std::string> pictures;
    if (ctx.progress->currLevel() == 1) {
        pictures = shape.pictures;
    } else {
        board.Shuffle(tripled);
        pictures = std::move(tripled);
    }
    if (static_cast<int>(pictures.size()) != count) engine::Log::error("the data is wrong");

    glm::vec3 middle((board.min_x + board.max_x) / 2, (board.min_y + board.max_y) / 2,
                     (board.min_z + board.max_z) / 2);
    resetBounds();

    // Place the cubes around the middle; a cell without a picture stays empty.
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    float bottom = left, top = right;
    int placeable = std::min(count, static_cast<int>(pictures.size()));
    std::vector<CubeDesp*> handed = ObjectPool::Instance->GetPooledObjects(placeable);
    std::vector<engine::Node*> nodes;
    nodes.reserve(handed.size());
    for (CubeDesp* cube : handed)
        nodes.push_back(cube->node());
    engine::Node::setParentOfAll(nodes, board.cubesParent, true);
    for (int i = 0; i < static_cast<int>(handed.size()); ++i) {
        CubeDesp* cube = handed[i];
        cube->node()->setActive(true);
        auto [sheet, cell] = splitPicture(pictures[i]);
        glm::vec3 p = shape.positions[i] - middle;
        cube->SetData(p, cell, sheet, board.getMat(sheet));
        cube->node()->setLocalPosition(p);
        glm::vec3 world = cube->node()->position();
        left = std::min(left, world.x);
        right = std::max(right, world.x);
        bottom = std::min(bottom, world.y);
        top = std::max(top, world.y);
        board.allCubes.push_back(cube);
        widenBounds(p);
    }
    float width = board.allCubes.empty() ? 0 : right - left;
    float height = board.allCubes.empty() ? 0 : top - bottom;
    engine::Log::debug("shapeTrueWidth = " + std::to_string(width));

    // The booster buttons stand at the platform's height on the canvas. They
    // do not move with the shape, and the shape is framed above them.
    if (board.propBtns && board.platformAnchor) {
        glm::vec2 anchor = board.canvasPosition(board.platformAnchor->position());
        glm::vec3 buttons = board.propBtns->localPosition();
        board.propBtns->setLocalPosition({buttons.x, anchor.y + 10.0f, buttons.z});
    }
    framing.frameShape(height, width);

    makeDropAni();

    // A relaxed level takes the board's untimed path: no clock at all.
    PlayScreen::Instance->Show(
        board.relaxedLevel ? board.UntimedSeconds
                           : static_cast<int>(std::ceil(lv.time * static_cast<float>(triples))));

    board.initMoveDirs(lv.tighten);
    board.autoHint();
    board.countDownInterAd();

    if (board.platformImg && board.platformImg->parent())
        board.platformImg->parent()->setActive(true);
    AdManager::Instance->ShowBanner();
    StatisticsController::Instance->LogEventWithParam(
        "game_start", {{"stage", std::to_string(lvid)}, {"mode", board.modeName()}});
}

void LevelBuild::makeDropAni() {
    board.isStartingAni = true;

    // Every cube starts above the shape, along the shape's own vertical axis,
    // and out of sight behind the interface above the band.
    float raise = std::max(DropAnimation::raise(board.allCubes), framing.raiseBehindBandTop());
    for (CubeDesp* cube : board.allCubes)
        cube->node()->setLocalPosition(cube->node()->localPosition() + glm::vec3(0, raise, 0));

    // One sequence, with the cube parent as its target so that releasing the
    // board can stop it; each fall uses the tween engine's default ease.
    engine::TweenManager& tweens = *ctx.tweens;
    auto& drop = tweens.sequence().setTarget(board.cubesParent);
    for (const DropAnimation::Fall& fall :
         DropAnimation::schedule(board.allCubes, ctx.clock->deltaTime(), raise))
        drop.insert(fall.at, engine::localMoveAxisTo(tweens, *fall.cube->node(), 1,
                                                     fall.cube->posInMap.y, fall.duration));
    drop.onComplete([this] { onDropFinished(); });
}

void LevelBuild::onDropFinished() {
    board.isStartingAni = false;
    board.ShowInterAD("game_start");
    if (ctx.progress->currLevel() > 1 || ctx.progress->tutor1Finished()) {
        board.subscribeAllGestures();
        return;
    }
    // First play of level 1: only taps, on the cubes the tutorial points at.
    board.lv1TutorCubes.clear();
    if (!board.allCubes.empty()) {
        int firstType = board.allCubes.front()->cubeType;
        for (CubeDesp* cube : board.allCubes)
            if (cube->cubeType == firstType) board.lv1TutorCubes.push_back(cube);
    }
    board.subscribeGesture(engine::GestureType::SimpleTap);
    if (board.lv1TutorCubes.empty()) return;
    tutor.start(board.node());
}

void LevelBuild::resetBounds() {
    board.min_x = board.min_y = board.min_z = 999;
    board.max_x = board.max_y = board.max_z = -999;
}

void LevelBuild::widenBounds(const glm::vec3& p) {
    board.min_x = std::min(board.min_x, p.x);
    board.max_x = std::max(board.max_x, p.x);
    board.min_y = std::min(board.min_y, p.y);
    board.max_y = std::max(board.max_y, p.y);
    board.min_z = std::min(board.min_z, p.z);
    board.max_z = std::max(board.max_z, p.z);
}

}  // namespace game
