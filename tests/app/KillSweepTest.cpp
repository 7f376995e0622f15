// The kill-point sweep: each paying action is run once to count the disk
// syncs its run makes, then once for every sync with the process killed right
// there (strace's fault injection), and the game is started again on the
// files left. What the player holds must be all of the action or none of it:
// never half, never twice.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Every run starts the same: a fixed clock and seed, ads as the action wants.
constexpr const char* Options = " sim --seed 5 --clock '2026-06-01 12:00:00'";

// The values every action is checked on, and what a store purchase can touch.
const std::vector<std::string> PlayerKeys = {
    "game_coins_count",   "currlifes", "hint_count",           "froze_count",
    "currstars",          "adremoved", "current_piggy_number", "unlimit_lifes_timestamp",
    "special_offer_order"};

struct PayingAction {
    const char* name;
    // Values planted before the run, as sim commands.
    const char* setup;
    // The run: from the start of the game to the action done.
    const char* run;
    // Keys of this action beside the player's values.
    std::vector<std::string> keys;
};

constexpr const char* Home = "ads unready\nwait 3\n";
// Where a run clears the level it started: the test puts there the taps that
// clear it, every picture's cubes three at a time, read from the level itself.
constexpr const char* ClearTheLevel = "# clear the level\n";
constexpr const char* Shop = "click home/right/shop btn\nwait 1.5\nclick shop/Scroll View/content/";
constexpr const char* Bought = "\nwait 3\nclick alert/content/ok btn\nwait 1\n";

std::string shopProduct(const std::string& button) {
    return std::string("store approve\n") + Home + Shop + button + "/buy btn" + Bought;
}

const std::vector<PayingAction>& actions() {
    static const std::vector<PayingAction> all = [] {
        std::vector<PayingAction> list = {
            {"refill",
             "pref set currlifes int 0\npref set game_coins_count int 500\n",
             "ads unready\nwait 3\nclick home/top bar/lives\nwait 1\n"
             "click more lives/content/refill btn\nwait 1\n",
             {}},
            // Unlimited lives: leaving the level at the end of the run costs nothing.
            {"hint pack",
             "pref set hint_count int 0\npref set curr_level int 12\n"
             "pref set unlimit_lifes_timestamp string \"2026-06-02 12:00:00\"\n",
             "ads unready\nwait 3\nlevel 12\n"
             "wait 3\nclick play/boosters/hint btn\nwait 1\n"
             "click play/booster buy/content/buy btn\nwait 1\n",
             {}},
            {"undo pack",
             "pref set froze_count int 0\npref set curr_level int 12\n"
             "pref set unlimit_lifes_timestamp string \"2026-06-02 12:00:00\"\n",
             "ads unready\nwait 3\nlevel 12\nwait 3\ntap 0\nwait 1\n"
             "click play/boosters/undo btn\nwait 1\nclick play/booster buy/content/buy btn\nwait "
             "1\n",
             {}},
            // The first hint used: one hint less and the end of its button's glow.
            {"hint use",
             "pref set curr_level int 12\npref set unlock_moment_hint int 1\n"
             "pref set unlimit_lifes_timestamp string \"2026-06-02 12:00:00\"\n",
             "ads unready\nwait 3\nlevel 12\nwait 3\nclick play/boosters/hint btn\nwait 1\n",
             {"unlock_moment_hint"}},
            // The level's clock runs out; the revive is paid in coins.
            {"revive for coins",
             "pref set curr_level int 12\npref set game_coins_count int 1000\n"
             "pref set unlimit_lifes_timestamp string \"2026-06-02 12:00:00\"\n",
             "ads unready\nwait 3\nlevel 12\nwait 230\n"
             "click revive page/revive_timeout_vediofree/content/consume coins\nwait 1\n",
             {}},
            {"level chest",
             "pref set curr_level int 6\n",
             "ads unready\nwait 3\nclick home/right/chest_Level\nwait 4\n"
             "click chest opened/content/get btn\nwait 3\n",
             {"level_chest_lv_1"}},
            {"star chest",
             "pref set currstars int 1000\n",
             "ads unready\nwait 3\nclick home/right/chest_star\nwait 4\n"
             "click chest opened/content/get btn\nwait 3\n",
             {"star_chest_lv_1"}},
            {"free coins",
             "",
             "ads unready\nwait 3\nclick home/right/shop btn\nwait 1.5\n"
             "click shop/Scroll View/content/free coins/free btn\nwait 3\n",
             {"last_time_stamp_free"}},
            // Level 6 won: the next level, its stars (filling the star chest,
            // which keeps only its own 1000) and the piggy bank's 50; the chests
            // due send the player home, where the stars fly into the chest.
            {"won level",
             "pref set curr_level int 6\npref set currstars int 980\n"
             "pref set unlimit_lifes_timestamp string \"2026-06-02 12:00:00\"\n",
             "ads unready\nwait 3\nlevel 6\nwait 4\n# clear the level\nwait 8\n"
             "click rating/content/later btn\nwait 1\nclick victory window/content/next\nwait 4\n",
             {"curr_level"}},
            {"video life",
             "pref set currlifes int 0\n",
             "ads ready\nwait 3\nclick home/top bar/lives\nwait 1\n"
             "click more lives/content/video btn\nwait 6\nclick test ads/ad/close\nwait 3\n",
             {}},
            {"video coins",
             "",
             "ads ready\nwait 3\nclick home/right/shop btn\nwait 1.5\n"
             "click shop/Scroll View/content/video coins/video btn\nwait 6\n"
             "click test ads/ad/close\nwait 3\n",
             {"today_free_vedio_times_202661"}},
            {"piggy bank",
             "pref set curr_level int 12\npref set current_piggy_number int 400\n",
             "store approve\nads unready\nwait 3\n"
             "click home/left/piggyBank\nwait 1\nclick piggy bank page/content/purchase btn\n"
             "wait 3\nclick alert/content/ok btn\nwait 1\n",
             {}},
            {"gift offer",
             "pref set curr_level int 12\n",
             "store approve\nads unready\nwait 3\nclick home/left/gift\nwait 1\n"
             "click special offer/content/gift unlimit/purchase\nwait 3\n"
             "click alert/content/ok btn\nwait 1\n",
             {"today_purchase_special_202661"}},
        };
        for (const char* product :
             {"special bundles/special bundle 1", "bundles/master bundle", "bundles/super bundle",
              "bundles/mega bundle", "bundles/giant bundle", "bundles/legendary bundle",
              "coin packs/150 coins", "coin packs/500 coins", "coin packs/1000 coins",
              "remove ads"})
            list.push_back({product, "", nullptr, {}});
        return list;
    }();
    return all;
}

std::string binary() {
    return TRICUBE_BINARY_DIR "/tricube";
}

std::string quoted(const fs::path& path) {
    std::string text = "'";
    text += path.string();
    text += '\'';
    return text;
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Runs the game in folder on its script; gives the exit status as system() does.
int runGame(const fs::path& folder, const std::string& script, const std::string& prefix = "") {
    writeText(folder / "script.txt", script);
    std::string command = prefix + binary() + Options + " --prefs " +
                          quoted(folder / "prefs.sqlite") + " --script " +
                          quoted(folder / "script.txt") + " >" + quoted(folder / "out.txt") +
                          " 2>" + quoted(folder / "err.txt");
    return std::system(command.c_str());
}

// The values of the keys, read by a fresh start of the game on the folder
// (which also finishes what the store still holds open).
std::vector<std::string> valuesAfterRestart(const fs::path& folder,
                                            const std::vector<std::string>& keys) {
    std::string script = "ads unready\nwait 4\n";
    for (const std::string& key : keys) {
        script += "pref get ";
        script += key;
        script += '\n';
    }
    int status = runGame(folder, script);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the restart failed";
    std::vector<std::string> values;
    std::ifstream out(folder / "out.txt");
    for (std::string line; std::getline(out, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("pref")) continue;
        // A time stamp tells when the grant was made, which for a purchase
        // finished at the next start is that start: only whether it is there counts.
        bool stamp = j["pref"].get<std::string>().find("stamp") != std::string::npos;
        values.push_back(stamp && j["value"].is_string() ? "a time" : j["value"].dump());
    }
    return values;
}

void copyFolder(const fs::path& from, const fs::path& to) {
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// The taps that clear the level the run has started where it says ClearTheLevel,
// played on a copy of the folder; the run with them in place.
std::string withClearingTaps(const fs::path& folder, const fs::path& scratch,
                             const std::string& run) {
    const std::size_t at = run.find(ClearTheLevel);
    if (at == std::string::npos) return run;
    fs::path look = scratch / "look";
    copyFolder(folder, look);
    EXPECT_EQ(runGame(look, run.substr(0, at) + "state\n"), 0) << "the level did not start";
    std::vector<std::pair<int, std::vector<int>>> byPicture;
    std::ifstream out(look / "out.txt");
    for (std::string line; std::getline(out, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("cubes")) continue;
        for (const auto& cube : j["cubes"]) {
            const int type = cube["type"].get<int>();
            auto group = std::find_if(byPicture.begin(), byPicture.end(),
                                      [type](const auto& g) { return g.first == type; });
            if (group == byPicture.end()) group = byPicture.insert(byPicture.end(), {type, {}});
            group->second.push_back(cube["id"].get<int>());
        }
    }
    fs::remove_all(look);
    EXPECT_FALSE(byPicture.empty()) << "the level shows no cubes";
    std::string taps;
    for (const auto& [type, ids] : byPicture)
        for (std::size_t i = 0; i < ids.size(); ++i) {
            taps += "tap " + std::to_string(ids[i]) + "\n";
            if (i % 3 == 2) taps += "wait 0.6\n";
        }
    return run.substr(0, at) + taps + run.substr(at + std::string(ClearTheLevel).size());
}

int syncsOf(const fs::path& folder, const std::string& script) {
    fs::path trace = folder / "trace.txt";
    std::string strace = "strace -f -qq -o ";
    strace += quoted(trace);
    strace += " -e trace=fsync,fdatasync ";
    int status = runGame(folder, script, strace);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the counting run failed: " << std::ifstream(folder / "err.txt").rdbuf();
    int syncs = 0;
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);)
        if (line.find("sync(") != std::string::npos) ++syncs;
    return syncs;
}

class KillSweep : public testing::TestWithParam<PayingAction> {};

// The sanitizer build runs the game some seven times slower, and its leak
// check cannot run under a tracer: the sweep is the release suite's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

TEST_P(KillSweep, AKillAtAnySyncLeavesAllOrNothing) {
    if (Sanitized) GTEST_SKIP() << "the sweep runs in the release suite";
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    const PayingAction& action = GetParam();
    std::vector<std::string> keys = PlayerKeys;
    keys.insert(keys.end(), action.keys.begin(), action.keys.end());

    TempFolder scratch;
    fs::path base = scratch / "base";
    fs::create_directories(base);
    ASSERT_EQ(runGame(base, std::string(action.setup) + Home), 0) << "the setup failed";
    const std::string run =
        withClearingTaps(base, scratch.path(), action.run ? action.run : shopProduct(action.name));

    fs::path before = scratch / "before", after = scratch / "after";
    copyFolder(base, before);
    copyFolder(base, after);
    const int syncs = syncsOf(after, run);
    std::vector<std::string> none = valuesAfterRestart(before, keys);
    std::vector<std::string> all = valuesAfterRestart(after, keys);
    ASSERT_EQ(none.size(), keys.size());
    ASSERT_NE(none, all) << "the action changed nothing";

    int faults = 0;
    for (int at = 1; at <= syncs; ++at) {
        std::string name = "kill-";
        name += std::to_string(at);
        fs::path folder = scratch / name;
        copyFolder(base, folder);
        std::string strace = "strace -f -qq -o /dev/null -e trace=fsync,fdatasync ";
        strace += "-e inject=fsync,fdatasync:signal=KILL:when=";
        strace += std::to_string(at);
        strace += ' ';
        int status = runGame(folder, run, strace);
        // strace reports its tracee's death by the signal as its own.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL)
            << "sync " << at << " of " << syncs << " was not reached";
        std::vector<std::string> left = valuesAfterRestart(folder, keys);
        if (left != none && left != all) {
            ++faults;
            std::string got, whole;
            for (std::size_t i = 0; i < keys.size() && i < left.size(); ++i) {
                got += " " + keys[i] + "=" + left[i];
                whole += " " + keys[i] + "=" + all[i];
            }
            ADD_FAILURE() << "killed at sync " << at << " of " << syncs << " the file holds" << got
                          << "\nall of the action is" << whole;
        }
        fs::remove_all(folder);
    }
    std::printf("kill sweep: %s: %d kill points, %d faults\n", action.name, syncs, faults);
}

std::string nameOf(const testing::TestParamInfo<PayingAction>& info) {
    std::string name;
    for (char c : std::string(info.param.name))
        name += std::isalnum(c) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryPayingAction, KillSweep, testing::ValuesIn(actions()), nameOf);

}  // namespace
