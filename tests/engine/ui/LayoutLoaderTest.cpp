/*
 * Checks how LayoutLoader turns JSON layouts into nodes with UI components under a canvas, and
 * what it logs when the JSON is wrong. A layout comes in either as text, where the path argument
 * labels the messages, or as a file read through Resources. The tests then look nodes up by
 * slash-separated path and compare their fields with the JSON. A LogCapture is made before
 * loading, because both a silent load and the exact messages are part of what is checked. The
 * include tests write their own files and point the shared Resources root at them while they run.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IconTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedPanel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

// The canvas is centred on the origin, so a node that fills it spans (-540, -960) to (540, 960).
struct LayoutFixture : ::testing::Test {
    Node root{"canvas"};
    LayoutFixture() { root.addComponent<Canvas>(glm::vec2(1080, 1920)); }
};

// A resource folder of its own with a few layout files.
struct LayoutFolder : LayoutFixture {
    // One folder per test and process: ctest runs tests side by side.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tricube_layouts_" + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());

    // The subfolder has to exist before write() runs, as an ofstream does not create missing
    // directories.
    LayoutFolder() {
        std::filesystem::create_directories(folder / "layouts");
        Resources::setRoot(folder);
    }
    // The resource root is shared by the whole process, so it is replaced before the folder goes;
    // later tests must not look for files in a deleted place.
    ~LayoutFolder() override {
        Resources::setRoot({});
        std::filesystem::remove_all(folder);
    }
    // The path is relative to the test's folder. The stream is a temporary that closes at the end
    // of the statement, so the text is on disk before the loader reads it.
    void write(const std::string& path, const std::string& text) {
        std::ofstream(folder / path) << text;
    }
};

}  // namespace

TEST_F(LayoutFixture, BuildsNestedNodesWithTheirComponents) {
    LogCapture log;
    Node* window = LayoutLoader::loadFromText(R"({
        "name": "pause",
        "children": [{
            "name": "content", "scale": 1.5, "rotation": 10,
            "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                     "pos": [0, -40], "size": [-80, 120]},
            "components": {"panel": {"color": "#FF000080", "radius": 30, "borderWidth": 4}},
            "children": [
                {"name": "title", "rect": {"size": [300, 80]},
                 "components": {"text": {"text": "Paused", "size": 64, "align": "upperRight",
                                         "outline": {"width": 3}, "bestFit": true}}},
                {"name": "resume", "active": false, "rect": {"pos": [0, -200]},
                 "components": {"image": {"icon": "play", "fill": {"method": "radial360",
                                "amount": 0.5, "origin": 2}}, "button": {"interactable": false}}},
                {"name": "bar", "rect": {"size": [400, 40]},
                 "components": {"slider": {"fill": "fill", "value": 0.3}},
                 "children": [{"name": "fill"}]},
                {"name": "list", "components": {"scroll": {"content": "rows"}},
                 "children": [{"name": "rows"}]}
            ]
        }]
    })",
                                              "layouts/pause.json", root);
    // Unknown keys and bad values are logged, so an empty log shows that each key in the layout
    // above was understood.
    EXPECT_TRUE(log.lines().empty());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parent(), &root);

    // Without a rect a node fills its parent.
    EXPECT_EQ(RectTransform::rectOf(*window), (UiRect{{-540, -960}, {540, 960}}));

    // The search starts at the canvas, so the path begins with the layout's own top node, "pause".
    Node* content = root.find("pause/content");
    ASSERT_NE(content, nullptr);
    auto* rt = content->getComponent<RectTransform>();
    EXPECT_EQ(rt->anchorMin, glm::vec2(0, 1));
    EXPECT_EQ(rt->pivot, glm::vec2(0.5f, 1));
    // The x anchors span the parent, so -80 means 80 units narrower than it: 1080 - 80 = 1000. The
    // y anchors coincide, so 120 is the height itself.
    EXPECT_EQ(rt->sizeDelta, glm::vec2(-80, 120));
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(0, -40));
    // A single number in "scale" sets x and y and leaves z at 1.
    EXPECT_EQ(content->localScale(), glm::vec3(1.5f, 1.5f, 1));
    EXPECT_NEAR(content->localEulerAngles().z, 10.0f, 1e-3f);
    auto* panel = content->getComponent<RoundedPanel>();
    // The last two hex digits are the alpha: 80 hex is 128, giving 128 / 255, about 0.502.
    EXPECT_EQ(panel->color.a, 128 / 255.0f);
    EXPECT_EQ(panel->cornerRadius, 30.0f);

    auto* title = root.find("pause/content/title")->getComponent<Text>();
    EXPECT_EQ(title->text, "Paused");
    EXPECT_EQ(title->fontSize, 64.0f);
    EXPECT_EQ(title->alignment, TextAlignment::UpperRight);
    // The JSON gives the outline a width and no on/off flag; the presence of the object switches
    // it on.
    EXPECT_TRUE(title->outline);
    EXPECT_EQ(title->outlineWidth, 3.0f);
    EXPECT_TRUE(title->bestFit);

    Node* resume = root.find("pause/content/resume");
    // An inactive node is still built with all its components, and find() still reaches it.
    EXPECT_FALSE(resume->activeSelf());
    // This rect sets "pos" and no "size", so the default size stays.
    EXPECT_EQ(resume->getComponent<RectTransform>()->sizeDelta, glm::vec2(100, 100));
    auto* image = resume->getComponent<Image>();
    EXPECT_EQ(image->icon, "play");
    EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(image->fillAmount, 0.5f);
    EXPECT_EQ(image->fillOrigin, 2);
    EXPECT_FALSE(resume->getComponent<Button>()->interactable);

    // The JSON number ends up as a float, and 0.3 has no exact binary form, hence the comparison
    // with a small tolerance.
    EXPECT_FLOAT_EQ(root.find("pause/content/bar")->getComponent<Slider>()->value(), 0.3f);
    // The slider names its fill by a child's name. That the child's right anchor sits at 0.3 shows
    // that the name was resolved and the value applied, although the children come after the
    // components in the JSON.
    EXPECT_FLOAT_EQ(root.find("pause/content/bar/fill")->getComponent<RectTransform>()->anchorMax.x,
                    0.3f);
    // The scroll view's "content" is likewise a child's name, resolved to that very node.
    EXPECT_EQ(root.find("pause/content/list")->getComponent<ScrollView>()->content(),
              root.find("pause/content/list/rows"));
}

TEST_F(LayoutFixture, BadJsonLogsTheFileAndBuildsNothing) {
    LogCapture log;
    // The second comma makes this invalid JSON. The whole layout is refused, so the canvas must
    // not be left with half a tree.
    EXPECT_EQ(LayoutLoader::loadFromText("{\"name\": \"x\",, }", "layouts/broken.json", root),
              nullptr);
    EXPECT_EQ(root.childCount(), 0);
    auto errors = log.texts(LogLevel::Error);
    // The size is asserted, not just expected, because the next lines read errors[0].
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a "starts with" check.
    EXPECT_EQ(errors[0].rfind("layout layouts/broken.json: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("line 1"), std::string::npos) << errors[0];

    // A number beyond a double is no JSON either (found by fuzzing: it escaped the parser).
    log.clear();
    // The largest double is about 1.8e308, so -7e777 has no finite value to be stored as.
    EXPECT_EQ(LayoutLoader::loadFromText("{\"rect\": {\"size\": [1, -7e777]}}", "layouts/huge.json",
                                         root),
              nullptr);
    ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.texts(LogLevel::Error)[0].rfind("layout layouts/huge.json: ", 0), 0u);

    log.clear();
    // An unreadable file ends like bad JSON: a null result and one error that names the path.
    EXPECT_EQ(LayoutLoader::load("layouts/no_such_layout.json", root), nullptr);
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{"layout layouts/no_such_layout.json: cannot read the file"});
}

// 50,000 levels of children overflowed the stack; past 100 the rest is left out.
TEST_F(LayoutFixture, NestingTooDeepIsReportedAndCutOff) {
    // The brackets match and the innermost list is empty, so this is valid JSON, and the error can
    // come from the depth limit alone.
    std::string text;
    for (int i = 0; i < 50000; ++i)
        text += "{\"name\": \"n\", \"children\": [";
    for (int i = 0; i < 50000; ++i)
        text += "]}";
    LogCapture log;
    engine::Node* built = LayoutLoader::loadFromText(text, "layouts/deep.json", root);
    ASSERT_NE(built, nullptr);
    int depth = 0;
    // This counts steps from parent to first child, not nodes: 100 nested nodes make 99 steps.
    for (engine::Node* n = built; n->childCount() > 0; n = n->child(0))
        ++depth;
    EXPECT_EQ(depth, 99);
    auto errors = log.texts(LogLevel::Error);
    // One message stands for all the levels dropped, not one for each.
    ASSERT_EQ(errors.size(), 1u);
    // A failure prints the first 200 characters at most, to keep the output readable.
    EXPECT_NE(errors[0].find("nodes nest deeper than 100 levels"), std::string::npos)
        << errors[0].substr(0, 200);
}

TEST_F(LayoutFixture, WrongValuesAreReportedWithTheirPathAndKeepDefaults) {
    LogCapture log;
    // Each child has a different kind of mistake: a wrong type, an unknown alignment, a bad
    // colour, a misspelt component, and an entry that is no node.
    Node* node = LayoutLoader::loadFromText(R"({"name": "shop", "children": [
            {"name": "a", "rect": {"size": "big", "pos": [1, 2]}},
            {"name": "b", "components": {"text": {"size": "huge", "align": "top"},
                                         "image": {"color": "#nothex"}, "buton": {}}},
            3
        ]})",
                                            "layouts/shop.json", root);
    ASSERT_NE(node, nullptr);
    // The order is checked too, and it is the loader's, not the JSON's: the unknown component
    // comes first, then the image's error, then the text's, although "text" is written before
    // "image".
    EXPECT_EQ(
        log.texts(LogLevel::Error),
        (std::vector<std::string>{
            "layout layouts/shop.json at (root).children[0].rect.size: expected [x, y]",
            "layout layouts/shop.json at (root).children[1].components: unknown key \"buton\"",
            "layout layouts/shop.json at (root).children[1].components.image.color: expected a "
            "colour (\"#RRGGBB\", \"#RRGGBBAA\", a name or [r, g, b, a])",
            "layout layouts/shop.json at (root).children[1].components.text.size: expected a "
            "number",
            "layout layouts/shop.json at (root).children[1].components.text.align: unknown "
            "alignment \"top\"",
            "layout layouts/shop.json at (root).children[2]: a node must be an object",
        }));
    Node* a = root.find("shop/a");
    EXPECT_EQ(a->getComponent<RectTransform>()->sizeDelta, glm::vec2(100, 100));
    // A bad "size" does not spoil the rest of its rect; the position next to it is still applied.
    EXPECT_EQ(a->getComponent<RectTransform>()->anchoredPosition(), glm::vec2(1, 2));
    EXPECT_EQ(root.find("shop/b")->getComponent<Text>()->fontSize, 40.0f);
    // The entry 3 builds no node, so two of the three children remain.
    EXPECT_EQ(node->childCount(), 2);
}

TEST_F(LayoutFolder, IncludesCopyATemplateAndLetTheIncluderOverrideIt) {
    // The template sets a name, a rect, three components and a child, so that the includer below
    // can override some and inherit the rest.
    write("layouts/coin_button.json", R"({
        "name": "coin button", "rect": {"size": [300, 120], "pos": [0, 0]},
        "components": {"button": {}, "image": {"icon": "coin"},
                       "text": {"text": "100", "size": 48}},
        "children": [{"name": "price"}]
    })");
    write("layouts/shop.json", R"({
        "name": "shop",
        "children": [
            {"include": "layouts/coin_button.json"},
            {"include": "layouts/coin_button.json", "name": "big pack",
             "rect": {"pos": [0, -300]}, "components": {"text": {"text": "5000"}},
             "children": [{"name": "ribbon"}]}
        ]
    })");
    LogCapture log;
    Node* shop = LayoutLoader::load("layouts/shop.json", root);
    EXPECT_TRUE(log.lines().empty());
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->childCount(), 2);

    // An include with no keys beside it gives a plain copy, down to the template's name.
    Node* plain = shop->child(0);
    EXPECT_EQ(plain->name(), "coin button");
    EXPECT_EQ(plain->getComponent<Text>()->text, "100");
    EXPECT_NE(plain->findChild("price"), nullptr);

    Node* big = shop->child(1);
    EXPECT_EQ(big->name(), "big pack");
    auto* rt = big->getComponent<RectTransform>();
    // Objects are merged key by key: the includer's rect has just a "pos", which replaces the
    // template's, while the size survives.
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(0, -300));
    EXPECT_EQ(rt->sizeDelta, glm::vec2(300, 120));  // kept from the template
    EXPECT_EQ(big->getComponent<Text>()->text, "5000");
    // The text component is merged the same way: new words, old font size.
    EXPECT_EQ(big->getComponent<Text>()->fontSize, 48.0f);
    EXPECT_NE(big->getComponent<Button>(), nullptr);
    // Children are added, not replaced: the template's come first, then the includer's.
    ASSERT_EQ(big->childCount(), 2);
    EXPECT_EQ(big->child(0)->name(), "price");
    EXPECT_EQ(big->child(1)->name(), "ribbon");
}

TEST_F(LayoutFolder, BrokenIncludesAreReportedAndSkipped) {
    // loop_a includes loop_b, which includes loop_a again; without a check the loader would never
    // finish.
    write("layouts/loop_a.json",
          R"({"name": "a", "children": [{"include": "layouts/loop_b.json"}]})");
    write("layouts/loop_b.json",
          R"({"name": "b", "children": [{"include": "layouts/loop_a.json"}]})");
    write("layouts/bad.json", "{ nope");
    write("layouts/screen.json", R"({"name": "screen", "children": [
        {"include": "layouts/missing.json"},
        {"include": "layouts/bad.json"},
        {"include": "layouts/loop_a.json"},
        {"name": "ok"}
    ]})");
    LogCapture log;
    Node* screen = LayoutLoader::load("layouts/screen.json", root);
    ASSERT_NE(screen, nullptr);
    auto errors = log.texts(LogLevel::Error);
    // Three of the four children fail, each with one error, and the load as a whole still returns
    // a node.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0],
              "layout layouts/screen.json at (root).children[0].include: cannot read "
              "layouts/missing.json");
    // Just the start is compared, because the JSON parser's own words follow it.
    EXPECT_EQ(errors[1].rfind("layout layouts/screen.json at (root).children[1].include: "
                              "layouts/bad.json is not valid JSON: ",
                              0),
              0u)
        << errors[1];
    // The message lists the chain of files that led here. The path after "at" belongs to the last
    // file in the chain, which is why it says children[0] although the screen includes loop_a as
    // its third child.
    EXPECT_EQ(errors[2],
              "layout layouts/screen.json > layouts/loop_a.json > layouts/loop_b.json at "
              "(root).children[0].include: include loops back to layouts/loop_a.json");
    // What could be built is there.
    EXPECT_NE(screen->find("a/b"), nullptr);
    EXPECT_NE(screen->find("ok"), nullptr);

    // A name longer than the system lets a file have is missing too (the
    // look-up threw and ended the game; found by fuzzing).
    const std::string longName = "layouts/" + std::string(300, 'F') + ".json";
    log.clear();
    // The raw string is closed and reopened around longName, so the loader sees an ordinary
    // include of that path.
    Node* other = LayoutLoader::loadFromText(
        R"({"name": "s", "children": [{"include": ")" + longName + R"("}, {"name": "ok"}]})",
        "layouts/long.json", root);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->find("ok"), nullptr);
    EXPECT_EQ(
        log.texts(LogLevel::Error),
        std::vector<std::string>{
            "layout layouts/long.json at (root).children[0].include: cannot read " + longName});
    // The look-up itself has to answer false for such a name, without throwing.
    EXPECT_FALSE(Resources::exists(longName));
}

TEST_F(LayoutFixture, TheSamplePanelLoadsCleanlyAndDraws) {
    // Images whose icon is missing from the table are left out of the draw list, so the names the
    // panel uses have to be set before the commands are counted.
    IconTable::set({{"coin", 0}, {"clock", 1}, {"close", 2}});
    LogCapture log;
    Node* panel = LayoutLoader::load("layouts/sample_panel.json", root);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_NE(panel->find("content/ok/label"), nullptr);
    auto list = buildDrawList(root);
    // This counts commands, not nodes: a node gives one for each panel, picture and text. Adding
    // or hiding such a component in the sample changes the number.
    EXPECT_EQ(list.commands.size(), 10u);
    // The table is shared by the process, so the cells set here are dropped again for later tests.
    IconTable::reset();
}
