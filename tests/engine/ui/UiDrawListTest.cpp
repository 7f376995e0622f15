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
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedPanel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

struct DrawListFixture : ::testing::Test {
    Node root{"canvas"};

    DrawListFixture() {
        root.addComponent<Canvas>(glm::vec2(1080, 1920));
        IconTable::set({{"coin", 7}, {"heart", 2}});
    }
    ~DrawListFixture() override { IconTable::reset(); }

    Node* box(Node* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
        Node* node = parent->createChild(name);
        auto* rt = node->addComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->setAnchoredPosition(pos);
        return node;
    }

    std::vector<std::string> names(const UiDrawList& list) {
        std::vector<std::string> out;
        for (auto& cmd : list.commands)
            out.push_back(cmd.node->name());
        return out;
    }
};

void expectPoint(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

TEST_F(DrawListFixture, DrawsActiveNodesInTreeOrder) {
    Node* back = box(&root, "back", {0, 0}, {1080, 1920});
    back->addComponent<Image>()->texture = "textures/back.png";
    Node* window = box(&root, "window", {0, 0}, {800, 600});
    window->addComponent<RoundedPanel>();
    box(window, "title", {0, 200}, {600, 100})->addComponent<Text>()->text = "Pause";
    Node* hidden = box(window, "hidden", {0, 0}, {10, 10});
    hidden->addComponent<Image>();
    hidden->setActive(false);
    box(&root, "toast", {0, -700}, {300, 80})->addComponent<Image>();

    // A node with a panel, a picture and a text draws them in that order.
    Node* badge = box(&root, "badge", {0, 0}, {100, 100});
    badge->addComponent<Text>()->text = "3";
    badge->addComponent<Image>();
    badge->addComponent<RoundedPanel>();

    auto list = buildDrawList(root);
    EXPECT_EQ(list.canvasSize, glm::vec2(1080, 1920));
    EXPECT_EQ(names(list), (std::vector<std::string>{"back", "window", "title", "toast", "badge",
                                                     "badge", "badge"}));
    EXPECT_EQ(list.commands[0].image.texture, "textures/back.png");
    EXPECT_EQ(list.commands[1].kind, UiDrawKind::Panel);
    EXPECT_EQ(list.commands[2].text.runs[0].text, "Pause");
    EXPECT_EQ(list.commands[4].kind, UiDrawKind::Panel);
    EXPECT_EQ(list.commands[5].kind, UiDrawKind::Image);
    EXPECT_EQ(list.commands[6].kind, UiDrawKind::Text);

    root.setActive(false);
    EXPECT_TRUE(buildDrawList(root).commands.empty());
}

TEST_F(DrawListFixture, CornersCarryTurnsScalesAndThePressFeedback) {
    Node* star = box(&root, "star", {100, 0}, {200, 100});
    star->addComponent<Image>();
    star->setLocalEulerAngles({0, 0, 90});
    star->setLocalScale(glm::vec3(2, 1, 1));
    auto cmd = buildDrawList(root).commands.at(0);
    // Bottom-left (-100, -50) scaled to (-200, -50), turned a quarter: (50, -200).
    expectPoint(cmd.corners[0], {150, -200});
    expectPoint(cmd.corners[2], {50, 200});
    EXPECT_EQ(cmd.localSize, glm::vec2(200, 100));

    star->setLocalEulerAngles({0, 0, 0});
    star->setLocalScale(1.0f);
    auto* button = star->addComponent<Button>();
    button->pressScale = 0.5f;
    button->setPressed(true);
    Node* label = box(star, "label", {0, 0}, {100, 50});
    label->addComponent<Text>()->text = "Go";
    auto list = buildDrawList(root);
    // The held button and what is on it shrink around its pivot.
    expectPoint(list.commands[0].corners[0], {50, -25});
    expectPoint(list.commands[0].corners[2], {150, 25});
    expectPoint(list.commands[1].corners[0], {75, -12.5f});
}

TEST_F(DrawListFixture, GroupsFadeEverythingBelowThem) {
    Node* window = box(&root, "window", {0, 0}, {800, 600});
    auto* group = window->addComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Node* icon = box(window, "icon", {0, 0}, {100, 100});
    icon->addComponent<Image>()->color = {1, 0, 0, 0.8f};
    Node* label = box(window, "label", {0, 0}, {100, 100});
    auto* text = label->addComponent<Text>();
    text->text = "a<color=#00FF0080>b</color>";
    text->color.a = 0.5f;
    text->outline = true;

    auto list = buildDrawList(root);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_FLOAT_EQ(list.commands[0].color.a, 0.4f);
    // The label's own fade reaches the tagged run as well.
    EXPECT_FLOAT_EQ(list.commands[1].color.a, 0.25f);
    EXPECT_FLOAT_EQ(list.commands[1].text.runs[0].color.a, 0.25f);
    EXPECT_NEAR(list.commands[1].text.runs[1].color.a, 0.125f, 1e-3f);
    EXPECT_FLOAT_EQ(list.commands[1].text.outlineColor.a, 0.25f);

    // Invisible things are left out: a faded-out group, an empty fill, an empty text.
    group->alpha = 0.0f;
    EXPECT_TRUE(buildDrawList(root).commands.empty());
    group->alpha = 1.0f;
    auto* image = icon->getComponent<Image>();
    image->fillMethod = FillMethod::Radial360;
    image->setFillAmount(0.0f);
    text->text = "<color=red></color>";
    EXPECT_TRUE(buildDrawList(root).commands.empty());
}

TEST_F(DrawListFixture, ScrollViewsClipTheirContent) {
    Node* view = box(&root, "list", {0, 0}, {600, 600});
    view->addComponent<Image>();
    view->addComponent<ScrollView>();
    Node* content = box(view, "content", {0, 0}, {600, 2000});
    box(content, "visible row", {0, 0}, {600, 100})->addComponent<Image>();
    box(content, "far row", {0, -900}, {600, 100})->addComponent<Image>();
    box(&root, "after", {0, 800}, {100, 100})->addComponent<Image>();

    auto list = buildDrawList(root);
    EXPECT_EQ(names(list), (std::vector<std::string>{"list", "visible row", "after"}));
    EXPECT_FALSE(list.commands[0].clip);
    ASSERT_TRUE(list.commands[1].clip);
    EXPECT_EQ(*list.commands[1].clip, (UiRect{{-300, -300}, {300, 300}}));
    EXPECT_FALSE(list.commands[2].clip);
}

TEST_F(DrawListFixture, ImagesResolveIconsFillsAndAspect) {
    Node* coin = box(&root, "coin", {0, 0}, {200, 100});
    auto* image = coin->addComponent<Image>();
    image->icon = "coin";
    image->preserveAspect = true;
    image->fillMethod = FillMethod::Vertical;
    image->fillOrigin = 1;
    image->setFillAmount(1.5f);
    box(&root, "sheet cell", {0, 0}, {50, 50})->addComponent<Image>()->atlas =
        "textures/sheet_3.png";
    root.find("sheet cell")->getComponent<Image>()->cell = 15;

    auto list = buildDrawList(root);
    ASSERT_EQ(list.commands.size(), 2u);
    const auto& cmd = list.commands[0];
    EXPECT_EQ(cmd.image.atlas, "textures/icons.png");
    EXPECT_EQ(cmd.image.cell, 7);
    EXPECT_EQ(cmd.image.fillMethod, FillMethod::Vertical);
    EXPECT_EQ(cmd.image.fillAmount, 1.0f);
    EXPECT_EQ(cmd.image.fillOrigin, 1);
    // A square icon in a wide rect keeps its shape, centred.
    expectPoint(cmd.corners[0], {-50, -50});
    expectPoint(cmd.corners[2], {50, 50});
    EXPECT_EQ(list.commands[1].image.atlas, "textures/sheet_3.png");
    EXPECT_EQ(list.commands[1].image.cell, 15);

    // An unknown icon is reported once and not drawn.
    LogCapture log;
    image->icon = "crown";
    EXPECT_EQ(buildDrawList(root).commands.size(), 1u);
    buildDrawList(root);
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{"unknown icon: crown"});
}

TEST_F(DrawListFixture, BestFitShrinksTextsThatDoNotFit) {
    Node* label = box(&root, "label", {0, 0}, {200, 100});
    auto* text = label->addComponent<Text>();
    text->text = "Remove Ads";
    text->fontSize = 50.0f;
    text->bestFit = true;
    text->minFontSize = 10.0f;
    float measuredWidth = 400.0f;
    UiDrawOptions options;
    options.measureText = [&](const std::vector<TextRun>&, const std::string&) {
        return glm::vec2(measuredWidth, 50.0f);
    };
    EXPECT_FLOAT_EQ(buildDrawList(root, options).commands[0].text.fontScale, 0.5f);
    measuredWidth = 150.0f;
    EXPECT_FLOAT_EQ(buildDrawList(root, options).commands[0].text.fontScale, 1.0f);
    // Never below the smallest size allowed.
    measuredWidth = 4000.0f;
    EXPECT_FLOAT_EQ(buildDrawList(root, options).commands[0].text.fontScale, 0.2f);
}

// Larger text grows a label by the scale where there is room, as far as its
// box allows where there is less, and never below its size without it.
TEST_F(DrawListFixture, LargerTextGrowsOnlyAsFarAsTheBoxAllows) {
    Node* label = box(&root, "label", {0, 0}, {200, 100});
    auto* text = label->addComponent<Text>();
    text->text = "Play";
    text->fontSize = 50.0f;
    float measuredWidth = 100.0f;
    UiDrawOptions options;
    options.textScale = 1.25f;
    options.measureText = [&](const std::vector<TextRun>&, const std::string&) {
        return glm::vec2(measuredWidth, 50.0f);
    };
    EXPECT_FLOAT_EQ(buildDrawList(root, options).commands[0].text.fontScale, 1.25f);
    // 170 wide grows to 200 less the air kept round it.
    measuredWidth = 170.0f;
    EXPECT_NEAR(buildDrawList(root, options).commands[0].text.fontScale, 200 * 0.9f / 170, 1e-4f);
    measuredWidth = 260.0f;
    EXPECT_FLOAT_EQ(buildDrawList(root, options).commands[0].text.fontScale, 1.0f);
    // A best-fit text keeps at least its shrink.
    text->bestFit = true;
    text->minFontSize = 10.0f;
    measuredWidth = 400.0f;
    EXPECT_FLOAT_EQ(buildDrawList(root, options).commands[0].text.fontScale, 0.5f);
}

TEST_F(DrawListFixture, SlidersMoveTheirFillsAnchors) {
    Node* bar = box(&root, "combo", {0, 0}, {400, 40});
    auto* fill = box(bar, "fill", {0, 0}, {0, 0})->getComponent<RectTransform>();
    auto* slider = bar->addComponent<Slider>();
    slider->setValue(0.25f);
    EXPECT_EQ(fill->anchorMin, glm::vec2(0, 0));
    EXPECT_EQ(fill->anchorMax, glm::vec2(0.25f, 1));
    EXPECT_EQ(fill->rect(), (UiRect{{-200, -20}, {-100, 20}}));
    slider->setValue(7.0f);
    EXPECT_EQ(slider->value(), 1.0f);
    slider->direction = Slider::Direction::TopToBottom;
    slider->setValue(0.5f);
    EXPECT_EQ(fill->anchorMin, glm::vec2(0, 0.5f));
    EXPECT_EQ(fill->anchorMax, glm::vec2(1, 1));
}

TEST(IconTable, ReadsTheIconNamesLazilyFromTheResources) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("tricube_icon_table_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "textures");
    std::ofstream(folder / "textures" / "icons.json")
        << R"({"coin": 3, "heart": 9, "columns": "x"})";
    Resources::setRoot(folder);
    IconTable::reset();
    EXPECT_EQ(IconTable::cellOf("heart"), 9);
    EXPECT_EQ(IconTable::cellOf("coin"), 3);
    {
        LogCapture log;
        EXPECT_FALSE(IconTable::cellOf("columns"));
        EXPECT_TRUE(log.contains(LogLevel::Error, "unknown icon: columns"));
    }
    Resources::setRoot({});
    IconTable::reset();
    std::filesystem::remove_all(folder);
}
