#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SimFixture.h"
#include "engine/core/Node.h"
#include "engine/ui/LayoutLoader.h"
#include "screens/home/HomePopups.h"

using game::HomePopupRow;

namespace {

// The open screens without the test network's banner strip.
std::vector<std::string> openScreens(const nlohmann::json& state) {
    std::vector<std::string> screens;
    for (const auto& name : state["screens"])
        if (name.get<std::string>() != "test ads/banner") screens.push_back(name);
    return screens;
}

// The name a layout gives its window, as the simulator lists it when open.
std::string windowName(const char* layoutPath) {
    engine::Node scratch("scratch");
    engine::Node* window = engine::LayoutLoader::load(layoutPath, scratch);
    return window ? window->name() : "";
}

}  // namespace

// Every row of the home pop-ups' table, in the whole game: its button on the
// home screen opens the row's window above home, and back closes it again.
TEST_F(SimFixture, EachHomePopUpOpensFromItsButtonAndBackClosesIt) {
    ASSERT_FALSE(game::homePopups().empty());
    for (const HomePopupRow& row : game::homePopups()) {
        SCOPED_TRACE(row.buttonPath);
        // One game at a time: the last one goes before the next starts.
        sim.reset();
        startSim(3, "2026-06-01 12:00:00");
        // From level 6 on the piggy bank's button shows; the special offer
        // opens by itself there, and back closes it first.
        run("pref set curr_level int 12\nads unready\nwait 3");
        for (int tries = 0;
             tries < 3 && openScreens(sim->state()) != std::vector<std::string>{"home"}; ++tries)
            run("key escape\nwait 1");
        ASSERT_EQ(openScreens(sim->state()), std::vector<std::string>{"home"});

        run(std::string("click home/") + row.buttonPath + "\nwait 1");
        const std::string window = windowName(row.layoutPath);
        ASSERT_FALSE(window.empty()) << row.layoutPath;
        EXPECT_EQ(openScreens(sim->state()), (std::vector<std::string>{"home", window}));
        run("key escape\nwait 1");
        EXPECT_EQ(openScreens(sim->state()), std::vector<std::string>{"home"});
    }
}
