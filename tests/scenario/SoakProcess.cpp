#include "scenario/SoakProcess.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "app/GameScene.h"
#include "app/SimPlayer.h"
#include "app/Simulator.h"
#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "data/ApplicationModel.h"
#include "data/GameConstant.h"
#include "engine/core/Log.h"
#include "platform/SandboxStore.h"
#include "scenario/BoardCheck.h"
#include "scenario/SoakLedger.h"
#include "scenario/SoakPlayer.h"
#include "scenario/SoakWatch.h"

using namespace game;

namespace {

// Memory: sampled every SampleLevels levels; after WarmUpLevels the resident
// set may grow by at most GrowthBoundKb over what it was then.
constexpr int SampleLevels = 25;
constexpr int WarmUpLevels = 50;
constexpr long GrowthBoundKb = 8 * 1024;
// No level started in this many steps: the player is stuck.
constexpr long long StuckSteps = 4000;
constexpr int MaxLives = 5;

long residentKb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The error and warning lines the game writes on purpose while a player taps
// at random, kills it and moves its clock; each with the reason it is no fault.
struct ExpectedLine {
    std::regex pattern;
    const char* reason;
};
const std::vector<ExpectedLine>& expectedLines() {
    static const std::vector<ExpectedLine> lines = {
        {std::regex("^warning: feedback: writing to the default support address"),
         "the desktop build has no support address of its own configured"},
        {std::regex("^error: Ops, we got a product purchase complete message that don't know who "
                    "has invoked it"),
         "a purchase the store answers with no page waiting (a deferred one resolved after its "
         "page closed, or one the store finishes at the next start after a kill) is granted "
         "unclaimed, and the purchase layer says so"},
        {std::regex("^error: Ops, if this product is removeads"),
         "the second line of the same message"},
    };
    return lines;
}

const char* expectedReason(const std::string& text) {
    for (const ExpectedLine& line : expectedLines())
        if (std::regex_search(text, line.pattern)) return line.reason;
    return nullptr;
}

long long coinNumOf(const nlohmann::json& event) {
    for (const auto& param : event["params"])
        if (param["key"] == "coin_num" && param["value"].is_number_integer())
            return param["value"].get<long long>();
    return 0;
}

// One process's run: the game, its watches and what it has seen so far.
class SoakProcess {
public:
    SoakProcess(const SoakPlan& plan, const SoakLedger& ledger, const std::string& folder,
                const std::string& recordPath)
        : plan(plan), record(recordPath), random(plan.seed * 7919 + plan.index) {
        watch.record = &record;
        watch.coins = ledger.coins;
        lastLevel = ledger.level;
        seenCharged = ledger.charged;
        CommandLine cl;
        cl.mode = CommandLine::Mode::Sim;
        cl.prefsFile = folder + "/prefs.sqlite";
        cl.seed = plan.seed * 1000 + plan.index + 1;
        GameOptions options = Simulator::options(cl);
        options.clockStart = engine::DateTime::fromSeconds(ledger.clockSeconds);
        options.wrapPrefs = [this](std::unique_ptr<engine::PreferenceStore> store) {
            return std::make_unique<SoakWatch>(std::move(store), watch, true);
        };
        options.wrapStoreRecord = [this](std::unique_ptr<engine::PreferenceStore> store) {
            return std::make_unique<SoakWatch>(std::move(store), watch, false);
        };
        record.add("begin " + std::to_string(plan.index));
        // The moves as a simulator script: with a copy of the file as it was
        // before this process, `tricube sim` replays the process.
        moves.open(recordPath + ".sim");
        moves << "# tricube sim --prefs COPY/prefs.sqlite --seed " << *cl.seed << " --clock \""
              << options.clockStart->toString() << "\" --script THIS\nstate\n";
        sim = std::make_unique<Simulator>(cl, options, out, err);
        watch.started = true;
    }

    int run() {
        nlohmann::json state = sim->state();
        check(state);
        SoakPlayer player(random);
        while (levelsHere < plan.levelBudget) {
            if (step == plan.killAtStep) {
                if (!plan.killAtWrite) ::kill(::getpid(), SIGKILL);
                watch.killAtNextWrite = true;
            }
            std::string move = player.next(state);
            recent.push_back(move);
            if (recent.size() > 12) recent.pop_front();
            moves << move << "\nstate # step " << step + 1 << "\n" << std::flush;
            std::string refused = SimPlayer::run(*sim, move);
            if (!refused.empty()) fault("the simulator refused a move: " + refused);
            ++step;
            state = sim->state();
            check(state);
        }
        if (plan.closing) close();
        sim->quit();
        record.add("end");
        return 0;
    }

private:
    // Answers whatever the store left open, then checks nothing stays unfinished.
    void close() {
        std::string refused = SimPlayer::run(*sim, "store approve\nads ready\nwait 3");
        nlohmann::json state = sim->state();
        if (!state["store"]["pending"].empty())
            refused += SimPlayer::run(*sim, "store resolve approve\nwait 5");
        if (!refused.empty()) fault("the simulator refused to close: " + refused);
        state = sim->state();
        check(state);
        if (!state["store"]["unfinished"].empty())
            fault("purchases left unfinished: " + state["store"]["unfinished"].dump());
    }

    void check(const nlohmann::json& state) {
        takeEvents(state);
        GameManager* gm = GameManager::Instance.linked();
        bool playing = false;
        for (const auto& screen : state["screens"])
            playing = playing || screen == "play";
        if (gm && playing && !built.empty()) {
            std::string broken = boardFault(built, builtTypes);
            if (!broken.empty()) fault(broken);
        }
        engine::PreferenceStore& prefs = *sim->game().prefs;
        if (!watch.fault.empty()) fault(watch.fault);
        int coins = prefs.getInt(GameConstant::CurrCoins, SoakLedger::StartingCoins);
        if (coins != watch.coins)
            fault("the file holds " + std::to_string(coins) + " coins, the ledger " +
                  std::to_string(watch.coins));
        if (consumed != watch.spentSinceStart)
            fault(std::to_string(watch.spentSinceStart) + " coins spent, " +
                  std::to_string(consumed) + " reported spent");
        if (sim->game().coinCounters.coinsInFlight() == 0 &&
            (obtained < watch.grantedSinceStart ||
             obtained > watch.grantedSinceStart + watch.grantedAtStartUp))
            fault(std::to_string(watch.grantedSinceStart) + " coins granted, " +
                  std::to_string(obtained) + " reported obtained");
        int lives = prefs.getInt(GameConstant::CurrLifesCount, MaxLives);
        if (lives < 0 || (lives > MaxLives && !ApplicationModel::isInUnlimitLifes()))
            fault(std::to_string(lives) + " lives stored");
        int level = prefs.getInt(GameConstant::CurrLevel, 1);
        if (level < lastLevel)
            fault("the level moved back from " + std::to_string(lastLevel) + " to " +
                  std::to_string(level));
        if (level > lastLevel) record.add("level " + std::to_string(level));
        lastLevel = std::max(level, lastLevel);
        for (const auto& charged : sim->gameScene().sandboxStore().history())
            if (seenCharged.insert(charged.id).second)
                record.add("charged " + charged.id + " " + charged.product);
        takeChest(state);
        for (const auto& line : state["log"]) {
            std::string text =
                line["level"].get<std::string>() + ": " + line["text"].get<std::string>();
            if (!expectedReason(text)) fault("an unexpected log line: " + text);
        }
        if (step - lastStartStep > StuckSteps)
            fault("no level started in " + std::to_string(StuckSteps) + " steps; screens " +
                  state["screens"].dump() + ", buttons " + state["buttons"].dump());
        record.add("step " + std::to_string(step) + " " +
                   std::to_string(sim->game().clock->localNow().seconds()));
    }

    void takeEvents(const nlohmann::json& state) {
        for (const auto& event : state["events"]) {
            const std::string name = event["name"].get<std::string>();
            if (name == "consume_coin") consumed += coinNumOf(event);
            if (name == "obtain_coin") obtained += coinNumOf(event);
            if (name != "game_start") continue;
            // A level was built: its cubes, in build order, are the board's now.
            built = GameManager::Instance->allCubes;
            builtTypes.clear();
            for (CubeDesp* cube : built)
                builtTypes.push_back(cube->cubeType);
            ++levelsHere;
            lastStartStep = step;
            record.add("start");
            if (levelsHere % SampleLevels == 0) sampleMemory();
        }
    }

    void takeChest(const nlohmann::json& state) {
        const auto& reward = state["chests"]["reward"];
        std::string shown = reward.is_object() ? reward["chest"].get<std::string>() + " " +
                                                     std::to_string(reward["number"].get<int>())
                                               : "";
        if (!shown.empty() && shown != lastChest) record.add("chest " + shown);
        lastChest = shown;
    }

    void sampleMemory() {
        long kb = residentKb();
        record.add("rss " + std::to_string(kb));
        if (levelsHere == WarmUpLevels) warmKb = kb;
        if (warmKb > 0 && kb - warmKb > GrowthBoundKb)
            fault("memory grew from " + std::to_string(warmKb / 1024) + " MB to " +
                  std::to_string(kb / 1024) + " MB over " +
                  std::to_string(levelsHere - WarmUpLevels) + " levels");
    }

    [[noreturn]] void fault(const std::string& what) {
        std::string moves;
        for (const std::string& move : recent)
            moves += " | " + move;
        for (char& c : moves)
            if (c == '\n') c = ';';
        record.add("fault seed " + std::to_string(plan.seed) + " process " +
                   std::to_string(plan.index) + " step " + std::to_string(step) + ": " + what +
                   "; last moves" + moves);
        std::_Exit(1);
    }

    const SoakPlan& plan;
    SoakRecord record;
    SoakWatchState watch;
    std::mt19937 random;
    std::ostringstream out, err;
    std::ofstream moves;
    std::unique_ptr<Simulator> sim;
    std::vector<CubeDesp*> built;
    std::vector<int> builtTypes;
    int levelsHere = 0, lastLevel = 1;
    long long step = 0, lastStartStep = 0;
    long long consumed = 0, obtained = 0;
    long warmKb = 0;
    std::set<std::string> seenCharged;
    std::string lastChest;
    std::deque<std::string> recent;
};

}  // namespace

int runSoakProcess(const SoakPlan& plan, const SoakLedger& ledger, const std::string& folder,
                   const std::string& recordPath) {
    engine::Log::setEchoEnabled(false);
    SoakProcess process(plan, ledger, folder, recordPath);
    return process.run();
}
