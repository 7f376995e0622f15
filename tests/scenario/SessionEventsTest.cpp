#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SimPlayer.h"
#include "app/Simulator.h"
#include "services/EventCatalogue.h"

using game::CommandLine;
using game::Simulator;

namespace {

// An event a moment of the session must send: its name and, for the
// parameters that matter, their values (the type is the catalogue's).
struct Expected {
    std::string name;
    nlohmann::json values = nlohmann::json::object();
};

// One moment of the session: the lines played (a script, plus "win level" and
// "fill tray", which the player below plays cube by cube) and the events they
// must send, in order. The game's own events of the moment must be exactly
// these; the ad and network reports listed must be among the rest.
struct Moment {
    std::string lines;
    std::vector<Expected> events;
};

// The events of play, the economy and purchases. The façades' reports (ads,
// the network, the daily record) come beside them on their own timing, so a
// moment lists only those it is about; they keep to the catalogue all the same.
bool isGameEvent(const std::string& name) {
    static const std::set<std::string> names = {"game_start",
                                                "game_finish",
                                                "game_prop_use",
                                                "prop_obtain",
                                                "consume_coin",
                                                "obtain_coin",
                                                "game_video_button_click",
                                                "game_stars_power",
                                                "game_open_chest",
                                                "store_purchase_result",
                                                "game_no_lives"};
    return names.count(name) == 1;
}

// The event's parameters back as typed values, in the order they came.
game::EventParams paramsOf(const nlohmann::json& event) {
    game::EventParams params;
    for (const nlohmann::json& p : event["params"]) {
        const std::string key = p["key"], type = p["type"];
        if (type == "int")
            params.set(key, p["value"].get<std::int64_t>());
        else if (type == "float")
            params.set(key, p["value"].get<double>());
        else
            params.set(key, p["value"].get<std::string>());
    }
    return params;
}

// Whether the event carries every value the expectation names.
bool carries(const nlohmann::json& event, const Expected& expected) {
    if (event["name"] != expected.name) return false;
    for (const auto& [key, value] : expected.values.items()) {
        bool found = false;
        for (const nlohmann::json& p : event["params"])
            if (p["key"] == key) found = p["value"] == value;
        if (!found) return false;
    }
    return true;
}

std::string describe(const std::vector<nlohmann::json>& events) {
    std::string text;
    for (const nlohmann::json& e : events)
        text += "  " + e.dump() + "\n";
    return text;
}

// The game in the simulator with a fixed seed and clock, played as a player
// would; every state's events are gathered for the moment being played.
struct Session {
    std::ostringstream out, err;
    Simulator sim;
    std::vector<nlohmann::json> events;
    std::mt19937 random{1};

    explicit Session(const CommandLine& cl) : sim(cl, out, err) {}

    nlohmann::json state() {
        nlohmann::json s = sim.state();
        for (const nlohmann::json& e : s["events"])
            events.push_back(e);
        return s;
    }
    // The first failing line's message, or empty.
    std::string play(const std::string& lines) {
        std::istringstream in(lines);
        std::string line, script;
        while (std::getline(in, line)) {
            if (line != "win level" && line != "fill tray") {
                script += line + "\n";
                continue;
            }
            if (std::string error = SimPlayer::run(sim, script); !error.empty()) return error;
            script.clear();
            if (std::string error = line == "win level" ? winLevel() : fillTray(); !error.empty())
                return line + ": " + error;
        }
        std::string error = SimPlayer::run(sim, script);
        state();
        return error;
    }
    // Careful taps until the level is won.
    std::string winLevel() {
        nlohmann::json s = state();
        for (size_t taps = s["cubes"].size(); taps > 0; --taps) {
            auto cube = SimPlayer::carefulPick(s);
            if (!cube) return "no cube to tap";
            if (std::string error =
                    SimPlayer::run(sim, "tap " + std::to_string(*cube) + "\nwait 0.7");
                !error.empty())
                return error;
            s = state();
            if (s["flags"]["success"].get<bool>()) return SimPlayer::run(sim, "wait 3");
            if (s["flags"]["gameOver"].get<bool>()) return "the tray filled up";
        }
        return "more taps than cubes";
    }
    // Any cubes until the tray is full and the revive page is up.
    std::string fillTray() {
        for (int taps = 0; taps < 60; ++taps) {
            nlohmann::json s = state();
            if (s["flags"]["gameOver"].get<bool>()) return SimPlayer::run(sim, "wait 2");
            auto cube = SimPlayer::randomPick(s, random);
            if (!cube) return "the level ended before the tray was full";
            if (std::string error =
                    SimPlayer::run(sim, "tap " + std::to_string(*cube) + "\nwait 0.7");
                !error.empty())
                return error;
        }
        return "the tray never filled";
    }
};

CommandLine simCommandLine() {
    CommandLine cl;
    cl.mode = CommandLine::Mode::Sim;
    cl.seed = 3;
    cl.clock = "2026-06-01 12:00:00";
    return cl;
}

}  // namespace

// A session from the first start: a level won and its stars doubled by a
// video, the level chest, three hints bought and one used, a revive by video,
// a level lost, a purchase and a video in the shop, a full set of lives for
// coins, an undo and a level left from the pause window. Each moment sends its
// events, and every event seen keeps to the catalogue: a known name, its keys
// in order, each of its type.
TEST(SessionEvents, EveryMomentSendsItsEventsAsTheCatalogueGivesThem) {
    const std::string shop = "shop/Scroll View/content/";
    const std::vector<Moment> moments = {
        // The first start reports the network state only.
        {"ads complete\npref set curr_level int 4\nwait 3", {}},
        // From level 3 an interstitial follows the drop-in.
        {"click home/start btn\nwait 3",
         {{"game_start", {{"stage", "4"}}},
          {"ad_event", {{"position", "game_start"}, {"event_type", "is_ready"}}},
          {"ad_event", {{"position", "game_start"}, {"event_type", "show"}}}}},
        // The stage is the level won, though the current level is already 5;
        // the victory screen asks whether its video is ready.
        {"win level",
         {{"game_finish",
           {{"result", "success"}, {"stage", "4"}, {"revive_num", 0}, {"reason", ""}}},
          {"ad_event", {{"position", "doubles_star"}, {"event_type", "is_ready"}}}}},
        {"click rating/content/later btn\nwait 1\nclick victory window/content/video\nwait 6",
         {{"game_video_button_click", {{"stage", "5"}, {"name", "doubles_star"}}},
          {"ad_event", {{"position", "doubles_star"}, {"event_type", "show"}}},
          {"game_stars_power", {{"power", 2}}}}},
        {"click home/right/chest_Level\nwait 4",
         {{"prop_obtain", {{"count", 1}, {"origin", "chest"}}},
          {"game_open_chest", {{"chest_type", "level"}}}}},
        {"click chest opened/content/get btn\nwait 3",
         {{"obtain_coin", {{"product_type", "chest_level"}}}}},
        // Level 5 starts within the protection after the doubled stars'
        // video: no interstitial.
        {"pref set hint_count int 0\nclick home/start btn\nwait 3",
         {{"game_start", {{"stage", "5"}}}}},
        {"hint\nwait 1\nclick play/booster buy/content/buy btn\nwait 1",
         {{"consume_coin", {{"product_type", "hint"}, {"coin_num", 90}}},
          {"prop_obtain", {{"product_type", "hint"}, {"count", 3}, {"origin", "coins"}}}}},
        {"hint\nwait 2", {{"game_prop_use", {{"stage", "5"}, {"name", "hint"}}}}},
        {"fill tray", {}},
        {"click revive page/revive_spaceout_vediofree/content/daily free\nwait 4",
         {{"ad_event", {{"position", "revive"}, {"event_type", "show"}}},
          {"game_video_button_click", {{"stage", "5"}, {"name", "revive"}}}}},
        {"fill tray", {}},
        {"click revive page/revive_spaceout_vediofree/content/close btn\nwait 3",
         {{"game_finish",
           {{"result", "fail"}, {"stage", "5"}, {"revive_num", 1}, {"reason", "out space"}}}}},
        {"click fail window/content/home\nwait 3", {}},
        {"store approve\nclick home/right/shop btn\nwait 1.5\nclick " + shop +
             "coin packs/500 coins/buy btn\nwait 3",
         {{"store_purchase_result",
           {{"name", "500 Coins"}, {"status", "success"}, {"price", "$2.99"}}},
          {"obtain_coin", {{"product_type", "purchase"}, {"coin_num", 500}}}}},
        {"click alert/content/ok btn\nwait 1\nclick " + shop + "video coins/video btn\nwait 3",
         {{"ad_event", {{"position", "store_coins"}, {"event_type", "is_ready"}}},
          {"ad_event", {{"position", "store_coins"}, {"event_type", "show"}}},
          {"obtain_coin", {{"product_type", "shop_ad"}, {"coin_num", 10}}}}},
        {"click shop/top bar/close btn\nwait 1\nclick home/top bar/lives\nwait 1\n"
         "click more lives/content/refill btn\nwait 2",
         {{"consume_coin", {{"product_type", "lives"}, {"coin_num", 125}}}}},
        {"level 10\nwait 3\nclick play/unlock moment/content/ok btn\nwait 1\ntap 0\nwait 1\n"
         "undo\nwait 1",
         {{"game_start", {{"stage", "10"}}},
          {"game_prop_use", {{"stage", "10"}, {"name", "undo"}}}}},
        // The clock runs out; a revive for coins adds a minute, which runs out too.
        {"wait 400", {}},
        {"click revive page/revive_timeout_vediofree/content/consume coins\nwait 2",
         {{"consume_coin", {{"product_type", "revive"}, {"coin_num", 100}}}}},
        {"wait 70\nclick revive page/revive_timeout_vediofree/content/close btn\nwait 3",
         {{"game_finish",
           {{"result", "fail"}, {"stage", "10"}, {"revive_num", 1}, {"reason", "out time"}}}}},
        {"click fail window/content/home\nwait 3", {}},
        // The last life goes on leaving a level.
        {"pref set currlifes int 1\nlevel 6\nwait 3\nclick play/top bar/pause btn\nwait 0.5\n"
         "click pause window/content/home\nwait 0.5\nclick quit confirm/content/quit btn\nwait 2",
         {{"game_start", {{"stage", "6"}}},
          {"ad_event", {{"position", "game_start"}, {"event_type", "show"}}},
          {"game_finish", {{"result", "home"}, {"stage", "6"}, {"revive_num", 0}, {"reason", ""}}},
          {"game_no_lives"}}},
    };

    Session session(simCommandLine());
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.lines);
        session.events.clear();
        ASSERT_EQ(session.play(moment.lines), "");
        const std::vector<nlohmann::json>& seen = session.events;

        for (const nlohmann::json& event : seen)
            EXPECT_EQ(
                game::EventCatalogue::check(event["name"].get<std::string>(), paramsOf(event)),
                std::vector<std::string>{})
                << event.dump();

        // The game's own events are exactly the moment's, in order.
        std::vector<std::string> gameSeen, gameExpected;
        for (const nlohmann::json& event : seen)
            if (isGameEvent(event["name"])) gameSeen.push_back(event["name"]);
        for (const Expected& expected : moment.events)
            if (isGameEvent(expected.name)) gameExpected.push_back(expected.name);
        EXPECT_EQ(gameSeen, gameExpected) << describe(seen);

        // Each expected event, with its values, in order among what was seen.
        auto next = seen.begin();
        for (const Expected& expected : moment.events) {
            next = std::find_if(next, seen.end(),
                                [&](const nlohmann::json& e) { return carries(e, expected); });
            EXPECT_NE(next, seen.end())
                << expected.name << " " << expected.values.dump() << " not sent in order\n"
                << describe(seen);
            if (next == seen.end()) break;
            ++next;
        }
    }
}
