#pragma once

#include <optional>

namespace game {

// What winning a level grants, stored in one commit the moment the level is
// won, before the fireworks: the next level, the level's stars with those the
// time left will give (a star chest they fill keeps only its own 1000s), and
// from level 6 on 50 coins in the piggy bank. The victory and home screens
// then only show what is stored, counting up from what stood before the win,
// which is kept here.
class LevelWin {
public:
    static constexpr int PiggyGain = 50;

    // What stood before the last win and what it gave.
    struct Shown {
        int starsBefore = 0;
        // Every star of the win so far, the later ones included.
        int stars = 0;
        int piggyBefore = 0;
        bool piggyFilled = false;
        // The stars have not yet flown into the star chest.
        bool starsToFly = false;
    };

    // Stores the win of the current level with its stars. False when it could
    // not be stored: nothing of it is kept and the player was told.
    static bool store(int stars);
    // Stars the level won gives after the win itself (a merge that ends after
    // the winning one, the victory video's multiplier), stored at once.
    static bool addStars(int stars);
    static const Shown& last();
    // The last win could not be stored: there is nothing to show.
    static bool failed();
    // For the star flight home of `count` stars: the stored count before them
    // when they are the last win's (once), else nothing.
    static std::optional<int> takeStarsBefore(int count);
    // Forgets the last win (a new run, a test).
    static void reset();
};

}  // namespace game
