#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "art/Silhouette.h"
#include "engine/render/Png.h"

namespace {

// The fixture: a T, a speck apart from it and a faint shadow, on 12 x 12 pixels.
engine::Bitmap fixture() {
    auto image = engine::loadPng(std::filesystem::path(TRICUBE_SOURCE_DIR) /
                                 "tests/art/fixtures/silhouette.png");
    EXPECT_TRUE(image);
    return image ? *image : engine::Bitmap();
}

std::vector<std::string> rows(const art::Mask& mask) {
    std::vector<std::string> out;
    for (int y = 0; y < mask.rows; ++y) {
        std::string row;
        for (int x = 0; x < mask.columns; ++x)
            row += mask.at(x, y) ? '#' : '.';
        out.push_back(row);
    }
    return out;
}

int lineCount(const std::string& text) {
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

}  // namespace

// The outline keeps the opaque pixels only, on a grid of whole cells; the
// speck apart from the T goes, the faint shadow never counted.
TEST(Silhouette, OutlineOfAPictureDropsSpecksAndFaintPixels) {
    engine::Bitmap image = fixture();
    art::Region whole{0, 0, image.width(), image.height()};
    art::Mask raw = art::outline(image, whole, 4);
    EXPECT_EQ(rows(raw), (std::vector<std::string>{"####", ".##.", ".##.", "...#"}));
    art::Mask clean = art::withoutSpecks(raw, 3);
    EXPECT_EQ(rows(clean), (std::vector<std::string>{"####", ".##.", ".##.", "...."}));
}

// Extruded three deep the T is whole triples; two deep, the back layer gives
// up its last cube (the top row's right end) so the count is one of triples.
TEST(Silhouette, ExtrusionGivesWholeTriplesWithTheTopUp) {
    engine::Bitmap image = fixture();
    art::Mask mask = art::withoutSpecks(art::outline(image, {0, 0, 12, 12}, 4), 3);

    std::string deep = art::extrude(mask, 3);
    EXPECT_EQ(lineCount(deep), 24);
    std::string shallow = art::extrude(mask, 2);
    EXPECT_EQ(lineCount(shallow), 15);
    EXPECT_EQ(shallow.find("3,3,1\n"), std::string::npos);
    EXPECT_NE(shallow.find("3,3,0\n"), std::string::npos);
    // The bar is at the top: y grows upward from the bottom row.
    EXPECT_NE(deep.find("0,3,2\n"), std::string::npos);
    EXPECT_EQ(deep.find("0,0,0\n"), std::string::npos);
}
