#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// The soak's own account of a player file across every process that used it,
// folded from the lines each process wrote down (SoakRecord): the coin count
// and what was granted and spent, the highest level stored, the wall clock,
// the purchases charged and granted, the chests opened, and the figures of
// the run. A fact that breaks the economy's rules becomes a fault.
class SoakLedger {
public:
    static constexpr int StartingCoins = 100;

    int coins = StartingCoins;
    long long granted = 0, spent = 0;
    int level = 1;
    // Local civil seconds of the wall clock when the last process stopped.
    std::int64_t clockSeconds = 0;
    std::set<std::string> charged, grantedPurchases, chests;
    long long levels = 0, steps = 0;
    int processes = 0, kills = 0;
    long peakRssKb = 0, endRssKb = 0;
    // The most a process's resident set grew after its warm-up (its second
    // sample, SoakProcess.cpp).
    long growthKb = 0;
    std::vector<std::string> faults;

    // Takes in one process's lines, in order.
    void fold(const std::vector<std::string>& lines);
    // At the end of the run: every purchase charged was granted.
    void finish();

private:
    void fault(const std::string& text);
};
