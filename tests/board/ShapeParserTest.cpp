/*
 * Checks the two steps from a level's shape to its cells: a box id becomes shape text, and shape
 * text becomes cell positions and picture names. The box tests run the generated text through the
 * same parser as file text. In the tests of bad or untidy input, a LogCapture made before the
 * calls collects what they report.
 */
#include <gtest/gtest.h>

#include "board/ShapeParser.h"
#include "engine/core/Log.h"

using game::ShapeParser;

TEST(ShapeParser, BoxesAreCutToWholeTriplesAtTheFarEnd) {
    auto box = ShapeParser::parse(*ShapeParser::boxText("4_3_2", 7));
    EXPECT_EQ(box.positions.size(), 24u);
    EXPECT_TRUE(box.pictures.empty());

    // 2 x 2 x 2 makes 8 cells and 8 - 8 % 3 = 6 stay, so (1,1,0) and (1,1,1) go.
    auto small = ShapeParser::parse(*ShapeParser::boxText("2_2_2", 7));
    ASSERT_EQ(small.positions.size(), 6u);
    // x outermost, then y, then z: the last two cells of the box are left out.
    EXPECT_EQ(small.positions.front(), glm::vec3(0, 0, 0));
    EXPECT_EQ(small.positions[1], glm::vec3(0, 0, 1));
    EXPECT_EQ(small.positions.back(), glm::vec3(1, 0, 1));
    EXPECT_EQ(*ShapeParser::boxText("1_1_2", 7), "");
}

TEST(ShapeParser, BoxIdWithTooFewNumbersNamesTheLevel) {
    engine::LogCapture log;
    // A missing number and a part that is no number end alike: no text comes back, and the error
    // carries the second argument.
    EXPECT_FALSE(ShapeParser::boxText("4_3", 12));
    EXPECT_FALSE(ShapeParser::boxText("4_x_2", 13));
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              (std::vector<std::string>{"the size of this level is not right 12",
                                        "the size of this level is not right 13"}));
}

TEST(ShapeParser, FilesWithCarriageReturnsSpacesAndExtraColumns) {
    engine::LogCapture log;
    auto shape = ShapeParser::parse(
        "0,0,0,3_15\r\n"
        " 1 , -2 ,3 , 1_64 ,ignored,also\r\n"
        "\r\n"
        "\n"
        "2,0,0,\r\n"
        "4,5,6");
    // A line without a picture still gives a cell, so the index of a picture need not be that of
    // its cell.
    ASSERT_EQ(shape.positions.size(), 4u);
    EXPECT_EQ(shape.positions[1], glm::vec3(1, -2, 3));
    EXPECT_EQ(shape.positions[3], glm::vec3(4, 5, 6));
    // Only lines that name a picture give one.
    EXPECT_EQ(shape.pictures, (std::vector<std::string>{"3_15", "1_64"}));
    EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());
}

TEST(ShapeParser, BadLinesAreReportedAndSkipped) {
    engine::LogCapture log;
    auto shape = ShapeParser::parse("0,0,0,1_1\n1,2\nx,0,0,1_2\n1.5,0,0\n2,0,0,1_3\r\n");
    // A bad line loses its picture along with its cell, so 1_2 is gone too.
    ASSERT_EQ(shape.positions.size(), 2u);
    EXPECT_EQ(shape.positions[1], glm::vec3(2, 0, 0));
    EXPECT_EQ(shape.pictures, (std::vector<std::string>{"1_1", "1_3"}));
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "the shape line is not right: line 2: needs three coordinates x,y,z",
                  "the shape line is not right: line 3: \"x\" is not a whole number",
                  "the shape line is not right: line 4: \"1.5\" is not a whole number"}));
}
