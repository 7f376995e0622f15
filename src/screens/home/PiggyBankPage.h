#pragma once

#include "engine/core/Link.h"

#include <string>

#include "data/PlayerValues.h"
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

class PiggyBankController;
class PopWindow;

// The piggy bank pop-up and, through its button, the home screen's piggy
// bank. From level 6 every won level drops 50 coins in, up to 600; from 300
// on the player can break it for real money and gets every coin in it.
//
// Layout below "content": "pigs/pig1" to "pig3" (below 300, below 600,
// full), "progress" with "progress/fill", "coins" with "coins/count", "desp",
// "purchase btn" with its looks "green" and "gray" and "price", "tips" and
// "close btn".
class PiggyBankPage : public PiggyBankScreen, public engine::StateReport {
public:
    static inline engine::Link<PiggyBankPage> Instance{"PiggyBankPage"};

    static constexpr int BreakableCoins = static_cast<int>(PiggyBankBreakable);
    static constexpr float TipsSeconds = 2.0f;

    // root: the pop-up; button: the home screen's piggy bank button.
    PiggyBankPage(engine::Node& root, engine::Node& button, const engine::EngineServices& services);
    ~PiggyBankPage();
    PiggyBankPage(const PiggyBankPage&) = delete;
    PiggyBankPage& operator=(const PiggyBankPage&) = delete;
    // The coins in the bank and whether its pop-up shows, as the
    // simulator's state shows them (PiggyBankPageState.cpp).
    void reportState(nlohmann::json& state, const engine::StateView& view) const override;

    void SetState() override;
    bool todayIsNotified() override;
    void TodayNotified() override;
    void Show() override;
    void Hide();
    // The buy button: the store from 300 coins on (once an opening), else the hint.
    void Purchase();
    bool isShowing() const;

    engine::Node* greeBtn = nullptr;
    engine::Node* grayBtn = nullptr;
    engine::Node* tips = nullptr;
    engine::Image* piggyProgress = nullptr;
    engine::Text* piggyCoinsDesp = nullptr;
    engine::Text* currCoins = nullptr;
    engine::Node* pigs[3] = {};
    engine::Node* purchaseBtn = nullptr;

private:
    void initPage();
    // The store granted the piggy bank.
    void purchased();

    engine::Node& page;
    PopWindow* pop = nullptr;
    PiggyBankController* button = nullptr;
    bool paidThisOpening = false;
    engine::EngineServices services;
    engine::InstanceClaim<PiggyBankScreen> handle{PiggyBankScreen::Instance, this};
    // This screen's own handle, held while it lives.
    engine::InstanceClaim<PiggyBankPage> instanceClaim{Instance, this};
};

}  // namespace game
