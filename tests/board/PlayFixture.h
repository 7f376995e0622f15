#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/CubeDesp.h"
#include "board/ObjectPool.h"
#include "board/SlotDesp.h"
#include "data/ApplicationModel.h"
#include "data/MusicController.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Clock.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace boardtest {

// A board with box levels 1 to 8 of one picture sheet, a recording sound
// player, and helpers to run the frame clock and to pick cubes.
struct PlayFixture : BoardFixture {
    engine::SilentSoundPlayer soundPlayer;
    // The sound and vibration switches are read from stored player values.
    engine::MemoryPreferenceStore store;
    engine::ManualClock wallClock;

    void SetUp() override {
        BoardFixture::SetUp();
        game::ApplicationModel::reset();
        game::ApplicationModel::bind(store, wallClock);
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
        soundPlayer.setListener([this](const std::string& name) { sounds.push_back(name); });
        game::MusicController::bind(&soundPlayer);
        screens.onSetHintState = [this](bool on) { hintStates.push_back(on); };
        screens.onSetUndoState = [this](bool on) { undoStates.push_back(on); };
    }
    void TearDown() override {
        if (game::MusicController::player() == &soundPlayer) game::MusicController::bind(nullptr);
        game::ApplicationModel::reset();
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

    // A cube into the tray the way a tap sends it (on the undo stack).
    void tapIntoTray(game::CubeDesp* cube) { gm->AddCubeToSlot(cube); }

    // Keeps the board cubes that pass and parks the others out of sight.
    template <typename Keep>
    void keepOnly(Keep keep) {
        std::vector<game::CubeDesp*> kept;
        for (game::CubeDesp* cube : gm->allCubes) {
            if (keep(cube))
                kept.push_back(cube);
            else
                cube->Destroy(rig.pool->node());
        }
        gm->allCubes = kept;
    }
    game::CubeDesp* cubeAt(glm::vec3 cell) const {
        for (game::CubeDesp* cube : gm->allCubes)
            if (cube->posInMap == cell) return cube;
        return nullptr;
    }

    std::vector<std::string> sounds;
    std::vector<bool> hintStates;
    std::vector<bool> undoStates;
};

}  // namespace boardtest
