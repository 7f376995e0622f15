/*
 * Chooses the picture names for a level's cubes. The level's itemset text first becomes a table of
 * sets with a count each, corrected towards the wanted number of types. Each set then gives its
 * pictures in table order, by random draw when it is large enough, otherwise whole and topped up
 * from sets the level does not name. Nothing is kept between calls.
 */
#include "board/CubeData.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "board/ShapeParser.h"
#include "engine/core/Log.h"

namespace game {

std::vector<CubeData::SetCount> CubeData::shareCounts(const std::string& itemset, int allTypes) {
    std::vector<SetCount> table;
    int total = 0;
    for (std::string_view entry : ShapeParser::split(itemset, '|')) {
        std::vector<std::string_view> parts = ShapeParser::split(entry, '_');
        std::string setId(parts[0]);
        std::string_view shareText = parts.size() > 1 ? ShapeParser::trim(parts[1]) : "";
        // A missing or unreadable share stays 0, because from_chars leaves the value untouched
        // when it fails.
        float share = 0;
        std::from_chars(shareText.data(), shareText.data() + shareText.size(), share);
        int count = static_cast<int>(std::ceil(share * static_cast<float>(allTypes)));
        total += count;
        // A set named twice keeps its first place and takes the later count.
        auto known = std::find_if(table.begin(), table.end(),
                                  [&](const SetCount& s) { return s.setId == setId; });
        if (known != table.end())
            known->count = count;
        else
            table.push_back({setId, count});
    }
    // Rounding up can overshoot, and the first set absorbs the difference. With "a_0.5|b_0.5" and
    // 5 types, both round to 3, the total is 6, and a drops to 2. A lone "a" without a share gets
    // 0 and then all 5 here.
    if (total != allTypes && !table.empty()) table.front().count += allTypes - total;
    return table;
}

std::vector<std::string> CubeData::getCubeData(const Level& lv, int allTypes, LevelSource& source,
                                               engine::Random& random) {
    std::vector<std::string> result;
    std::vector<SetCount> table = shareCounts(lv.itemset, allTypes);
    for (const SetCount& set : table) {
        const std::vector<std::string>* found = source.getCubeTypes(set.setId);
        static const std::vector<std::string> None;
        const std::vector<std::string>& pictures = found ? *found : None;
        int n = set.count;
        int size = static_cast<int>(pictures.size());

        if (size >= n) {
            // Distinct random pictures; a set whose pictures earlier sets have
            // already taken cannot give more than it has left.
            int left =
                static_cast<int>(std::count_if(pictures.begin(), pictures.end(), [&](auto& p) {
                    return std::find(result.begin(), result.end(), p) == result.end();
                }));
            if (left < n) engine::Log::error("not enough pictures left in the set " + set.setId);
            // The bound by left matters: once every picture of the set is taken, the redraws below
            // would never end.
            for (int added = 0; added < std::min(n, left);) {
                const std::string& pick = pictures[random.range(0, size)];
                if (std::find(result.begin(), result.end(), pick) != result.end()) continue;
                result.push_back(pick);
                ++added;
            }
            continue;
        }

        // Too small: all of it, then the shortfall from sets the level does not name.
        result.insert(result.end(), pictures.begin(), pictures.end());
        int missing = n - size;
        std::vector<std::string> excluded;
        for (const SetCount& s : table)
            excluded.push_back(s.setId);
        std::string otherId;
        std::vector<std::string> working;
        const std::vector<std::string>* other = source.getCubeTypesExcept(excluded, otherId);
        if (other) working = *other;
        while (other && static_cast<int>(working.size()) < missing) {
            // Excluding the set just used makes the next query return a different one; the loop
            // ends when enough pictures are gathered or no set remains.
            excluded.push_back(otherId);
            other = source.getCubeTypesExcept(excluded, otherId);
            if (other) working.insert(working.end(), other->begin(), other->end());
        }
        // With a count of 5 and a set of 3, missing is 2, so the first two gathered pictures are
        // added. If the other sets run out, the result is shorter than allTypes.
        int take = std::min(missing, static_cast<int>(working.size()));
        result.insert(result.end(), working.begin(), working.begin() + take);
    }
    return result;
}

}  // namespace game
