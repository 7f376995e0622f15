#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/CubeDesp.h"
#include "board/SlotDesp.h"
#include "services/RecordingAdManager.h"

namespace boardtest {

// A board with box levels 1 to 8 of one picture sheet, a recording ad façade
// and helpers to run the frame clock and to pick cubes by type.
struct PlayFixture : BoardFixture {
    game::RecordingAdManager ads;

    void SetUp() override {
        BoardFixture::SetUp();
        game::AdManager::Instance = &ads;
        levels.sets = {{"A", sheetPictures(1, 40)}};
        for (int n = 1; n <= 8; ++n) {
            game::Level lv;
            lv.level = n;
            lv.time = 10;
            lv.shapeId = "3_3_3";
            lv.rate = 1.0f;
            lv.itemset = "A_1";
            lv.tighten = "0";
            levels.levels.push_back(lv);
        }
        gm->materials.resize(1);
        // Sounds and booster-button states are recorded.
        ctx().hooks.playSound = [this](const std::string& name) { sounds.push_back(name); };
        ctx().hooks.setHintState = [this](bool on) { hintStates.push_back(on); };
        ctx().hooks.setUndoState = [this](bool on) { undoStates.push_back(on); };
        gm->addCubeLogicFn = [this](game::CubeDesp* cube) { addToTray(cube); };
    }
    void TearDown() override {
        if (game::AdManager::Instance == &ads) game::AdManager::Instance = nullptr;
    }

    game::BoardContext& ctx() { return gm->context(); }

    // Builds the level as the stored current level and lands the drop-in.
    void play(int level) {
        progress.level = level;
        gm->GoToLevel(level);
        finishDrop();
    }
    void run(float seconds) {
        int frames = static_cast<int>(seconds / Frame + 0.5f);
        for (int i = 0; i < frames; ++i)
            frame();
    }

    // The board cubes grouped by type, in board order.
    std::map<int, std::vector<game::CubeDesp*>> boardByType() const {
        std::map<int, std::vector<game::CubeDesp*>> byType;
        for (game::CubeDesp* cube : gm->allCubes)
            byType[cube->cubeType].push_back(cube);
        return byType;
    }
    std::vector<int> trayTypes() const {
        std::vector<int> types;
        for (game::CubeDesp* cube : gm->cubesInSlots)
            types.push_back(cube->cubeType);
        return types;
    }

    // A cube into the tray the way a tap sends it: on the undo stack, next to
    // its own kind, every slot holding the entry of its index.
    void tapIntoTray(game::CubeDesp* cube) {
        gm->placedCubes.push_back(cube);
        addToTray(cube);
    }
    void addToTray(game::CubeDesp* cube) {
        auto& board = gm->allCubes;
        board.erase(std::find(board.begin(), board.end(), cube));
        auto& tray = gm->cubesInSlots;
        auto last = std::find_if(tray.rbegin(), tray.rend(), [cube](game::CubeDesp* c) {
            return c->cubeType == cube->cubeType;
        });
        tray.insert(last == tray.rend() ? tray.end() : last.base(), cube);
        for (size_t i = 0; i < gm->waitZoneSlots.size(); ++i)
            gm->waitZoneSlots[i]->CurrCubeHolder(i < tray.size() ? tray[i] : nullptr);
        for (auto& group : gm->pairs)
            if (group.size() < 3 && group.front()->cubeType == cube->cubeType) {
                group.push_back(cube);
                return;
            }
        gm->pairs.push_back({cube});
    }

    std::vector<std::string> sounds;
    std::vector<bool> hintStates;
    std::vector<bool> undoStates;
};

}  // namespace boardtest
