#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/CubeDesp.h"
#include "board/SlotDesp.h"
#include "data/ApplicationModel.h"
#include "data/MusicController.h"
#include "doubles/RecordingHaptics.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Clock.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace boardtest {

// A board with a level on it, facing the camera square, whose cubes tests
// give picture types by letter ('A' is type 1). Sounds, haptics and the new
// calls to the screens are recorded with the game time they came at.
struct TrayFixture : BoardFixture {
    struct Timed {
        std::string what;
        double at;
    };

    engine::MemoryPreferenceStore prefs;
    engine::ManualClock wallClock;
    engine::SilentSoundPlayer sound;
    game::RecordingHaptics haptics;
    std::vector<Timed> sounds;
    std::vector<Timed> hooked;
    std::vector<bool> hintStates;

    void SetUp() override {
        BoardFixture::SetUp();
        // Sound and vibration switches read as on from an empty store.
        game::ApplicationModel::bind(prefs, wallClock);
        sound.setListener([this](const std::string& name) { sounds.push_back({name, now()}); });
        game::MusicController::bind(&sound);
        game::Haptics::Instance = &haptics;
        screens.onPauseTimeCD = [this] { hook("pauseTimeCD"); };
        screens.onCalcuCombo = [this] { hook("calcuCombo"); };
        screens.onFlyStar = [this](glm::vec3, int order) {
            hook("flyStar " + std::to_string(order));
        };
        screens.onRevive = [this](const std::string& reason) { hook("revive " + reason); };
        screens.onSuccess = [this] { hook("onSuccess"); };
        screens.onVictory = [this](int stars) {
            hook("victory " + std::to_string(stars) + " at level " +
                 std::to_string(progress.level));
        };
        screens.starCount = 3;
        screens.onSetHintState = [this](bool on) { hintStates.push_back(on); };
        levels.sets = {{"A", sheetPictures(1, 40)}};
        progress.level = 2;
        progress.tutor1 = progress.tutor2 = true;
    }
    void TearDown() override {
        if (game::MusicController::player() == &sound) game::MusicController::bind(nullptr);
        game::Haptics::Instance = nullptr;
        game::ApplicationModel::reset();
    }

    double now() const { return clock.time(); }
    void hook(const std::string& what) { hooked.push_back({what, now()}); }
    std::vector<std::string> hookNames() const {
        std::vector<std::string> names;
        for (const Timed& t : hooked)
            names.push_back(t.what);
        return names;
    }
    int soundCount(const std::string& name) const {
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                              [&](const Timed& t) { return t.what == name; }));
    }

    // Plays level 2 on a generated box; after the drop-in the shape faces
    // the camera square, so a ray through a cube's middle finds that cube.
    void play(const std::string& box, const std::string& tighten = "0") {
        game::Level lv;
        lv.level = 2;
        lv.time = 10;
        lv.shapeId = box;
        // Few pictures: tests give the cubes their types themselves.
        lv.rate = 0.1f;
        lv.itemset = "A_1";
        lv.tighten = tighten;
        levels.levels = {lv};
        gm->GoToLevel(2);
        finishDrop();
        for (engine::Node* root :
             {gm->cubeRoot, gm->cubeSubRoot, gm->cubeRoot_shadow, gm->cubeSubRoot_shadow})
            root->setLocalRotation(glm::quat(1, 0, 0, 0));
        shape = gm->allCubes;
        calls.clear();
    }
    // Gives the cubes of the shape types by letter, in build order.
    void setTypes(const std::string& letters) {
        for (size_t i = 0; i < letters.size() && i < shape.size(); ++i)
            shape[i]->cubeType = letters[i] - 'A' + 1;
    }
    static char letter(const game::CubeDesp* cube) {
        return static_cast<char>('A' + cube->cubeType - 1);
    }
    std::string trayLetters() const {
        std::string out;
        for (const game::CubeDesp* cube : gm->cubesInSlots)
            out += letter(cube);
        return out;
    }
    // The first cube of that letter still in the shape.
    game::CubeDesp* inShape(char type) {
        for (game::CubeDesp* cube : gm->allCubes)
            if (letter(cube) == type) return cube;
        ADD_FAILURE() << "no cube " << type << " in the shape";
        return nullptr;
    }

    // A real tap through the gesture source on the middle of the cube.
    void tap(game::CubeDesp* cube) {
        ASSERT_TRUE(cube);
        glm::vec2 p(camera.worldToScreenPoint(cube->node()->position()));
        ASSERT_EQ(gm->cubeUnderFinger(p), cube);
        gestures.pointerDown(p.x, p.y, clock.time());
        gestures.pointerUp(p.x, p.y, clock.time());
        frame();
    }
    void tapLetters(const std::string& letters) {
        for (char type : letters)
            tap(inShape(type));
    }
    void run(float seconds) {
        int frames = static_cast<int>(seconds / Frame + 0.5f);
        for (int i = 0; i < frames; ++i)
            frame();
    }
    // Every slot holds the tray entry of its index and nothing else.
    void expectLayout() {
        for (size_t i = 0; i < gm->waitZoneSlots.size(); ++i) {
            game::CubeDesp* expected = i < gm->cubesInSlots.size() ? gm->cubesInSlots[i] : nullptr;
            EXPECT_EQ(gm->waitZoneSlots[i]->CurrCubeHolder(), expected) << "slot " << i;
        }
    }

    std::vector<game::CubeDesp*> shape;
};

}  // namespace boardtest
