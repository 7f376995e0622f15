#pragma once

#include "engine/core/Link.h"

#include <string>

#include "engine/core/EngineServices.h"
#include "engine/core/InstanceClaim.h"
#include "engine/core/StateReport.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

// The reward screen of an opened chest: the box shakes and opens, then deals
// two cards, 4 to 20 coins and one hint or undo. The chest counts as opened
// and the booster is given the moment it opens; the coins come with the
// collect button and fly into the coin counter.
//
// Layout: "black bg" and "content" with "title", "box" (its "closed" and
// "open" looks: "open/base" and "open/lid", the halves of one picture; "rays",
// "glow" and "flash" for the light), "card spawn", "card1 end", "card2 end", "card1" and
// "card2" (each with "icon" and "num"), and "get btn".
class ChestOpenedAnimation : public engine::StateReport {
public:
    static inline engine::Link<ChestOpenedAnimation> Instance{"ChestOpenedAnimation"};

    static constexpr int MinCoins = 4;
    static constexpr int MaxCoins = 20;
    static constexpr float CardTurnDegrees = 72.0f;
    static constexpr float CardStartScale = 0.5f;
    static constexpr float CardDealSeconds = 0.4f;

    ChestOpenedAnimation(engine::Node& root, const engine::EngineServices& services);
    ~ChestOpenedAnimation();
    ChestOpenedAnimation(const ChestOpenedAnimation&) = delete;
    ChestOpenedAnimation& operator=(const ChestOpenedAnimation&) = delete;
    // The reward on show, as the simulator's state shows it
    // (ChestOpenedAnimationState.cpp).
    void reportState(nlohmann::json& state, const engine::StateView& view) const override;

    // Opens chest number chestLv of the kind and plays the reward.
    void Show(bool isLevel, int chestLv);
    // The collect button.
    void OnGetClick();
    bool isShowing() const;

    engine::Node* card1 = nullptr;
    engine::Node* card2 = nullptr;
    engine::Node* card1EndPos = nullptr;
    engine::Node* card2EndPos = nullptr;
    engine::Node* cardSpawnPoint = nullptr;
    engine::Node* boxAni = nullptr;
    engine::Node* getBtn = nullptr;
    bool isLevel = false;
    int chestLv = 0;
    engine::Text* chestName = nullptr;
    int coinNum = 0;
    // "hint" or "undo": the booster of this opening.
    std::string booster;

private:
    void giveReward();
    void setUpCard(engine::Node* card, const std::string& icon, const std::string& num);
    void makeCardAni(engine::Node* card, engine::Node* endPos);
    void playBox();
    void countCoinsUp();

    engine::Node& root;
    engine::EngineServices services;
    // This screen's own handle, held while it lives.
    engine::InstanceClaim<ChestOpenedAnimation> instanceClaim{Instance, this};
};

}  // namespace game
