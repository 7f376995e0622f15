/*
 * Turns the lines a process recorded into running totals, carrying the state from one fold() to
 * the next. Processes must therefore be folded in the order they ran, and finish() called after
 * the last. A broken rule is added to the faults and the reading goes on, so one pass can report
 * several.
 */
#include "scenario/SoakLedger.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "data/GameConstant.h"

using game::GameConstant;

namespace {

// What a player can spend coins on, at its price.
bool isPrice(long long coins) {
    return coins == GameConstant::Prop3Price || coins == GameConstant::RevivePrice ||
           coins == GameConstant::Lives5Price;
}

}  // namespace

void SoakLedger::fault(const std::string& text) {
    faults.push_back(text);
}

void SoakLedger::fold(const std::vector<std::string>& lines) {
    ++processes;
    // A step line holds the process's running step number, so the last one read is its total; with
    // no step line the process adds 0.
    long long processSteps = 0;
    std::vector<long> samples;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string what;
        in >> what;
        if (what == "coins") {
            long long from = 0, to = 0;
            in >> from >> to;
            if (from != coins)
                fault("coins went from " + std::to_string(from) + " where the ledger had " +
                      std::to_string(coins));
            if (to < 0) fault("coins went negative: " + std::to_string(to));
            if (to > from) granted += to - from;
            if (to < from) {
                spent += from - to;
                if (!isPrice(from - to))
                    fault(std::to_string(from - to) + " coins spent, which nothing costs");
            }
            // The recorded value is taken over even after a mismatch, so one gap is reported once
            // and not again on every later line.
            coins = static_cast<int>(to);
        } else if (what == "granted") {
            std::string id;
            in >> id;
            if (!grantedPurchases.insert(id).second) fault("purchase " + id + " granted twice");
        } else if (what == "charged") {
            std::string id;
            in >> id;
            charged.insert(id);
        } else if (what == "chest") {
            std::string kind, number;
            in >> kind >> number;
            // Kind and number together make the key, and it is kept across processes, so a chest
            // opened again after a restart is caught.
            if (!chests.insert(kind + " " + number).second)
                fault("the " + kind + " chest " + number + " opened twice");
        } else if (what == "level") {
            int stored = 0;
            in >> stored;
            if (stored < level)
                fault("the level moved back from " + std::to_string(level) + " to " +
                      std::to_string(stored));
            level = std::max(level, stored);
        } else if (what == "start") {
            ++levels;
        } else if (what == "step") {
            in >> processSteps >> clockSeconds;
        } else if (what == "rss") {
            in >> endRssKb;
            peakRssKb = std::max(peakRssKb, endRssKb);
            samples.push_back(endRssKb);
            // Growth counts from the third sample on, measured against the second: samples 90,
            // 100, 104 give 4.
            if (samples.size() > 2) growthKb = std::max(growthKb, endRssKb - samples[1]);
        } else if (what == "fault") {
            // Drops the six characters of "fault " and keeps the message.
            fault(line.substr(6));
        } else if (what != "end" && what != "begin") {
            fault("a broken record line: " + line);
        }
    }
    steps += processSteps;
}

void SoakLedger::finish() {
    for (const std::string& id : charged)
        if (!grantedPurchases.count(id)) fault("purchase " + id + " charged and never granted");
    // The opposite direction counts too: a grant without a charge is a fault.
    for (const std::string& id : grantedPurchases)
        if (!charged.count(id)) fault("purchase " + id + " granted and never charged");
}
