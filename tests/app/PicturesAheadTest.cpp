#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/EveryPicture.h"
#include "app/RenderedGame.h"
#include "board/CubeDesp.h"
#include "board/CubeDrawList.h"
#include "board/GameManager.h"
#include "data/ApplicationModel.h"

using namespace game;

namespace {

// Boxes of 6 x 9 x 6 over every picture of every sheet, each picture on one
// triple: the box's inside holds pictures its outside does not show.
void installBoxes() {
    std::vector<Level> levels;
    for (int n = 1; n <= 3; ++n)
        levels.push_back({n, 600, "6_9_6", "all_1", 1.0f, "0"});
    ApplicationModel::setCatalogue(levels, {game::testing::everyPicture()});
    ApplicationModel::setCurrLevel(2);
}

// The pictures the frame draws: those of the cubes not closed in.
std::set<PictureSheets::Cell> drawnPictures(const engine::Node& board) {
    std::vector<engine::CubeInstance> all;
    CubeDrawList::collect(board, all);
    std::vector<const CubeDesp*> closed = CubeDrawList::closedIn(board);
    std::multiset<PictureSheets::Cell> hidden;
    for (const CubeDesp* cube : closed)
        hidden.insert({cube->textureId, cube->posInTexture});
    std::map<PictureSheets::Cell, int> count;
    for (const engine::CubeInstance& cube : all)
        ++count[{cube.sheet, cube.cell}];
    std::set<PictureSheets::Cell> drawn;
    for (auto [picture, n] : count)
        if (n > static_cast<int>(hidden.count(picture))) drawn.insert(picture);
    return drawn;
}

// The next tap a careful player makes: a cube in sight of a picture the tray
// holds, else of the picture with the most cubes in sight.
CubeDesp* nextTap(GameManager& gm) {
    std::map<int, int> inTray, inSight;
    for (CubeDesp* cube : gm.cubesInSlots)
        ++inTray[cube->cubeType];
    std::vector<CubeDesp*> seen;
    for (CubeDesp* cube : gm.allCubes)
        if (cube->Visible()) {
            seen.push_back(cube);
            ++inSight[cube->cubeType];
        }
    auto best = std::max_element(seen.begin(), seen.end(), [&](CubeDesp* a, CubeDesp* b) {
        return std::pair(inTray[a->cubeType], inSight[a->cubeType]) <
               std::pair(inTray[b->cubeType], inSight[b->cubeType]);
    });
    return best == seen.end() ? nullptr : *best;
}

}  // namespace

// Taps uncover cubes whose pictures the level's first frame did not show, yet
// the cubes' picture array is made once, at the level's start: the frame after
// such a tap finds every picture it draws in place and reads no sheet (a
// reading is tens of milliseconds, a hitch in the middle of play).
TEST(PicturesAhead, ALevelReadsItsPicturesOnceThoughTapsUncoverNewOnes) {
    auto rendered = game::testing::RenderedGame::open({270, 480}, 3);
    ASSERT_TRUE(rendered) << "no OpenGL context could be made on the offscreen driver";
    GameApp& app = rendered->app;
    installBoxes();
    app.runFrame(1.0f / 60.0f);
    GameManager& gm = *GameManager::Instance;
    gm.GoToLevel(2);
    for (int i = 0; i < 600 && gm.isStartingAni; ++i)
        app.runFrame(1.0f / 60.0f);
    ASSERT_FALSE(gm.isStartingAni);
    rendered->drawFrame();
    const PictureSheets& sheets = rendered->renderer.pictureSheets();
    const int madeAtStart = sheets.arraysMade();
    ASSERT_GE(madeAtStart, 1);

    const engine::Node& board = *rendered->scene.board().board;
    std::set<PictureSheets::Cell> shown = drawnPictures(board);
    int uncovered = 0;
    for (int tap = 0; tap < 80 && !gm.success && !gm.gameOver; ++tap) {
        CubeDesp* cube = nextTap(gm);
        if (!cube) break;
        gm.OnTapCube(cube);
        rendered->frames(30);
        rendered->drawFrame();
        EXPECT_EQ(sheets.arraysMade(), madeAtStart) << "the sheets were read again at tap " << tap;
        for (const PictureSheets::Cell& picture : drawnPictures(board)) {
            EXPECT_GE(sheets.placeOf(picture).first, 0)
                << picture.first << "_" << picture.second << " is not held";
            if (shown.insert(picture).second) ++uncovered;
        }
    }
    EXPECT_GT(uncovered, 0) << "no tap uncovered a picture the first frame did not show";
}
