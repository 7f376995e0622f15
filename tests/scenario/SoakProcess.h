#pragma once

#include <string>

class SoakLedger;

// One process of the soak: how long it plays and how it ends.
struct SoakPlan {
    unsigned long long seed = 1;
    // Its number in the run; with the seed, it seeds the process's moves.
    int index = 0;
    // Levels it starts before it quits as a player closing the game would.
    int levelBudget = 0;
    // The step at which it is killed (SIGKILL); negative: it is not.
    long long killAtStep = -1;
    // The kill waits for the next write to a preference file after that step.
    bool killAtWrite = false;
    // The last process: it answers what the store left open and checks that
    // nothing is left unfinished.
    bool closing = false;
};

// Runs one process of the soak in a forked child against the player file in
// `folder`: starts the game on it, checks that what the ledger holds is what
// the file holds, then plays, checking every invariant after every step, and
// writes every fact down to `recordPath` (SoakRecord). Gives the child's exit
// code: 0 when it ended as planned, 1 at the first broken invariant (written
// down as a "fault" line with the seed, process and step to replay).
int runSoakProcess(const SoakPlan& plan, const SoakLedger& ledger, const std::string& folder,
                   const std::string& recordPath);
