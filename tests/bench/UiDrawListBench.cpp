/*
 * Times two operations on a shop-like UI tree: building its draw list and finding what lies under
 * a point. Each benchmark builds the tree once, before its timed loop, and changes nothing in it
 * between iterations, so only the operation itself is counted. The row count comes from the
 * benchmark's argument, which shows how the cost grows with the list.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedPanel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiInput.h"

namespace {

// A shop-like screen: a scrolling list of rows, each a panel with a picture,
// a rich-text price and a buy button with its label.
void buildShop(engine::Node& root, int rows) {
    using namespace engine;
    root.addComponent<Canvas>(glm::vec2(1080, 1920));
    Node* list = root.createChild("list");
    list->addComponent<RectTransform>()->sizeDelta = {1000, 1600};
    list->addComponent<ScrollView>();
    Node* content = list->createChild("content");
    auto* crt = content->addComponent<RectTransform>();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    // Rows are 200 apart, so 20 rows need 4000 and 200 rows need 40000. The list is 1600 high,
    // room for about eight.
    crt->sizeDelta = {0, rows * 200.0f};
    for (int i = 0; i < rows; ++i) {
        Node* row = content->createChild("row");
        auto* rt = row->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->sizeDelta = {960, 180};
        // Positions run -100, -300, -500 and so on; with rows 180 high that leaves gaps of 20.
        rt->setAnchoredPosition({0, -100.0f - 200.0f * i});
        row->addComponent<RoundedPanel>();
        Node* picture = row->createChild("picture");
        picture->addComponent<RectTransform>()->setAnchoredPosition({-350, 0});
        picture->addComponent<Image>()->texture = "textures/coins.png";
        Node* price = row->createChild("price");
        price->addComponent<RectTransform>()->sizeDelta = {300, 80};
        price->addComponent<Text>()->text = "<color=#FFD000>500</color> coins";
        Node* buy = row->createChild("buy");
        buy->addComponent<RectTransform>()->setAnchoredPosition({350, 0});
        buy->addComponent<Image>();
        buy->addComponent<Button>();
        buy->createChild("label")->addComponent<Text>()->text = "Buy";
    }
}

void BM_BuildDrawListShop(benchmark::State& state) {
    engine::Node root("canvas");
    buildShop(root, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::buildDrawList(root));
}
// Each row adds five nodes to the root, list and content, so the two sizes are 103 and 1003 nodes.
BENCHMARK(BM_BuildDrawListShop)->Arg(20)->Arg(200);

void BM_HitTestShop(benchmark::State& state) {
    engine::Node root("canvas");
    buildShop(root, static_cast<int>(state.range(0)));
    engine::UiInput input(root);
    for (auto _ : state)
        benchmark::DoNotOptimize(input.hitTest({350, 700}));
}
BENCHMARK(BM_HitTestShop)->Arg(20)->Arg(200);

}  // namespace
