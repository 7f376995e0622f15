#include "board/solve/HumanPlayer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "board/CubeDesp.h"
#include "board/solve/BoardSight.h"
#include "board/solve/TrayPlan.h"

namespace game {

namespace {

float within(const float (&range)[2], float at) {
    return range[0] + (range[1] - range[0]) * std::clamp(at, 0.0f, 1.0f);
}

int distinctPictures(const std::vector<CubeDesp*>& cubes) {
    std::set<int> types;
    for (const CubeDesp* cube : cubes)
        types.insert(cube->cubeType);
    return static_cast<int>(types.size());
}

}  // namespace

HumanPlayer::Traits HumanPlayer::draw(std::uint64_t seed) {
    // Its own stream, apart from the board's deals and shuffles of the same seed.
    std::mt19937_64 draws(seed * 0x9E3779B97F4A7C15ull + 0x5851F42D4C957F2Dull);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_real_distribution<float> stray(-Jitter, Jitter);
    float pace = unit(draws);
    Traits t;
    t.reaction = within(ReactionRange, pace + stray(draws));
    t.perItem = within(PerItemRange, pace + stray(draws));
    t.perChoiceBit = within(PerChoiceBitRange, pace + stray(draws));
    t.perReachBit = within(PerReachBitRange, pace + stray(draws));
    t.slipPerPicture = within(SlipPerPictureRange, unit(draws));
    return t;
}

HumanPlayer::HumanPlayer(std::uint64_t seed) : person(draw(seed)), generator(seed) {}

float HumanPlayer::findSeconds(int visibleCubes, int fitting, int distinctPictures,
                               float picturePixels) const {
    // A search that stops at the first fit, among cubes looked at in no
    // particular order, looks at (n + 1) / (fits + 1) of them on average.
    float search = person.perItem * static_cast<float>(visibleCubes + 1) /
                   static_cast<float>(std::max(fitting, 0) + 1);
    float choice = person.perChoiceBit * std::log2(static_cast<float>(distinctPictures) + 1.0f);
    float size = std::max(picturePixels, 1.0f);
    float reach = person.perReachBit * std::log2(ReachPixels / size + 1.0f);
    return person.reaction + search + choice + reach;
}

float HumanPlayer::slipChance(int distinctPictures) const {
    return std::min(MostSlip, person.slipPerPicture * static_cast<float>(distinctPictures));
}

float HumanPlayer::secondsToFind(BoardSight& sight, const TrayPlan&, float picturePixels) {
    // The player looked for the picture it meant to tap: any cube of it in sight fits.
    std::vector<CubeDesp*> showing = sight.allVisible();
    int fitting = 0;
    for (const CubeDesp* cube : showing)
        fitting += cube->cubeType == lookedFor;
    return findSeconds(static_cast<int>(showing.size()), fitting, distinctPictures(showing),
                       picturePixels);
}

CubeDesp* HumanPlayer::choose(BoardSight& sight, const TrayPlan& tray) {
    std::vector<CubeDesp*> showing = sight.allVisible();
    CubeDesp* planned = plan.choose(sight, tray);
    if (!planned) return nullptr;
    lookedFor = planned->cubeType;
    std::bernoulli_distribution slips(slipChance(distinctPictures(showing)));
    if (!slips(generator)) return planned;

    // A misjudged tap: a cube in sight of a picture the tray holds none of,
    // other than the one planned.
    std::vector<CubeDesp*> unhelpful;
    for (CubeDesp* cube : showing)
        if (cube->cubeType != planned->cubeType && tray.count(cube->cubeType) == 0)
            unhelpful.push_back(cube);
    if (unhelpful.empty()) return planned;
    return unhelpful[std::uniform_int_distribution<std::size_t>(0,
                                                                unhelpful.size() - 1)(generator)];
}

}  // namespace game
