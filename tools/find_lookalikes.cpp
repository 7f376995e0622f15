#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "art/Silhouette.h"
#include "data/CatalogueRules.h"
#include "engine/render/Png.h"

// Lists the pictures that a level may deal together and that differ by little
// more than colour: pairs whose glances (outline and lightness on a 12 x 12
// grid, about what a cube in the tray shows) agree more than the threshold.
//   find_lookalikes SHEETS_DIR ITEM_SETS.json LEVELS.json [--threshold T]
//                   [--contact FILE.png]
// Prints one line a pair, the closest first: the agreement, both pictures
// with their names from SHEETS_DIR/pictures.json, and the levels that deal
// both; --contact draws the pairs side by side, small and large, to judge
// them by eye. Exits 1 when any pair is listed.
namespace {

constexpr int Grid = 12;

nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// One row a pair: both pictures at 18 and at 64 pixels.
void writeContact(const std::vector<std::pair<double, std::pair<std::string, std::string>>>& close,
                  std::map<int, engine::Bitmap>& sheets, const std::string& file) {
    constexpr int Small = 18, Large = 64, RowHeight = 70, Rows = 60;
    int rows = std::min<int>(Rows, static_cast<int>(close.size()));
    engine::Bitmap out(2 * (Small + Large) + 50, std::max(1, rows) * RowHeight);
    out.fill({255, 255, 255, 255});
    auto paste = [&](const std::string& picture, int left, int top, int size) {
        auto parsed = game::CatalogueRules::parsePicture(picture);
        if (!parsed || !sheets.count(parsed->sheet)) return;
        const engine::Bitmap& sheet = sheets[parsed->sheet];
        art::Region cell = art::cellRegion(parsed->cell);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Box filter from the cell down to the wanted size.
                glm::vec4 sum(0);
                int x0 = cell.left + x * cell.width / size,
                    x1 = cell.left + (x + 1) * cell.width / size;
                int y0 = cell.top + y * cell.height / size,
                    y1 = cell.top + (y + 1) * cell.height / size;
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx) {
                        glm::vec4 p(sheet.at(sx, sy));
                        sum += glm::vec4(glm::vec3(p) * (p.a / 255.0f), p.a);
                    }
                float n = static_cast<float>((x1 - x0) * (y1 - y0));
                float a = sum.a / n / 255.0f;
                glm::vec3 rgb = glm::vec3(sum) / n + glm::vec3(255.0f * (1 - a));
                out.set(left + x, top + y, glm::u8vec4(glm::vec4(rgb, 255)));
            }
    };
    for (int r = 0; r < rows; ++r) {
        int top = r * RowHeight + 3;
        paste(close[r].second.first, 4, top, Small);
        paste(close[r].second.second, 4 + Small + 4, top, Small);
        paste(close[r].second.first, 2 * Small + 20, top, Large);
        paste(close[r].second.second, 2 * Small + 24 + Large, top, Large);
    }
    engine::savePng(out, file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: find_lookalikes SHEETS_DIR ITEM_SETS.json LEVELS.json"
                     " [--threshold T] [--contact FILE.png]\n";
        return 2;
    }
    const std::string sheets = argv[1];
    double threshold = 0.8;
    std::string contact;
    for (int i = 4; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--threshold") threshold = std::atof(argv[i + 1]);
        if (std::string(argv[i]) == "--contact") contact = argv[i + 1];
    }
    nlohmann::json sets = readJson(argv[2]), levels = readJson(argv[3]);
    nlohmann::json names = readJson(sheets + "/pictures.json");
    if (!sets.is_array() || !levels.is_array()) {
        std::cerr << "find_lookalikes: cannot read the catalogue\n";
        return 2;
    }

    std::map<std::string, std::vector<std::string>> setPictures;
    for (auto& set : sets)
        setPictures[set.value("id", "")] = game::CatalogueRules::split(set.value("types", ""), '|');

    // The outline of every picture, read once.
    std::map<int, engine::Bitmap> sheetImages;
    std::map<std::string, art::Glance> outlines;
    auto outlineOf = [&](const std::string& picture) -> const art::Glance* {
        if (auto it = outlines.find(picture); it != outlines.end()) return &it->second;
        auto parsed = game::CatalogueRules::parsePicture(picture);
        if (!parsed) return nullptr;
        if (!sheetImages.count(parsed->sheet)) {
            auto image =
                engine::loadPng(sheets + "/sheet" + std::to_string(parsed->sheet) + ".png");
            if (!image) return nullptr;
            sheetImages[parsed->sheet] = std::move(*image);
        }
        return &(outlines[picture] = art::glanceOf(sheetImages[parsed->sheet],
                                                   art::cellRegion(parsed->cell), Grid));
    };
    auto nameOf = [&](const std::string& picture) {
        auto parsed = game::CatalogueRules::parsePicture(picture);
        if (!parsed) return std::string("?");
        for (auto& entry : names[std::to_string(parsed->sheet)])
            if (entry.value("cell", 0) == parsed->cell) return entry.value("name", "?");
        return std::string("?");
    };

    // Every pair a level may deal, with the levels that may deal it.
    std::map<std::pair<std::string, std::string>, std::set<int>> pairs;
    for (auto& level : levels) {
        auto shares = game::CatalogueRules::parseShares(level.value("itemset", ""));
        if (!shares) continue;
        std::vector<std::string> pictures;
        for (auto& share : *shares)
            for (auto& picture : setPictures[share.setId])
                pictures.push_back(picture);
        std::sort(pictures.begin(), pictures.end());
        pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
        for (std::size_t i = 0; i < pictures.size(); ++i)
            for (std::size_t j = i + 1; j < pictures.size(); ++j)
                pairs[{pictures[i], pictures[j]}].insert(level.value("level", 0));
    }

    std::vector<std::pair<double, std::pair<std::string, std::string>>> close;
    for (auto& [pair, levelsDealing] : pairs) {
        const art::Glance* a = outlineOf(pair.first);
        const art::Glance* b = outlineOf(pair.second);
        if (!a || !b) continue;
        double agreement = art::alike(*a, *b);
        if (agreement >= threshold) close.push_back({agreement, pair});
    }
    std::sort(close.begin(), close.end(), [](auto& x, auto& y) { return x.first > y.first; });
    for (auto& [agreement, pair] : close) {
        const std::set<int>& dealing = pairs[pair];
        std::printf("%.2f  %s %s  %s %s  levels %d..%d (%zu)\n", agreement, pair.first.c_str(),
                    nameOf(pair.first).c_str(), pair.second.c_str(), nameOf(pair.second).c_str(),
                    *dealing.begin(), *dealing.rbegin(), dealing.size());
    }
    if (!contact.empty()) writeContact(close, sheetImages, contact);
    return close.empty() ? 0 : 1;
}
