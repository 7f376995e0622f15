#include <gtest/gtest.h>
#include <sys/wait.h>
#include <algorithm>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/prefs/TempFolder.h"

namespace {

const std::string Binary = TRICUBE_BINARY_DIR "/tricube";

// Runs the game's executable; its standard output, and its exit status in `status`.
std::string run(const TempFolder& folder, const std::string& arguments, int& status) {
    std::string command = Binary + " " + arguments + " >'" + (folder / "out.txt").string() +
                          "' 2>'" + (folder / "err.txt").string() + "'";
    int raw = std::system(command.c_str());
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return readBytes(folder / "out.txt");
}

std::vector<nlohmann::json> jsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));  // throws on a bad line
    return lines;
}

}  // namespace

// A session played in the simulator on a prefs file lands in the analytics
// store beside it: the dump prints it in order with each parameter's type.
// The campaign of the first link is stored once; a later run opened with
// another link adds no attribution.
TEST(AnalyticsDump, ShowsASessionsEventsInOrderWithTypesAndTheCampaignOnce) {
    ASSERT_TRUE(std::filesystem::exists(Binary)) << Binary;
    TempFolder folder;
    const std::string prefs = (folder / "player.sqlite").string();
    writeBytes(folder / "session.txt",
               "ads unready\nwait 3\nlevel 2\nwait 3\nstate\n"
               "open-url \"tricube://open?utm_campaign=late\"\nwait 0.1\nstate\n");
    int status = 0;
    std::string out = run(folder,
                          "sim --seed 4 --clock '2026-12-23 10:00:00' --prefs '" + prefs +
                              "' --open-url 'tricube://open?utm_campaign=spring%20sale' "
                              "--script '" +
                              (folder / "session.txt").string() + "'",
                          status);
    ASSERT_EQ(status, 0) << readBytes(folder / "err.txt");
    auto states = jsonLines(out);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["analytics"]["ready"], true);
    EXPECT_EQ(states[0]["analytics"]["cachedEvents"], 0);
    nlohmann::json start = nlohmann::json::parse(
        R"({"name":"game_start","params":[{"key":"stage","type":"text","value":"2"},{"key":"mode","type":"text","value":"timed"}]})");
    EXPECT_EQ(states[0]["events"].back(), start);
    // The second link, while running, attributes nothing.
    EXPECT_EQ(states[1]["events"], nlohmann::json::array());

    // Another run opened with another link.
    writeBytes(folder / "again.txt", "wait 1\n");
    run(folder,
        "sim --clock '2026-12-24 10:00:00' --prefs '" + prefs +
            "' --open-url 'tricube://open?utm_campaign=winter' --script '" +
            (folder / "again.txt").string() + "'",
        status);
    ASSERT_EQ(status, 0) << readBytes(folder / "err.txt");

    auto dumped = jsonLines(run(folder, "analytics dump --prefs '" + prefs + "'", status));
    ASSERT_EQ(status, 0) << readBytes(folder / "err.txt");
    std::vector<std::string> names;
    std::int64_t previous = 0;
    // The ad network's state reports come and go with the connection check;
    // the session's own records are the rest.
    std::vector<nlohmann::json> session;
    for (const auto& line : dumped) {
        EXPECT_GT(line["seq"].get<std::int64_t>(), previous);
        previous = line["seq"].get<std::int64_t>();
        if (line.value("event", "") == "ad_netstate") continue;
        session.push_back(line);
        names.push_back(line.contains("event")
                            ? line["event"].get<std::string>()
                            : "property " + line["user_property"].get<std::string>());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"property utm_campaign", "property utm_source",
                                               "property utm_medium", "custom_attribution_confirm",
                                               "game_start", "retention_day1", "retention_week"}));
    const auto& confirm = session[3]["params"];
    EXPECT_EQ(confirm[0]["value"], "spring sale");
    EXPECT_EQ(confirm[3]["key"], "delay");
    EXPECT_EQ(confirm[3]["type"], "float");
    // Stamped with the game's wall clock, which moves with the simulated time.
    EXPECT_EQ(session[4]["time"].get<std::string>().substr(0, 18), "2026-12-23 10:00:0");
    EXPECT_EQ(session[4]["params"], start["params"]);

    auto since = jsonLines(run(
        folder, "analytics dump --prefs '" + prefs + "' --since '2026-12-24 00:00:00'", status));
    EXPECT_EQ(
        std::count_if(since.begin(), since.end(),
                      [](const auto& line) { return line.value("event", "") != "ad_netstate"; }),
        2);
    run(folder, "analytics dump --prefs '" + (folder / "nobody.sqlite").string() + "'", status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(readBytes(folder / "err.txt").find("no analytics store"), std::string::npos);
}
