#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GameScene.h"
#include "app/PrefsDump.h"
#include "app/SimPlayer.h"
#include "app/Simulator.h"
#include "engine/core/Log.h"
#include "engine/prefs/TempFolder.h"
#include "services/PurchaseLedger.h"

using game::CommandLine;
using game::Simulator;

namespace {

constexpr const char* StartClock = "2026-06-01 12:00:00";
constexpr const char* BuyButton = "shop/Scroll View/content/bundles/legendary bundle/buy btn";
constexpr int KilledExit = 9;

// Counts the writes to the player's values and to the store's record alike,
// once armed, and ends the process on the spot just before write number
// killAt (0: the first) is made: what the files hold then is what a kill at
// that step leaves.
struct KillSwitch {
    bool armed = false;
    int writes = 0;
    int killAt = -1;

    void beforeWrite() {
        if (!armed) return;
        if (writes == killAt) std::_Exit(KilledExit);
        ++writes;
    }
};

class CountingStore : public engine::PreferenceStore {
public:
    CountingStore(std::unique_ptr<engine::PreferenceStore> inner, KillSwitch& kill)
        : inner(std::move(inner)), kill(kill) {}
    std::int64_t getInt(std::string_view key, std::int64_t d) const override {
        return inner->getInt(key, d);
    }
    float getFloat(std::string_view key, float d) const override { return inner->getFloat(key, d); }
    std::string getString(std::string_view key, std::string_view d) const override {
        return inner->getString(key, d);
    }
    bool hasKey(std::string_view key) const override { return inner->hasKey(key); }
    void save() override { inner->save(); }
    bool commit(const engine::PreferenceWrites& writes) override {
        kill.beforeWrite();
        return inner->commit(writes);
    }
    void deleteAll() override {
        kill.beforeWrite();
        inner->deleteAll();
    }

private:
    std::unique_ptr<engine::PreferenceStore> inner;
    KillSwitch& kill;
};

CommandLine commandLine(const TempFolder& folder) {
    CommandLine cl;
    cl.mode = CommandLine::Mode::Sim;
    cl.prefsFile = (folder / "prefs.sqlite").string();
    cl.seed = 5;
    cl.clock = StartClock;
    return cl;
}

// Opens the shop, arms the switch and buys the Legendary Bundle with the
// store approving; gives the number of writes the purchase made.
int buyWithKillSwitch(const TempFolder& folder, KillSwitch& kill) {
    CommandLine cl = commandLine(folder);
    game::GameOptions options = Simulator::options(cl);
    auto wrap = [&kill](std::unique_ptr<engine::PreferenceStore> store) {
        return std::make_unique<CountingStore>(std::move(store), kill);
    };
    options.wrapPrefs = wrap;
    options.wrapStoreRecord = wrap;
    std::ostringstream out, err;
    Simulator sim(cl, options, out, err);
    std::string failed = SimPlayer::run(sim,
                                        "store approve\nads unready\nwait 3\n"
                                        "click home/right/shop btn\nwait 1.5");
    kill.armed = true;
    if (failed.empty())
        failed = SimPlayer::run(sim, std::string("click ") + BuyButton + "\nwait 3");
    kill.armed = false;
    if (!failed.empty()) ADD_FAILURE() << failed;
    return kill.writes;
}

}  // namespace

// The whole purchase is killed at every one of its writes in turn: before the
// store charged, between its answer and the grant, in the middle of the grant
// and after it. The next start always ends with the bundle granted exactly
// once if, and only if, the store charged for it, and nothing left open.
TEST(PurchaseKill, AKillAtAnyStepLosesNothingAndGrantsNothingTwice) {
    // The replayed grants log their errors; they are expected here.
    struct QuietLog {
        QuietLog() { engine::Log::setEchoEnabled(false); }
        ~QuietLog() { engine::Log::setEchoEnabled(true); }
    } quiet;
    int steps = 0;
    {
        TempFolder folder;
        KillSwitch measure;
        steps = buyWithKillSwitch(folder, measure);
    }
    // At least the charge, the grant with its ledger entry, and the finish.
    ASSERT_GE(steps, 3) << "the purchase made fewer writes than it has steps";

    for (int killAt = 0; killAt <= steps; ++killAt) {
        SCOPED_TRACE("killed before write " + std::to_string(killAt) + " of " +
                     std::to_string(steps));
        TempFolder folder;
        pid_t child = fork();
        if (child == 0) {
            KillSwitch kill;
            kill.killAt = killAt;
            buyWithKillSwitch(folder, kill);
            std::_Exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), killAt < steps ? KilledExit : 0);

        CommandLine cl = commandLine(folder);
        std::ostringstream out, err;
        Simulator sim(cl, out, err);
        ASSERT_EQ(SimPlayer::run(sim, "ads unready\nwait 3"), "");
        nlohmann::json state = sim.state();
        bool charged = !sim.gameScene().sandboxStore().history().empty();
        EXPECT_EQ(state["coins"], charged ? 8100 : 100);
        EXPECT_EQ(state["hintCount"], charged ? 165 : 5);
        EXPECT_EQ(state["undoCount"], charged ? 165 : 5);
        EXPECT_EQ(sim.game().prefs->hasKey("unlimit_lifes_timestamp"), charged);
        EXPECT_TRUE(state["store"]["unfinished"].empty());
        // The granted id stays in the ledger for good.
        EXPECT_EQ(game::PurchaseLedger(*sim.game().prefs).grantedTransactions().size(),
                  charged ? 1u : 0u);
        // Once the purchase got as far as the store's answer, it was charged.
        if (killAt >= 2) {
            EXPECT_TRUE(charged);
        }
        sim.quit();
    }
}
