#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/SimPlayer.h"
#include "app/Simulator.h"
#include "board/GameManager.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/TempFolder.h"
#include "engine/ui/Text.h"
#include "platform/SandboxStore.h"
#include "services/AlertPrompt.h"

using game::CommandLine;
using game::Simulator;

namespace {

constexpr const char* Shop = "shop/Scroll View/content/";

// The game in the simulator on a prefs file of a folder that outlives runs,
// so a later run finds the player's values and the store's record.
struct StoreRun {
    std::ostringstream out, err;
    std::unique_ptr<Simulator> sim;
    std::vector<nlohmann::json> events;

    StoreRun(const TempFolder& folder, const std::string& prefsName = "prefs.sqlite") {
        CommandLine cl;
        cl.mode = CommandLine::Mode::Sim;
        cl.prefsFile = (folder / prefsName).string();
        cl.seed = 3;
        cl.clock = "2026-06-01 12:00:00";
        sim = std::make_unique<Simulator>(cl, out, err);
        play("ads unready\nwait 3");
    }
    ~StoreRun() { sim->quit(); }

    void play(const std::string& lines) { ASSERT_EQ(SimPlayer::run(*sim, lines), "") << lines; }
    nlohmann::json state() {
        nlohmann::json s = sim->state();
        for (auto& e : s["events"])
            events.push_back(e);
        return s;
    }
    int coins() { return state()["coins"].get<int>(); }
    std::vector<nlohmann::json> eventsNamed(const std::string& name) {
        state();
        std::vector<nlohmann::json> found;
        for (auto& e : events)
            if (e["name"] == name) found.push_back(e);
        return found;
    }
    size_t charged() { return sim->gameScene().sandboxStore().history().size(); }
    void openShop() { play("click home/right/shop btn\nwait 1.5"); }
    void okAlerts() {
        while (!state()["alerts"].empty())
            play("click alert/content/ok btn\nwait 0.6");
    }
};

}  // namespace

// The store's own dialog: approve charges and grants, decline and cancel
// charge and grant nothing; each ends in its alert and one analytics event.
TEST(StoreFlow, TheStoresDialogAnswersThePurchase) {
    struct Case {
        const char* answer;
        int coins;
        const char* title;
        const char* message;
        const char* status;
    } cases[] = {
        {"approve", 250, "Congratulation!", "You have purchased 150 Coins successful", "success"},
        {"decline", 100, "Sorry!", "You purchase 150 Coins failed", "fail"},
        {"cancel", 100, "Sorry!", "You purchase 150 Coins failed", "fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TempFolder folder;
        StoreRun run(folder);
        run.openShop();
        run.play(std::string("click ") + Shop + "coin packs/150 coins/buy btn\nwait 0.5");
        nlohmann::json s = run.state();
        EXPECT_EQ(s["store"]["dialog"]["product"], "150 Coins");
        EXPECT_EQ(s["store"]["dialog"]["price"], "$0.99");
        EXPECT_NE(std::find(s["screens"].begin(), s["screens"].end(), "purchase wait"),
                  s["screens"].end());
        run.play(std::string("click store dialog/card/") + c.answer + "\nwait 1.2");
        s = run.state();
        EXPECT_EQ(s["store"]["dialog"], nullptr);
        EXPECT_EQ(std::find(s["screens"].begin(), s["screens"].end(), "purchase wait"),
                  s["screens"].end());
        ASSERT_EQ(s["alerts"].size(), 1u);
        EXPECT_EQ(s["alerts"][0]["title"], c.title);
        EXPECT_EQ(s["alerts"][0]["message"], c.message);
        EXPECT_EQ(s["coins"], c.coins);
        auto results = run.eventsNamed("store_purchase_result");
        ASSERT_EQ(results.size(), 1u);
        // Typed text parameters, in the order the event gives them.
        auto text = [](const char* key, const std::string& value) {
            return nlohmann::json{{"key", key}, {"type", "text"}, {"value", value}};
        };
        EXPECT_EQ(results[0]["params"],
                  nlohmann::json::array({text("name", "150 Coins"), text("status", c.status),
                                         text("price", "$0.99")}));
        EXPECT_EQ(run.charged(), c.coins > 100 ? 1u : 0u);
        run.okAlerts();
        EXPECT_TRUE(run.state()["store"]["unfinished"].empty());
    }
}

// The shop closed while the bought coins fly: they were stored at once, and
// the home counter ends on the stored count.
TEST(StoreFlow, CoinsBoughtLandOnTheHomeCounterWhenTheShopClosesDuringTheFlight) {
    TempFolder folder;
    StoreRun run(folder);
    run.openShop();
    run.play(std::string("store approve\nclick ") + Shop +
             "coin packs/1000 coins/buy btn\nwait 1.2");
    EXPECT_EQ(run.coins(), 1100);
    run.play("click alert/content/ok btn\nwait 0.1\nclick shop/top bar/close btn\nwait 3");
    EXPECT_EQ(run.sim->game().coinCounters.coinsInFlight(), 0);
    engine::Node* count = run.sim->game().canvas().find("home/top bar/coins/count");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->getComponent<engine::Text>()->text, "1100");
}

TEST(StoreFlow, TheStoreCommandAnswersWithoutADialog) {
    TempFolder folder;
    StoreRun run(folder);
    run.openShop();
    for (const char* mode : {"decline", "cancel", "approve"}) {
        SCOPED_TRACE(mode);
        run.play(std::string("store ") + mode + "\nclick " + Shop +
                 "coin packs/500 coins/buy btn\nwait 0.5");
        EXPECT_EQ(run.state()["store"]["dialog"], nullptr);
        run.play("wait 1");
        run.okAlerts();
    }
    EXPECT_EQ(run.coins(), 600);
    EXPECT_EQ(run.charged(), 1u);
}

// Deferred: the waiting sign goes after 5 s, the player may go on, and the
// answer, whenever it comes, ends that purchase.
TEST(StoreFlow, ADeferredPurchaseEndsWhenItIsResolved) {
    TempFolder folder;
    StoreRun run(folder);
    run.openShop();
    run.play(std::string("store pending\nclick ") + Shop + "coin packs/1000 coins/buy btn\nwait 2");
    nlohmann::json s = run.state();
    ASSERT_EQ(s["store"]["pending"].size(), 1u);
    EXPECT_EQ(s["store"]["pending"][0]["product"], "1000 Coins");
    run.play("wait 4");
    s = run.state();
    EXPECT_EQ(std::find(s["screens"].begin(), s["screens"].end(), "purchase wait"),
              s["screens"].end());
    EXPECT_TRUE(s["alerts"].empty());
    EXPECT_EQ(s["coins"], 100);

    run.play("store resolve approve\nwait 0.1");
    s = run.state();
    EXPECT_EQ(s["coins"], 1100);
    ASSERT_EQ(s["alerts"].size(), 1u);
    EXPECT_EQ(s["alerts"][0]["title"], "Congratulation!");
    EXPECT_TRUE(s["store"]["pending"].empty());
    run.okAlerts();

    run.play(std::string("click ") + Shop + "coin packs/1000 coins/buy btn\nwait 2");
    run.play("store resolve decline\nwait 0.1");
    s = run.state();
    EXPECT_EQ(s["coins"], 1100);
    EXPECT_EQ(s["alerts"][0]["title"], "Sorry!");
    // Nothing left to resolve: the command says so.
    EXPECT_NE(SimPlayer::run(*run.sim, "store resolve approve"), "");
}

// Charged while the game was going away: that run never hears of it, the
// next one grants it once, and the one after does not grant it again.
TEST(StoreFlow, AnInterruptedPurchaseIsGrantedOnceAtTheNextStart) {
    TempFolder folder;
    {
        StoreRun run(folder);
        run.openShop();
        run.play(std::string("store interrupt\nclick ") + Shop +
                 "bundles/legendary bundle/buy btn\nwait 6");
        nlohmann::json s = run.state();
        EXPECT_EQ(s["coins"], 100);
        EXPECT_EQ(s["hintCount"], 5);
        ASSERT_EQ(s["store"]["unfinished"].size(), 1u);
        EXPECT_EQ(s["store"]["unfinished"][0]["product"], "Legendary Bundle");
    }
    for (int start = 2; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        StoreRun run(folder);
        run.play("wait 3");
        nlohmann::json s = run.state();
        EXPECT_EQ(s["coins"], 8100);
        EXPECT_EQ(s["hintCount"], 165);
        EXPECT_EQ(s["undoCount"], 165);
        EXPECT_TRUE(s["store"]["unfinished"].empty());
        EXPECT_EQ(run.charged(), 1u);
        run.play("pref get unlimit_lifes_timestamp");
    }
    EXPECT_NE(readBytes(folder / "prefs.sqlite").size(), 0u);
}

// Ownership lives in the store's record: a new player file starts with ads
// removed, and a restore tells the player so.
TEST(StoreFlow, RemoveAdsComesBackOnAFreshPlayerFile) {
    TempFolder folder;
    {
        StoreRun run(folder);
        run.openShop();
        run.play(std::string("store approve\nclick ") + Shop + "remove ads/buy btn\nwait 1.5");
        run.okAlerts();
        EXPECT_FALSE(run.state()["buttons"].dump().find("remove ads/buy btn") != std::string::npos);
    }
    StoreRun fresh(folder, "another player.sqlite");
    std::ostringstream seen;
    fresh.play("pref get adremoved");
    EXPECT_NE(fresh.out.str().find("{\"pref\":\"adremoved\",\"value\":1}"), std::string::npos)
        << fresh.out.str();
    fresh.openShop();
    fresh.play(std::string("click ") + Shop + "restore btn\nwait 1.5");
    nlohmann::json s = fresh.state();
    ASSERT_EQ(s["alerts"].size(), 1u);
    EXPECT_EQ(s["alerts"][0]["title"], "Congratulation");
    EXPECT_EQ(s["alerts"][0]["message"], "Restore Completed!!!");
    EXPECT_EQ(fresh.charged(), 1u);
}

// A second tap on a paying button while the store works buys nothing more:
// one charge and one grant for each, free coins and video coins included.
TEST(StoreFlow, ADoubleTapOnEveryPayingButtonActsOnce) {
    struct Case {
        const char* button;
        int order;  // the special bundle on show, 0: any
        int coins, hints;
    } cases[] = {
        {"special bundles/special bundle 1/buy btn", 1, 200, 0},
        {"special bundles/special bundle 2/buy btn", 2, 1000, 20},
        {"special bundles/special bundle 3/buy btn", 3, 200, 10},
        {"special bundles/special bundle 4/buy btn", 4, 100, 2},
        {"bundles/master bundle/buy btn", 0, 500, 10},
        {"bundles/super bundle/buy btn", 0, 1000, 20},
        {"bundles/mega bundle/buy btn", 0, 2000, 40},
        {"bundles/giant bundle/buy btn", 0, 4000, 80},
        {"bundles/legendary bundle/buy btn", 0, 8000, 160},
        {"coin packs/150 coins/buy btn", 0, 150, 0},
        {"coin packs/500 coins/buy btn", 0, 500, 0},
        {"coin packs/1000 coins/buy btn", 0, 1000, 0},
        {"free coins/free btn", 0, 20, 0},
        {"video coins/video btn", 0, 10, 0},
    };
    {
        TempFolder folder;
        StoreRun run(folder);
        // The test ad waits for its close button: the second tap comes while the
        // video is still on.
        run.play("store approve\nads ready");
        size_t charges = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            if (c.order) run.play("pref set today_bundle_order int " + std::to_string(c.order));
            run.openShop();
            nlohmann::json before = run.state();
            std::string click = std::string("click ") + Shop + c.button + "\n";
            run.play(click + click + "wait 2.5");
            if (std::string(c.button).rfind("video", 0) == 0)
                run.play("wait 3\nclick test ads/ad/close\nwait 2");
            run.okAlerts();
            nlohmann::json after = run.state();
            EXPECT_EQ(after["coins"].get<int>() - before["coins"].get<int>(), c.coins);
            EXPECT_EQ(after["hintCount"].get<int>() - before["hintCount"].get<int>(), c.hints);
            bool paid = std::string(c.button).find("buy btn") != std::string::npos;
            if (paid) ++charges;
            EXPECT_EQ(run.charged(), charges);
            run.play("click shop/top bar/close btn\nwait 0.2");
        }
    }

    // Remove Ads has a run of its own: the first bundle removes ads too, and
    // once ads are gone neither is on sale.
    TempFolder other;
    StoreRun fresh(other);
    fresh.play("store approve");
    fresh.openShop();
    const std::string click = std::string("click ") + Shop + "remove ads/buy btn\n";
    fresh.play(click + click + "wait 2.5");
    fresh.okAlerts();
    EXPECT_EQ(fresh.charged(), 1u);
}

// Remove Ads bought from any of its three buttons is owned once: every button
// that sells it hides at once (the home screen's under the settings pop-up
// too, and the shop's bundle that removes ads gives its place to the next),
// and a purchase asked for anyway charges nothing and says it is owned.
TEST(StoreFlow, RemoveAdsIsChargedOnceFromAnyOfItsButtons) {
    const std::string sellers[] = {"home/left/noAds", "settings/content/no ads",
                                   std::string(Shop) + "remove ads/buy btn"};
    for (const std::string& first : sellers) {
        SCOPED_TRACE(first);
        TempFolder folder;
        StoreRun run(folder);
        // The shop's bundle on show is the first, which removes ads too.
        run.play("store approve\npref set today_bundle_order int 1");
        if (first.rfind("settings", 0) == 0) run.play("click home/top bar/settings btn\nwait 1");
        if (first.rfind("shop", 0) == 0) run.openShop();
        run.play("click " + first + "\nwait 1.5");
        run.okAlerts();
        ASSERT_EQ(run.charged(), 1u);
        auto offered = [&run, &sellers] {
            std::string buttons = run.state()["buttons"].dump();
            for (const std::string& seller : sellers)
                if (buttons.find(seller) != std::string::npos) return seller;
            if (buttons.find("special bundle 1/buy btn") != std::string::npos)
                return std::string("special bundle 1");
            return std::string();
        };
        EXPECT_EQ(offered(), "");
        if (first.rfind("settings", 0) == 0) run.play("click settings/content/close\nwait 1");
        if (first.rfind("shop", 0) == 0) run.play("click shop/top bar/close btn\nwait 0.5");
        EXPECT_EQ(offered(), "");
        run.play("click home/top bar/settings btn\nwait 1");
        EXPECT_EQ(offered(), "");
        run.play("click settings/content/close\nwait 1");
        run.openShop();
        EXPECT_EQ(offered(), "");
        run.play("click shop/top bar/close btn\nwait 0.5");

        // Asked for again all the same: the store is not even asked.
        game::GameManager::Instance->Purchase("Remove Ads", nullptr);
        run.play("wait 1.5");
        nlohmann::json s = run.state();
        ASSERT_EQ(s["alerts"].size(), 1u);
        EXPECT_EQ(s["alerts"][0]["title"], "Already yours");
        EXPECT_EQ(run.charged(), 1u);
    }
}

// Another program holds the player file's write lock while a purchase is
// charged (a full disk does the same): the game says no success, tells the
// player the progress could not be saved, and leaves the purchase open at the
// store; the next start grants it, once.
TEST(StoreFlow, APurchaseThatCannotBeStoredIsGrantedAtTheNextStart) {
    TempFolder folder;
    {
        StoreRun run(folder);
        run.openShop();
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "prefs.sqlite").c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        run.play(std::string("store approve\nclick ") + Shop +
                 "coin packs/150 coins/buy btn\nwait 1.5");
        nlohmann::json alerts = run.state()["alerts"];
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        ASSERT_EQ(alerts.size(), 1u) << alerts.dump();
        EXPECT_EQ(alerts[0]["title"], game::SaveFailedTitle);
        EXPECT_EQ(alerts[0]["message"], game::SaveFailedMessage);
        EXPECT_EQ(run.coins(), 100);
        EXPECT_EQ(run.charged(), 1u);
        EXPECT_EQ(run.sim->gameScene().sandboxStore().openTransactions().size(), 1u);
    }
    {
        StoreRun next(folder);
        EXPECT_EQ(next.coins(), 250);
        EXPECT_TRUE(next.sim->gameScene().sandboxStore().openTransactions().empty());
    }
    StoreRun third(folder);
    EXPECT_EQ(third.coins(), 250);
}

// A store record with one transaction told three times, and two with no id
// (planted by hand): the first pays once, the repeats and the ids that are
// empty pay nothing, at this start and every later one.
TEST(StoreFlow, ARepeatedOrEmptyTransactionIdPaysOnceAtMost) {
    TempFolder folder;
    {
        auto record = engine::SqlitePreferenceStore::open(folder / "sandbox_store.sqlite");
        std::string open;
        for (const char* id : {"txn-1", "txn-1", "txn-1", "", ""})
            open += std::string(open.empty() ? "" : ",") + R"({"id": ")" + id +
                    R"(", "product": "1000 Coins", "state": "approved"})";
        record->setString(platform::SandboxStore::RecordKey,
                          R"({"next": 5, "owned": [], "open": [)" + open + R"(], "history": []})");
    }
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "next start");
        StoreRun run(folder);
        EXPECT_EQ(run.coins(), 1100);
    }
}
