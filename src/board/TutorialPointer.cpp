#include "board/TutorialPointer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/BoardSpace.h"
#include "board/CubeDesp.h"
#include "board/PlayScreen.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

namespace game {

namespace {

// Samples across a cube's outline on screen: enough to find a sliver a
// finger can still reach between its neighbours.
constexpr int Samples = 15;
// The finger moves again only when its target moved further than this
// (canvas units), so it does not twitch as the board settles.
constexpr float MoveAtLeast = 12.0f;

}  // namespace

TutorialPointer::TutorialPointer(const BoardContext& ctx, const BoardSpace& space,
                                 std::vector<CubeDesp*>& tutorCubes, std::function<bool()> busy)
    : ctx(ctx), space(space), lv1TutorCubes(tutorCubes), busy(std::move(busy)) {}

// The first tutorial points at a cube a new player must be able to tap. The
// centre of a cube can lie behind its neighbours, so the finger goes to the
// point of the cube a tap reaches (the same ray test as a tap) that lies
// deepest inside the part the player sees.
std::optional<TutorialPointer::TapPoint> TutorialPointer::tappablePoint(CubeDesp& cube) const {
    if (!ctx.camera || !ctx.physics) return std::nullopt;
    engine::Node* node = cube.node();
    glm::vec3 half(0.5f);
    if (auto* box = node->getComponent<engine::BoxCollider>()) half = box->size() * 0.5f;
    glm::vec2 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 local((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                        (corner & 4) ? half.z : -half.z);
        glm::vec2 screen(ctx.camera->worldToScreenPoint(node->transformPoint(local)));
        low = glm::min(low, screen);
        high = glm::max(high, screen);
    }

    // Which samples of the outline's box a tap there takes this cube.
    bool hits[Samples][Samples];
    const glm::vec2 step = (high - low) / float(Samples);
    auto sampleAt = [&](int i, int j) {
        return low + step * glm::vec2(float(i) + 0.5f, float(j) + 0.5f);
    };
    for (int i = 0; i < Samples; ++i)
        for (int j = 0; j < Samples; ++j)
            hits[i][j] = space.cubeAt(sampleAt(i, j)) == &cube;

    // The reachable sample furthest from any sample that is not (outside the
    // box counts as not); between equals, the one nearest the outline's centre.
    const glm::vec2 centre = (low + high) * 0.5f;
    std::optional<TapPoint> best;
    float bestOffCentre = 0;
    for (int i = 0; i < Samples; ++i)
        for (int j = 0; j < Samples; ++j) {
            if (!hits[i][j]) continue;
            int depth = std::min({i + 1, j + 1, Samples - i, Samples - j});
            for (int a = 0; a < Samples; ++a)
                for (int b = 0; b < Samples; ++b)
                    if (!hits[a][b])
                        depth = std::min(depth, std::max(std::abs(a - i), std::abs(b - j)));
            const glm::vec2 at = sampleAt(i, j);
            const float offCentre = glm::distance(at, centre);
            if (!best || depth > best->depth ||
                (depth == best->depth && offCentre < bestOffCentre)) {
                best = TapPoint{at, depth};
                bestOffCentre = offCentre;
            }
        }
    return best;
}

std::optional<glm::vec2> TutorialPointer::tutorFingerPoint() {
    // The cube with the most room round the point a tap reaches; between
    // equals, the first in the list.
    auto chosen = lv1TutorCubes.end();
    std::optional<TapPoint> best;
    for (auto it = lv1TutorCubes.begin(); it != lv1TutorCubes.end(); ++it) {
        std::optional<TapPoint> point = tappablePoint(**it);
        if (point && (!best || point->depth > best->depth)) {
            best = point;
            chosen = it;
        }
    }
    if (!best) return std::nullopt;
    // The cube the finger shows is the one the next tap must take.
    std::rotate(lv1TutorCubes.begin(), chosen, chosen + 1);
    return best->screen;
}

void TutorialPointer::pointTutorFinger() {
    if (lv1TutorCubes.empty()) return;
    std::optional<glm::vec2> screen = tutorFingerPoint();
    if (!screen) return;
    const glm::vec2 viewport(screen->x / ctx.camera->screenSize().x,
                             1.0f - screen->y / ctx.camera->screenSize().y);
    const glm::vec2 canvas = (viewport - glm::vec2(0.5f)) * space.canvasSize();
    if (tutorPointed && glm::distance(*tutorPointed, canvas) < MoveAtLeast) return;
    tutorPointed = canvas;
    PlayScreen::Instance->Tutor1(canvas);
}

// While the first tutorial waits, the finger follows its cube: the shape
// slides together after a triple, and a cube flying to the tray may pass in
// front for a moment, so it is measured again once the board is still.
engine::Routine TutorialPointer::followTutorCubes() {
    while (!lv1TutorCubes.empty()) {
        const bool settling = busy() || (ctx.tweens && ctx.tweens->isTweening("move"));
        if (!settling) pointTutorFinger();
        co_await engine::WaitSeconds(0.1f);
    }
    tutorPointerCor = 0;
}

void TutorialPointer::start(engine::Node* owner) {
    tutorPointed.reset();
    pointTutorFinger();
    stop();
    tutorPointerCor = ctx.routines ? ctx.routines->start(followTutorCubes(), owner) : 0;
}

void TutorialPointer::stop() {
    if (tutorPointerCor && ctx.routines) ctx.routines->stop(tutorPointerCor);
    tutorPointerCor = 0;
}

}  // namespace game
