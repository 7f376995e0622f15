#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "board/solve/GreedyPlayer.h"

namespace game {

// A person playing: before each tap it spends a find time on the board as it
// stands, a reaction time plus a serial search over the cubes that show, a
// choice among the distinct pictures in sight and the reach of a finger to a
// picture of the size the framing gives it; then it taps what the greedy
// player would (more of its fullest tray picture, else the first cube in
// sight), except that now and then, more often the more pictures are
// in sight, it misjudges and taps a cube that does not help.
//
// The constants come from reaction-time and visual-search studies (the
// README's level notes list them with their sources). Each seed draws its
// own player: one pace for the whole person (a slow reader is slow at every
// step), a little jitter on each constant, and its own care.
class HumanPlayer : public SolvePlayer {
public:
    struct Traits {
        // Seconds from looking to starting a response.
        float reaction = 0.4f;
        // Seconds per cube looked at in a serial search for the next picture.
        float perItem = 0.03f;
        // Seconds per bit of choice among the distinct pictures in sight.
        float perChoiceBit = 0.15f;
        // Seconds per bit of the reach to the picture (distance over size).
        float perReachBit = 0.12f;
        // Chance of a misjudged tap per distinct picture in sight.
        float slipPerPicture = 0.005f;
    };

    // The ranges a player is drawn from: the pace picks a point between the
    // quickest (first) and the slowest (second) of each constant.
    static constexpr float ReactionRange[2] = {0.30f, 0.55f};
    static constexpr float PerItemRange[2] = {0.020f, 0.040f};
    static constexpr float PerChoiceBitRange[2] = {0.10f, 0.20f};
    static constexpr float PerReachBitRange[2] = {0.10f, 0.15f};
    static constexpr float SlipPerPictureRange[2] = {0.0001f, 0.0006f};
    // How far each constant may stray from the player's pace, as a share of its range.
    static constexpr float Jitter = 0.15f;
    // The reach of a tap on a 540-pixel-wide screen: about half its width.
    static constexpr float ReachPixels = 250.0f;
    // A misjudged tap is never more likely than this.
    static constexpr float MostSlip = 0.02f;

    static Traits draw(std::uint64_t seed);

    explicit HumanPlayer(std::uint64_t seed);
    CubeDesp* choose(BoardSight& sight, const TrayPlan& tray) override;
    // It looks again at once; its time goes into finding each cube.
    float secondsAfterTap(float) override { return 0; }
    // The find time of the cube just chosen, on the board as it stands.
    float secondsToFind(BoardSight& sight, const TrayPlan& tray, float picturePixels) override;

    const Traits& traits() const { return person; }
    // The find time for this many cubes in sight, of which `fitting` are of
    // the picture looked for, and this many distinct pictures, at this
    // picture size in pixels.
    float findSeconds(int visibleCubes, int fitting, int distinctPictures,
                      float picturePixels) const;
    float slipChance(int distinctPictures) const;

private:
    Traits person;
    std::mt19937_64 generator;
    // Where a careful tap goes: the greedy player's choice.
    GreedyPlayer plan;
    // The picture the last choice looked for.
    int lookedFor = -1;
};

}  // namespace game
