/*
 * Runs a table of analytics records through AnalyticsLimits::apply and compares the verdict, the
 * reported problems and the trimmed record with what each row expects. apply edits the record in
 * place, so the checks after it look at what would really be sent. A name that breaks a rule makes
 * the record unsendable, while surplus or badly keyed parameters are left out and long values are
 * cut, with the record still sendable.
 */
#include "platform/AnalyticsLimits.h"

#include <gtest/gtest.h>

using platform::AnalyticsLimits;
using platform::AnalyticsParams;
using platform::AnalyticsRecord;

namespace {

// "analytics event \"NAME\"" followed by the rest.
std::string aboutEvent(const std::string& name, const std::string& rest) {
    std::string line = "analytics event \"";
    line += name;
    line += '"';
    line += rest;
    return line;
}

// Keys run p0, p1, p2 and so on in order, so a record with 27 parameters must lose exactly p25 and
// p26 to the limit of 25.
AnalyticsParams manyParams(int count) {
    AnalyticsParams params;
    for (int i = 0; i < count; ++i) {
        std::string key = "p";
        key += std::to_string(i);
        params.emplace_back(key, std::int64_t(i));
    }
    return params;
}

}  // namespace

// Each limit, at and past its edge: what is sent and what the log is told.
TEST(AnalyticsLimits, BringsRecordsWithinTheLimitsAndNamesEveryBreach) {
    // A hundred two-byte characters take 200 bytes. The row that sends them expects no problem for
    // them, so the limit of 100 counts characters and not bytes.
    std::string hundredAccents;
    for (int i = 0; i < 100; ++i)
        hundredAccents += "\xC3\xA9";  // é, two bytes
    struct Case {
        AnalyticsRecord record;
        bool sendable;
        std::size_t params;
        std::vector<std::string> problems;
    };
    // One name exactly at the limit of 40 characters and one just past it.
    const std::string name40(40, 'e'), name41(41, 'e');
    // The reference is not const because apply changes c.record, which the checks below then read.
    for (Case& c : std::vector<Case>{
             {AnalyticsRecord::event(name40, manyParams(25)), true, 25, {}},
             {AnalyticsRecord::event(name41),
              false,
              0,
              {aboutEvent(name41, " not sent: its name is longer than 40 characters")}},
             {AnalyticsRecord::event("3levels"),
              false,
              0,
              {"analytics event \"3levels\" not sent: its name must start with a letter and "
               "hold only letters, digits and _"}},
             {AnalyticsRecord::event("game_start", manyParams(27)),
              true,
              25,
              {"analytics event \"game_start\": parameter \"p25\" left out: more than 25 "
               "parameters",
               "analytics event \"game_start\": parameter \"p26\" left out: more than 25 "
               "parameters"}},
             {AnalyticsRecord::event("game_start", {{"stage name", "1"}, {"stage", "1"}}),
              true,
              1,
              {"analytics event \"game_start\": parameter \"stage name\" left out: its key must "
               "start with a letter and hold only letters, digits and _"}},
             {AnalyticsRecord::event("e", {{"t", std::string(101, 'x')}, {"u", hundredAccents}}),
              true,
              2,
              {"analytics event \"e\": parameter \"t\" cut to 100 characters"}},
             {AnalyticsRecord::userProperty("utm_campaign", std::string(40, 'c')),
              true,
              0,
              {"analytics user property \"utm_campaign\": value cut to 36 characters"}},
             {AnalyticsRecord::userProperty("a_user_property_name_too_long", "1"),
              false,
              0,
              {"analytics user property \"a_user_property_name_too_long\" not set: its name is "
               "longer than 24 characters"}},
         }) {
        std::vector<std::string> problems;
        EXPECT_EQ(AnalyticsLimits::apply(c.record, problems), c.sendable) << c.record.name;
        EXPECT_EQ(problems, c.problems) << c.record.name;
        // The parameter count of 0 given for refused records is never compared, since the loop
        // moves on here.
        if (!c.sendable) continue;
        EXPECT_EQ(c.record.params.size(), c.params) << c.record.name;
        for (const auto& [key, value] : c.record.params) {
            // get_if gives null for a number, so only text parameters are measured.
            if (auto* text = std::get_if<std::string>(&value)) {
                EXPECT_LE(AnalyticsLimits::characters(*text), 100u);
            }
        }
        // The one sendable user property starts with 40 characters, so exactly 36 left shows it
        // was cut and not emptied.
        if (c.record.kind == AnalyticsRecord::Kind::UserProperty) {
            EXPECT_EQ(c.record.value.size(), 36u);
        }
    }
    // A cut never halves a character.
    EXPECT_EQ(AnalyticsLimits::firstCharacters("a\xC3\xA9"
                                               "b",
                                               2),
              "a\xC3\xA9");
}
