#include <gtest/gtest.h>

#include "board/solve/HumanPlayer.h"

namespace {

using game::HumanPlayer;

bool within(float value, const float (&range)[2]) {
    return value >= range[0] && value <= range[1];
}

}  // namespace

// Each seed is a person of its own, every constant within its published
// range, and the seeds spread over those ranges.
TEST(HumanPlayer, EachSeedDrawsAPlayerWithinTheRanges) {
    float quickest = 10, slowest = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        HumanPlayer::Traits t = HumanPlayer::draw(seed);
        SCOPED_TRACE(seed);
        EXPECT_TRUE(within(t.reaction, HumanPlayer::ReactionRange));
        EXPECT_TRUE(within(t.perItem, HumanPlayer::PerItemRange));
        EXPECT_TRUE(within(t.perChoiceBit, HumanPlayer::PerChoiceBitRange));
        EXPECT_TRUE(within(t.perReachBit, HumanPlayer::PerReachBitRange));
        EXPECT_TRUE(within(t.slipPerPicture, HumanPlayer::SlipPerPictureRange));
        quickest = std::min(quickest, t.reaction);
        slowest = std::max(slowest, t.reaction);
    }
    const float* range = HumanPlayer::ReactionRange;
    EXPECT_LT(quickest, range[0] + 0.3f * (range[1] - range[0]));
    EXPECT_GT(slowest, range[1] - 0.3f * (range[1] - range[0]));
}

// The find time grows with the cubes in sight, with the distinct pictures
// and as the pictures get smaller, and falls with more cubes that fit; the
// chance of a misjudged tap grows with the pictures, up to its cap.
TEST(HumanPlayer, FindTimeAndMisjudgementGrowWithWhatIsOnScreen) {
    HumanPlayer person(7);
    struct Case {
        const char* what;
        int visible, fitting, distinct;
        float pixels;
    };
    const Case base{"base", 30, 1, 8, 60};
    const float at = person.findSeconds(base.visible, base.fitting, base.distinct, base.pixels);
    EXPECT_GT(at, person.traits().reaction);
    for (const Case& c :
         {Case{"more cubes in sight", 90, 1, 8, 60}, Case{"more distinct pictures", 30, 1, 24, 60},
          Case{"smaller pictures", 30, 1, 8, 20}}) {
        SCOPED_TRACE(c.what);
        EXPECT_GT(person.findSeconds(c.visible, c.fitting, c.distinct, c.pixels), at);
    }
    EXPECT_LT(person.findSeconds(30, 3, 8, 60), at);

    EXPECT_LT(person.slipChance(4), person.slipChance(20));
    EXPECT_EQ(person.slipChance(100000), HumanPlayer::MostSlip);
    EXPECT_EQ(person.slipChance(0), 0.0f);
}
