#include "engine/core/StateReport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Writes its name under "order", so the test sees who reported and in which order.
struct NamedReport : engine::StateReport {
    explicit NamedReport(std::string name) : name(std::move(name)) {}
    void reportState(nlohmann::json& state, const engine::StateView&) const override {
        state["order"].push_back(name);
    }
    std::string name;
};

struct NoScreen : engine::StateView {
    glm::vec2 worldToScreen(const glm::vec3&) const override { return {}; }
    glm::vec2 canvasToScreen(glm::vec2) const override { return {}; }
    int numberOf(const engine::Component*) const override { return -1; }
};

std::vector<std::string> reported() {
    nlohmann::json state = nlohmann::json::object();
    engine::StateReport::reportAll(state, NoScreen());
    return state.value("order", std::vector<std::string>());
}

}  // namespace

// A report is asked from the moment it is made until it goes, oldest first; a
// copy is a report of its own.
TEST(StateReport, EveryLiveReportIsAskedOldestFirstAndAGoneOneNoMore) {
    EXPECT_TRUE(reported().empty());
    NamedReport first("first");
    {
        auto second = std::make_unique<NamedReport>("second");
        NamedReport copy(*second);
        copy.name = "copy";
        EXPECT_EQ(reported(), (std::vector<std::string>{"first", "second", "copy"}));
        second.reset();
        EXPECT_EQ(reported(), (std::vector<std::string>{"first", "copy"}));
    }
    EXPECT_EQ(reported(), std::vector<std::string>{"first"});
}

// Pixels are given to a tenth, the way the simulator has always printed them.
TEST(StateReport, PixelsAreRoundedToATenth) {
    EXPECT_EQ(engine::StateReport::pixels(glm::vec2(12.345f, -0.06f)).dump(), "[12.3,-0.1]");
    EXPECT_DOUBLE_EQ(engine::StateReport::pixels(539.95f), 540.0);
}
