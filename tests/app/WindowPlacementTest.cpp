#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

#include "engine/prefs/TempFolder.h"

using game::WindowPlacement;

// The placement survives a run in its own file beside the preference store.
TEST(WindowPlacement, IsKeptBesideThePreferenceFileAndReadBack) {
    TempFolder folder;
    auto file = WindowPlacement::fileBeside(folder / "prefs.sqlite");
    EXPECT_EQ(file, folder / "window.json");
    EXPECT_FALSE(WindowPlacement::load(file)) << "no file yet: no placement";

    WindowPlacement placement;
    placement.size = {700, 1100};
    placement.position = glm::ivec2(-40, 25);
    placement.fullscreen = true;
    ASSERT_TRUE(placement.save(file));
    auto read = WindowPlacement::load(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size, placement.size);
    EXPECT_EQ(read->position, placement.position);
    EXPECT_TRUE(read->fullscreen);
}

// A damaged or odd file gives no placement (the window opens as on a first
// run); a missing position is fine.
TEST(WindowPlacement, RefusesWhatNoPlayerChose) {
    for (const char* text :
         {"", "{", "[]", R"({"width": 540})", R"({"width": "540", "height": 960})",
          R"({"width": 20, "height": 960})", R"({"width": 540, "height": 99999})",
          // Past an int, a width once wrapped round to a sensible one.
          R"({"width": 4294967836, "height": 960})", R"({"width": 540, "height": -4294966336})",
          R"({"width": 18446744073709551615, "height": 960})"})
        EXPECT_FALSE(WindowPlacement::fromJson(text)) << text;
    auto unplaced = WindowPlacement::fromJson(R"({"width": 540, "height": 960})");
    ASSERT_TRUE(unplaced);
    EXPECT_FALSE(unplaced->position);
    EXPECT_FALSE(unplaced->fullscreen);
    // A switch that is not true or false stays off (it threw and stopped the
    // start), and a place beyond any desktop is left to the system.
    auto odd = WindowPlacement::fromJson(
        R"({"width": 540, "height": 960, "x": 4294967396, "y": 5, "fullscreen": 1})");
    ASSERT_TRUE(odd);
    EXPECT_FALSE(odd->position);
    EXPECT_FALSE(odd->fullscreen);
}
