#include "board/PictureColours.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/res/Resources.h"

namespace game {

namespace {

const glm::vec4 Gold{1.0f, 0.86f, 0.35f, 1.0f};

glm::vec4 fromHex(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return Gold;
    try {
        unsigned long value = std::stoul(text.substr(1), nullptr, 16);
        return {((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f,
                (value & 0xff) / 255.0f, 1.0f};
    } catch (const std::exception&) {
        return Gold;
    }
}

// Read once, on the first merge.
const std::map<std::pair<int, int>, glm::vec4>& table() {
    static const std::map<std::pair<int, int>, glm::vec4> colours = [] {
        std::map<std::pair<int, int>, glm::vec4> out;
        auto text = engine::Resources::readText("textures/pictures.json");
        if (!text) return out;
        auto index = nlohmann::json::parse(*text, nullptr, false);
        if (!index.is_object()) return out;
        for (auto& [sheet, cells] : index.items()) {
            if (!cells.is_array()) continue;
            int sheetNumber = std::atoi(sheet.c_str());
            for (auto& cell : cells)
                if (cell.is_object() && cell.value("cell", 0) > 0)
                    out[{sheetNumber, cell.value("cell", 0)}] =
                        fromHex(cell.value("colour", std::string()));
        }
        return out;
    }();
    return colours;
}

}  // namespace

void PictureColours::preload() {
    table();
}

glm::vec4 PictureColours::of(int sheet, int cell) {
    auto found = table().find({sheet, cell});
    return found == table().end() ? Gold : found->second;
}

}  // namespace game
