#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "art/Silhouette.h"
#include "data/CatalogueRules.h"
#include "engine/render/Png.h"
#include "engine/res/Resources.h"

namespace {

// Above this, two pictures differ by little more than colour on a tray cube
// (a kiwi and a cookie, pancakes and a hamburger).
constexpr double LookAlike = 0.70;
constexpr int Grid = 12;

nlohmann::json content(const std::string& name) {
    std::ifstream in(std::string(TRICUBE_SOURCE_DIR) + "/content/" + name);
    return nlohmann::json::parse(in);
}

}  // namespace

// No level deals two pictures whose outline and lightness, at tray size, are
// nearly the same: players tell the pictures apart by shape, not colour only.
TEST(Lookalikes, NoLevelDealsTwoPicturesThatLookAlike) {
    std::map<std::string, std::vector<std::string>> sets;
    for (auto& set : content("item_sets.json"))
        sets[set["id"]] = game::CatalogueRules::split(set["types"].get<std::string>(), '|');

    std::map<int, engine::Bitmap> sheets;
    std::map<std::string, art::Glance> glances;
    auto glance = [&](const std::string& picture) -> const art::Glance& {
        auto it = glances.find(picture);
        if (it != glances.end()) return it->second;
        auto parsed = game::CatalogueRules::parsePicture(picture);
        if (!sheets.count(parsed->sheet)) {
            auto image = engine::loadPng(engine::Resources::pathOf(
                "textures/sheet" + std::to_string(parsed->sheet) + ".png"));
            EXPECT_TRUE(image) << "sheet " << parsed->sheet;
            sheets[parsed->sheet] = image ? *image : engine::Bitmap(1024, 1024);
        }
        return glances[picture] =
                   art::glanceOf(sheets[parsed->sheet], art::cellRegion(parsed->cell), Grid);
    };

    std::set<std::pair<std::string, std::string>> checked;
    for (auto& level : content("levels.json")) {
        auto shares = game::CatalogueRules::parseShares(level["itemset"].get<std::string>());
        ASSERT_TRUE(shares);
        std::vector<std::string> pictures;
        for (auto& share : *shares)
            pictures.insert(pictures.end(), sets[share.setId].begin(), sets[share.setId].end());
        std::sort(pictures.begin(), pictures.end());
        for (std::size_t i = 0; i < pictures.size(); ++i)
            for (std::size_t j = i + 1; j < pictures.size(); ++j) {
                if (!checked.insert({pictures[i], pictures[j]}).second) continue;
                EXPECT_LT(art::alike(glance(pictures[i]), glance(pictures[j])), LookAlike)
                    << pictures[i] << " and " << pictures[j] << ", first dealt together by level "
                    << level["level"];
            }
    }
}
