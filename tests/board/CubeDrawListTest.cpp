#include <gtest/gtest.h>

#include "board/CubeDesp.h"
#include "board/CubeDrawList.h"
#include "engine/core/Node.h"

using game::CubeDesp;

TEST(CubeDrawList, ListsPlacedCubesWithSheetCellTintAndWorldMatrix) {
    engine::Node root("root");
    engine::Node* shape = root.createChild("shape");
    shape->setLocalPosition({0, 0, 7});
    auto place = [&](int cell) {
        engine::Node* node = shape->adopt(CubeDesp::makeCubeNode(nullptr, nullptr));
        auto* cube = node->getComponent<CubeDesp>();
        cube->SetData({1, 0, 0}, cell, 3, nullptr);
        node->setLocalPosition({1, 0, 0});
        return cube;
    };
    place(12);
    CubeDesp* selected = place(13);
    selected->material.color = {0, 1, 0, 1};
    place(14)->Destroy(&root);            // parked
    place(15)->node()->setActive(false);  // hidden

    std::vector<engine::CubeInstance> list;
    game::CubeDrawList::collect(root, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].sheet, 3);
    EXPECT_EQ(list[0].cell, 12);
    EXPECT_EQ(glm::vec3(list[0].model[3]), glm::vec3(1, 0, 7));
    EXPECT_EQ(list[0].tint.a, 0.0f);
    EXPECT_EQ(list[1].cell, 13);
    EXPECT_GT(list[1].tint.a, 0.0f);
    EXPECT_EQ(glm::vec3(list[1].tint), glm::vec3(0, 1, 0));
}
