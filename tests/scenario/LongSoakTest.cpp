#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/prefs/TempFolder.h"
#include "scenario/SoakLedger.h"
#include "scenario/SoakProcess.h"
#include "scenario/SoakRecord.h"

namespace {

// The run's size and seed: TRICUBE_SOAK_LEVELS and TRICUBE_SOAK_SEED
// (scripts/soak sets them); the normal suite plays a short run.
long long fromEnvironment(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoll(text) : fallback;
}

// How a process of the run plays and ends: a few dozen to a few hundred
// levels, most often cut short by a kill at a random step (half of the
// kills land on a write to a preference file).
SoakPlan planFor(unsigned long long seed, int index, long long levelsLeft) {
    std::mt19937_64 random(seed * 1000003 + index);
    SoakPlan plan;
    plan.seed = seed;
    plan.index = index;
    plan.levelBudget = static_cast<int>(std::min<long long>(levelsLeft, 10 + random() % 190));
    if (random() % 5 != 0) {
        plan.killAtStep = static_cast<long long>(random() % (plan.levelBudget * 40 + 1));
        plan.killAtWrite = random() % 2 == 0;
    }
    return plan;
}

// Keeps the failing process's moves and the file it started from in
// /tmp/tricube-soak-SEED, and says how to replay them.
void keepForReplay(const TempFolder& folder, const std::string& recordPath,
                   unsigned long long seed) {
    std::filesystem::path kept = "/tmp/tricube-soak-" + std::to_string(seed);
    std::filesystem::remove_all(kept);
    std::filesystem::copy(folder / "before", kept);
    std::error_code none;
    std::filesystem::copy_file(recordPath + ".sim", kept / "moves.sim", none);
    std::ifstream moves(recordPath + ".sim");
    std::string first;
    std::getline(moves, first);
    if (first.rfind("# ", 0) != 0) return;
    std::cout << "soak: the failing process is kept in " << kept.string() << "; replay with\n  "
              << first.substr(2) << "\n  (COPY: " << kept.string() << ", THIS: moves.sim)\n";
}

std::string megabytes(long kb) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", kb / 1024.0);
    return text;
}

}  // namespace

// Thousands of levels on one real player file, played at random (taps,
// turns, boosters, revives, pauses, quits, purchases, ads, clock jumps) by a
// chain of processes, most of them killed at a random moment. Every step
// checks the board, the coin ledger, lives, the level, purchases and chests;
// each restart checks that the file still holds what the ledger says.
TEST(LongSoak, KilledAtRandomTheGameLosesNothingAndGrantsNothingTwice) {
    const long long levels = fromEnvironment("TRICUBE_SOAK_LEVELS", 40);
    const auto seed = static_cast<unsigned long long>(fromEnvironment("TRICUBE_SOAK_SEED", 1));
    const auto started = std::chrono::steady_clock::now();
    TempFolder folder;
    SoakLedger ledger;
    ledger.clockSeconds = engine::DateTime::parse("2026-12-23 10:00:00")->seconds();
    bool closed = false;
    while (ledger.faults.empty() && !closed) {
        SoakPlan plan = planFor(seed, ledger.processes, levels - ledger.levels);
        plan.closing = ledger.levels >= levels;
        if (plan.closing) plan.killAtStep = -1;
        std::string recordPath = (folder / ("process-" + std::to_string(plan.index))).string();
        // The file as this process finds it, kept for a replay should it fail.
        std::filesystem::path before = folder / "before";
        std::filesystem::remove_all(before);
        std::filesystem::create_directory(before);
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.is_regular_file() &&
                entry.path().string().find("process-") == std::string::npos)
                std::filesystem::copy_file(entry.path(), before / entry.path().filename());
        std::fflush(nullptr);
        pid_t child = fork();
        if (child == 0)
            std::_Exit(runSoakProcess(plan, ledger, folder.path().string(), recordPath));
        int status = 0;
        waitpid(child, &status, 0);
        std::vector<std::string> lines = SoakRecord::lines(recordPath);
        size_t faultsBefore = ledger.faults.size();
        ledger.fold(lines);
        if (ledger.faults.size() > faultsBefore) keepForReplay(folder, recordPath, seed);
        std::remove(recordPath.c_str());
        std::remove((recordPath + ".sim").c_str());
        bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (killed) {
            ++ledger.kills;
        } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            if (ledger.faults.size() == faultsBefore)
                ledger.faults.push_back("process " + std::to_string(plan.index) +
                                        " ended with status " + std::to_string(status));
        } else {
            closed = plan.closing;
        }
    }
    if (ledger.faults.empty()) ledger.finish();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::cout << "soak: seed " << seed << ": " << ledger.levels << " levels, " << ledger.steps
              << " steps, " << ledger.processes << " processes, " << ledger.kills
              << " kills survived\n"
              << "soak: coins " << SoakLedger::StartingCoins << " + " << ledger.granted
              << " granted - " << ledger.spent << " spent = " << ledger.coins << "; "
              << ledger.charged.size() << " purchases charged, " << ledger.grantedPurchases.size()
              << " granted; " << ledger.chests.size() << " chests opened\n"
              << "soak: resident memory peak " << megabytes(ledger.peakRssKb) << ", end "
              << megabytes(ledger.endRssKb) << ", growth after warm-up at most "
              << megabytes(ledger.growthKb) << "; " << static_cast<long>(seconds) << " s\n"
              << "soak-figures levels=" << ledger.levels << " steps=" << ledger.steps
              << " kills=" << ledger.kills << " granted=" << ledger.granted
              << " spent=" << ledger.spent << " coins=" << ledger.coins
              << " charged=" << ledger.charged.size() << " chests=" << ledger.chests.size()
              << " peak_kb=" << ledger.peakRssKb << " end_kb=" << ledger.endRssKb
              << " growth_kb=" << ledger.growthKb << " faults=" << ledger.faults.size() << "\n";
    for (const std::string& fault : ledger.faults)
        ADD_FAILURE() << fault << "\nreplay: scripts/soak " << levels << " " << seed;
}
