#include "app/SceneLinks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <stdexcept>

#include "app/GameApp.h"
#include "app/GameScene.h"
#include "engine/res/Resources.h"

using namespace game;

namespace {

// The whole game, as the window starts it, on a memory store.
struct WholeScene : ::testing::Test {
    GameApp app{[] {
        GameOptions options;
        options.memoryPrefs = true;
        options.audio = false;
        options.seed = 1;
        options.clockStart = engine::DateTime::fromFields(2026, 6, 1, 12);
        return options;
    }()};
    GameScene scene{app};
};

// The handles the game's headers declare ("static inline engine::Link<X> Instance").
std::set<std::string> declaredHandles() {
    std::set<std::string> names;
    const std::regex handle(R"(static inline engine::Link<(\w+)> Instance\b)");
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(TRICUBE_SOURCE_DIR) + "/src")) {
        if (entry.path().extension() != ".h") continue;
        std::string text = engine::Resources::readFile(entry.path()).value_or("");
        for (std::sregex_iterator it(text.begin(), text.end(), handle), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    return names;
}

}  // namespace

// Started, the scene has every link; with any one of them cut, starting
// stops and names exactly that one.
TEST_F(WholeScene, StartsWithEveryLinkAndFailsLoudlyWithoutAny) {
    EXPECT_NO_THROW(scene.start(std::nullopt));
    EXPECT_EQ(SceneLinks::missing(), std::vector<std::string>{});
    for (const SceneLinks::Link& link : SceneLinks::all()) {
        void* kept = link.get();
        link.set(nullptr);
        EXPECT_EQ(SceneLinks::missing(), std::vector<std::string>{link.name});
        try {
            SceneLinks::check();
            ADD_FAILURE() << "starting without " << link.name << " goes on";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(link.name), std::string::npos) << e.what();
        }
        link.set(kept);
    }
    EXPECT_TRUE(SceneLinks::missing().empty());
}

// A handle added to the game joins the table, or this names it.
TEST(SceneLinks, TheTableHoldsEveryHandleTheGameDeclares) {
    std::set<std::string> listed;
    for (const SceneLinks::Link& link : SceneLinks::all())
        listed.insert(link.name);
    std::set<std::string> declared = declaredHandles();
    ASSERT_FALSE(declared.empty());
    std::vector<std::string> unlisted;
    std::set_difference(declared.begin(), declared.end(), listed.begin(), listed.end(),
                        std::back_inserter(unlisted));
    EXPECT_EQ(unlisted, std::vector<std::string>{});
}
