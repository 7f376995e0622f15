#include <gtest/gtest.h>

#include "board/solve/PacingRules.h"

namespace {

using game::Level;
using game::PacingRules;
using game::SolveTable;

Level level(int number, const std::string& shape) {
    Level lv;
    lv.level = number;
    lv.shapeId = shape;
    return lv;
}

SolveTable::Row row(int number, int seconds, double pixels = 40) {
    SolveTable::Row r;
    r.level = number;
    r.levelSeconds = seconds;
    r.picturePixels = pixels;
    return r;
}

}  // namespace

// Four levels of a few minutes, large pictures and no shape twice in a row
// keep the rules; each broken rule is named.
TEST(PacingRules, ClocksPicturesAndShapesAreHeld) {
    std::vector<Level> levels{level(1, "duck"), level(2, "ring"), level(3, "duck"),
                              level(4, "5_4_3")};
    std::vector<SolveTable::Row> rows{row(1, 120), row(2, 240), row(3, 300), row(4, 480)};
    EXPECT_EQ(PacingRules::breaches(levels, rows), std::vector<std::string>{});

    struct Case {
        const char* what;
        std::vector<Level> levels;
        std::vector<SolveTable::Row> rows;
        std::vector<std::string> breaches;
    };
    for (const Case& c : std::vector<Case>{
             {"a clock above eight minutes",
              levels,
              {row(1, 120), row(2, 240), row(3, 300), row(4, 481)},
              {"level 4: a clock of 481 s; the longest is 480 s"}},
             {"a median clock above five minutes",
              levels,
              {row(1, 120), row(2, 360), row(3, 360), row(4, 400)},
              {"the median clock is 360 s; at most 300 s"}},
             {"pictures too small",
              levels,
              {row(1, 120), row(2, 240, 19.5), row(3, 300), row(4, 480)},
              {"level 2: pictures of 19.5 px at 540 x 960; the least is 20 px"}},
             {"a shape three times, twice in a row",
              {level(1, "duck"), level(2, "ring"), level(3, "duck"), level(4, "duck")},
              rows,
              {"shape duck is used by 3 levels (1, 3, 4); at most 2",
               "levels 3 and 4 both use shape duck"}},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PacingRules::breaches(c.levels, c.rows), c.breaches);
    }
    // The median clock is only the whole catalogue's.
    EXPECT_EQ(PacingRules::breaches(levels, {row(1, 400), row(2, 400)}),
              std::vector<std::string>{});
}
