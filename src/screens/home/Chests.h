#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/EngineServices.h"
#include "engine/core/InstanceClaim.h"
#include "engine/core/StateReport.h"
#include "screens/common/HomeHandOvers.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class PopWindow;

// The home screen's two chests. The star chest fills with the stars won in
// levels, 1000 to a chest; the level chest comes every five levels. A ready
// chest opens into the reward screen; one that is not ready shows a tip that
// says what it needs and offers the next level. Stars won fly into the star
// chest when the player comes home, and are stored before they fly.
//
// Home layout: "right/chest_star" and "right/chest_Level" (buttons), each with
// "opened" (ready look) and "locked"; "right/chest_Level/locked/target lv";
// "right/chest_star/progress/count" and ".../progress/fill" (the star bar);
// "star spawn" where flying stars appear. Tip layout: a pop-up with
// "title/chest name", "chest/star", "chest/level", "chest/level/unlock desp",
// "continue btn" and "close" below "content".
class Chests : public ChestsScreen, public engine::StateReport {
public:
    static constexpr float FlyingStarScale = 2.5f;
    static constexpr float StarSpawnRadius = 80.0f;

    Chests(engine::Node& home, engine::Node& tipWindow, const engine::EngineServices& services);
    // The stars stored, the star chest's count and the chests ready to open,
    // as the simulator's state shows them (ChestsState.cpp).
    void reportState(nlohmann::json& state, const engine::StateView& view) const override;

    void checkBoxes() override;
    engine::Sequence& AddStarToChest(int count) override;

    // A free star picture of the pool, taken, inactive.
    engine::Node* getStar();
    // A point 80 units from mp in a random direction.
    glm::vec2 getStartPos(glm::vec2 mp);

    void OnStarsChestClick();
    void OnLevelChestClick();

    engine::Node* chest_Level = nullptr;
    engine::Node* chest_star = nullptr;
    engine::Text* currStarsDesp = nullptr;
    engine::Node* spawnPoint = nullptr;
    engine::Node* targetPoint = nullptr;
    std::vector<engine::Node*> starsPool;
    engine::Image* StartChestSlider = nullptr;
    bool hasStarsBoxFull = false;
    int starsBoxFullLv = -1;
    bool hasLevelBoxeFull = false;
    int levelBoxLv = -1;
    PopWindow* chestUnopenedTip = nullptr;

private:
    void wireButtons();
    // The star chest's count and bar.
    void showStars(int shown);
    void showLooks(engine::Node* chest, bool ready);
    // Star i of the flight has landed: the chest's count steps on.
    void landed(int origStars, int count, int i);
    void showTip(bool level);

    engine::Node& home;
    engine::EngineServices services;
    engine::InstanceClaim<ChestsScreen> handle{ChestsScreen::Instance, this};
};

}  // namespace game
