/*
 * Plays a list of games in this process or in forked children that draw game indices from an
 * atomic counter in shared memory. Each child writes its result to the slot with the game's index
 * and marks it done, while the parent polls for exits and reports progress. Once the children are
 * gone the parent copies the slots out in game order; an unmarked slot makes the whole run return
 * nothing.
 */
#include "app/SolveWorkers.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <type_traits>

namespace game {

namespace {

static_assert(std::is_trivially_copyable_v<LevelSolver::Result>,
              "results travel between processes as plain bytes");

// The memory the workers share with the parent: the next game to take, and
// each game's result with a mark that it arrived.
struct Shared {
    // Runs past the number of games, as each worker stops on an index beyond the end: 3 workers
    // finishing 10 games leave it at 13.
    std::atomic<int> next{0};
    std::atomic<int> finished{0};
};

// The mark is stored after the result, so whoever reads it as true also sees the complete result.
struct Slot {
    LevelSolver::Result result;
    std::atomic<bool> done{false};
};

}  // namespace

std::optional<std::vector<LevelSolver::Result>> SolveWorkers::run(
    LevelSource& levels, const std::vector<LevelSolver::Game>& games, int processes,
    const Progress& progress) {
    const int total = static_cast<int>(games.size());
    std::vector<LevelSolver::Result> results(games.size());
    if (processes <= 1 || total <= 1) {
        LevelSolver solver(levels);
        for (int i = 0; i < total; ++i) {
            results[i] = solver.play(games[i]);
            if (progress) progress(i + 1, total);
        }
        return results;
    }

    const std::size_t bytes = sizeof(Shared) + sizeof(Slot) * games.size();
    // The mapping must be shared: with a private one each child would write to its own copy and
    // the parent would see no results.
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return std::nullopt;
    auto* shared = new (memory) Shared();
    auto* slots = reinterpret_cast<Slot*>(static_cast<char*>(memory) + sizeof(Shared));
    for (int i = 0; i < total; ++i)
        new (&slots[i]) Slot();

    // Whatever waits in the output buffers would be written by every worker too.
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<pid_t> workers;
    for (int w = 0; w < std::min(processes, total); ++w) {
        pid_t pid = fork();
        // Workers already started can still take all the games, so a failed fork only ends the
        // starting of more.
        if (pid < 0) break;
        if (pid == 0) {
            LevelSolver solver(levels);
            for (int i = shared->next.fetch_add(1); i < total; i = shared->next.fetch_add(1)) {
                slots[i].result = solver.play(games[i]);
                slots[i].done.store(true);
                shared->finished.fetch_add(1);
            }
            // Leave without running the parent's exit work a second time.
            _exit(0);
        }
        workers.push_back(pid);
    }

    // Report progress until every worker has gone.
    std::size_t running = workers.size();
    std::vector<bool> gone(workers.size(), false);
    int reported = -1;
    while (running > 0) {
        for (std::size_t w = 0; w < workers.size(); ++w) {
            if (gone[w]) continue;
            int status = 0;
            if (waitpid(workers[w], &status, WNOHANG) == workers[w]) {
                gone[w] = true;
                --running;
            }
        }
        // Read after the exits are collected, so the last pass reports the final count.
        int finished = shared->finished.load();
        if (progress && finished != reported) {
            progress(finished, total);
            reported = finished;
        }
        if (running > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    // A worker that died in a game leaves that slot unmarked, whatever its exit status was.
    bool complete = !workers.empty();
    for (int i = 0; i < total; ++i) {
        if (!slots[i].done.load()) complete = false;
        results[i] = slots[i].result;
    }
    munmap(memory, bytes);
    if (!complete) return std::nullopt;
    return results;
}

}  // namespace game
