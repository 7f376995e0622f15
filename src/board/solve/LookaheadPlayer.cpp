#include "board/solve/LookaheadPlayer.h"

#include <algorithm>
#include <limits>

#include "board/CubeDesp.h"
#include "board/solve/BoardSight.h"
#include "board/solve/TrayPlan.h"

namespace game {

namespace {

// What a finished triple is worth against one cube left in the tray, and
// what a tray picture that what shows cannot finish costs.
constexpr double MergeWorth = 10;
constexpr double UnfinishableCost = 3;
constexpr double CorneredCost = 20;
constexpr double OutOfSpace = -1000;

int countIn(const std::unordered_map<int, int>& pool, int type) {
    auto it = pool.find(type);
    return it == pool.end() ? 0 : it->second;
}

}  // namespace

CubeDesp* LookaheadPlayer::choose(BoardSight& sight, const TrayPlan& tray) {
    // A tap that finishes a triple only frees room: no plan beats it.
    for (auto& [type, inTray] : tray.fullestFirst()) {
        if (inTray < 2) break;
        auto showing = sight.visibleOfType(type, 1);
        if (!showing.empty()) return showing.front();
    }

    // What the plan works with: the cubes that show of the tray's pictures,
    // and of the pictures in shape order up to the fourth whose cubes all
    // show (at most three counted a picture).
    Pool pool;
    std::vector<CubeDesp*> showing;
    auto look = [&](int type) {
        auto cubes = sight.visibleOfType(type, 3);
        pool[type] = static_cast<int>(cubes.size());
        showing.insert(showing.end(), cubes.begin(), cubes.end());
        return static_cast<int>(cubes.size());
    };
    for (auto& [type, n] : tray.entries())
        look(type);
    int found = 0;
    for (auto& [type, cubes] : sight.byType()) {
        if (found >= OtherPictures || pool.count(type)) continue;
        if (look(type) == std::min<int>(3, static_cast<int>(cubes.size()))) ++found;
    }
    if (showing.empty()) {
        std::vector<CubeDesp*> any = sight.allVisible();
        return any.empty() ? nullptr : any.front();
    }

    // The first taps worth trying: those that finish a tray picture from what
    // shows, then those of the fuller tray pictures, then the pictures that
    // show most.
    auto promise = [&](const CubeDesp* cube) {
        int inTray = tray.count(cube->cubeType);
        int shows = countIn(pool, cube->cubeType);
        bool finishes = inTray + std::min(shows, 3 - inTray) >= 3 && 3 - inTray <= tray.freeSlots();
        return (finishes ? 100 : 0) + inTray * 10 + std::min(shows, 3);
    };
    std::vector<CubeDesp*> tried = showing;
    std::stable_sort(tried.begin(), tried.end(),
                     [&](const CubeDesp* a, const CubeDesp* b) { return promise(a) > promise(b); });
    if (static_cast<int>(tried.size()) > FirstTaps) tried.resize(FirstTaps);

    // Only cubes of the pictures in the plan are worth uncovering.
    std::vector<int> wanted;
    for (auto& [type, n] : pool)
        wanted.push_back(type);
    CubeDesp* choice = nullptr;
    double best = -std::numeric_limits<double>::infinity();
    for (CubeDesp* cube : tried) {
        std::vector<CubeDesp*> uncovered = sight.revealedWithout(cube, wanted);
        Pool after = pool;
        --after[cube->cubeType];
        for (CubeDesp* shown : uncovered)
            ++after[shown->cubeType];
        rank(after);
        TrayPlan next = tray;
        double worth = next.add(cube->cubeType) ? MergeWorth : 0;
        worth += next.full() ? OutOfSpace : search(next, after, Depth - 1);
        if (worth > best) {
            best = worth;
            choice = cube;
        }
    }
    return choice;
}

void LookaheadPlayer::rank(const Pool& pool) {
    ranked.clear();
    for (auto& [type, n] : pool)
        if (n > 0) ranked.push_back(type);
    std::sort(ranked.begin(), ranked.end(), [&](int a, int b) {
        int na = countIn(pool, a), nb = countIn(pool, b);
        return na != nb ? na > nb : a < b;
    });
}

double LookaheadPlayer::search(const TrayPlan& tray, Pool& pool, int depth) const {
    if (tray.full()) return OutOfSpace;
    if (depth == 0) return value(tray, pool);

    // The tray's pictures and the few others that show most.
    std::vector<int> options;
    for (auto& [type, n] : tray.entries())
        if (countIn(pool, type) > 0) options.push_back(type);
    int others = 0;
    for (int type : ranked) {
        if (others >= OtherPictures) break;
        if (tray.count(type) > 0 || countIn(pool, type) == 0) continue;
        options.push_back(type);
        ++others;
    }
    if (options.empty()) return value(tray, pool);

    double best = -std::numeric_limits<double>::infinity();
    for (int type : options) {
        TrayPlan next = tray;
        double worth = next.add(type) ? MergeWorth : 0;
        --pool[type];
        worth += search(next, pool, depth - 1);
        ++pool[type];
        best = std::max(best, worth);
    }
    return best;
}

double LookaheadPlayer::value(const TrayPlan& tray, const Pool& pool) {
    double worth = -tray.size();
    bool anyFinishable = false;
    for (auto& [type, n] : tray.entries()) {
        int needed = 3 - n;
        bool finishable = countIn(pool, type) >= needed;
        if (!finishable) worth -= UnfinishableCost;
        if (finishable && needed <= tray.freeSlots()) anyFinishable = true;
    }
    // One slot left and nothing it can finish: the next tap may well be the last.
    if (tray.freeSlots() <= 1 && !anyFinishable) worth -= CorneredCost;
    return worth;
}

}  // namespace game
