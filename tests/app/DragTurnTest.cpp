#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/CommandLine.h"
#include "app/SimPlayer.h"
#include "app/Simulator.h"
#include "board/CubeDesp.h"
#include "board/GameManager.h"

using game::CommandLine;
using game::GameManager;
using game::Simulator;

namespace {

// A drag of a quarter turn (540 pixels at a sixth of a degree each) through
// the middle of the shape, and where the face under the finger must have come from.
struct DragCase {
    std::string name;
    glm::vec2 direction;  // screen pixels, y down
    // Which side of the shape, as it stood before the drag, the cube that a
    // tap at the shape's middle takes comes from (world units, y up).
    glm::vec2 side;
};

}  // namespace

// Level 12 is a tower three cubes wide and six high. A drag carries the face
// nearest the player along with the finger, on both axes: after dragging up,
// the tower's underside faces the player and a tap at its middle takes a cube
// of the bottom layer; after dragging right, the left side has come round.
TEST(DragTurn, TheNearFaceMovesWithTheFinger) {
    const std::vector<DragCase> cases = {
        {"up", {0, -1}, {0, -1}},
        {"down", {0, 1}, {0, 1}},
        {"right", {1, 0}, {-1, 0}},
        {"left", {-1, 0}, {1, 0}},
    };
    CommandLine cl;
    cl.mode = CommandLine::Mode::Sim;
    cl.seed = 2;
    std::ostringstream out, err;
    Simulator sim(cl, out, err);
    ASSERT_EQ(SimPlayer::run(sim, "ads unready\nwait 3"), "");

    for (const DragCase& c : cases) {
        SCOPED_TRACE("drag " + c.name);
        ASSERT_EQ(SimPlayer::run(sim, "level 12\nwait 3"), "");
        GameManager& gm = *GameManager::Instance;
        ASSERT_FALSE(gm.isStartingAni);

        // Where each cube stands now, around the tower's middle.
        glm::vec3 middle = gm.cubeRoot->position();
        glm::vec2 centre(sim.game().camera.worldToScreenPoint(middle));
        std::map<int, glm::vec3> before;
        nlohmann::json state = sim.state();
        for (const nlohmann::json& cube : state["cubes"]) {
            int id = cube["id"].get<int>();
            before[id] = gm.allCubes[static_cast<size_t>(id)]->node()->position() - middle;
        }

        glm::vec2 from = centre - c.direction * 270.0f, to = centre + c.direction * 270.0f;
        std::ostringstream play;
        play << "drag " << from.x << " " << from.y << " " << to.x << " " << to.y << " 0.5\n"
             << "wait 2\ntapxy " << centre.x << " " << centre.y << "\nwait 0.5";
        ASSERT_EQ(SimPlayer::run(sim, play.str()), "");

        nlohmann::json after = sim.state();
        ASSERT_TRUE(after["slots"][0].is_number()) << "the tap took no cube";
        glm::vec3 taken = before.at(after["slots"][0].get<int>());
        // It stood well out on that side: more than a cube from the middle.
        EXPECT_GT(glm::dot(glm::vec2(taken), c.side), 1.0f)
            << "taken from " << taken.x << ", " << taken.y;
    }
}
