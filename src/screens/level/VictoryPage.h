#pragma once

#include "engine/core/Link.h"

#include <glm/glm.hpp>
#include <vector>

#include "board/LevelHandOvers.h"
#include "engine/core/Component.h"
#include "engine/core/EngineServices.h"
#include "engine/core/InstanceClaim.h"

namespace engine {
class Node;
class Sequence;
class Text;
}  // namespace engine

namespace game {

class MultiplierDial;
class PiggyAnimation;
class PopWindow;

// The victory screen: the stars earned, the piggy bank filling before it
// opens, and a video that multiplies the stars by the dial's multiplier.
// Next plays on (or goes home when a chest is due); home goes home. The win
// was stored when the level was won: the screen shows what is stored,
// counting up from what stood before.
class VictoryPage : public engine::Component, public VictoryScreen {
public:
    static constexpr int PiggyStep = 8;

    static inline engine::Link<VictoryPage> Instance{"VictoryPage"};

    // Puts the page on the window built from layouts/victory.json; the piggy
    // bank (layouts/piggy_bank.json) plays before the window opens, so it is
    // a node of its own beside it.
    static VictoryPage* install(engine::Node& window, engine::Node& piggyBank,
                                const engine::EngineServices& services);

    explicit VictoryPage(const engine::EngineServices& services);
    ~VictoryPage() override;

    engine::Text* currStars = nullptr;
    bool canOperate = false;
    int starEarned = 0;
    MultiplierDial* randomAni = nullptr;
    engine::Node* arrow = nullptr;
    engine::Node* vedioBtn = nullptr;
    engine::Node* spawnPoint = nullptr;
    engine::Node* targetPoint = nullptr;
    std::vector<engine::Node*> starsPool;
    engine::Node* piggyBankAni = nullptr;
    PopWindow* pop = nullptr;

    void Show(int stars) override;
    engine::Sequence& AddPiggyBank();
    void checkRating();
    void OnNextClick();
    void OnHomeClick();
    void OnVedioClick();
    engine::Sequence& flyExtraStars(int count);
    engine::Node* getStar();
    glm::vec2 getStartPos(glm::vec2 mp);

    // A star chest or a level chest waits to be opened on the home screen.
    bool isChestDue() const;

private:
    void setup();
    // Hides the window, then the play screen and the board, and goes home.
    void leaveHome(bool operateAfter);
    void setStarText(int stars);
    // Where a canvas point lies in the stars' parent.
    glm::vec3 toStarSpace(glm::vec2 canvasPoint) const;

    engine::EngineServices services;
    PiggyAnimation* piggyAnimation = nullptr;
    engine::Text* piggyText = nullptr;
    // The board knows the page by its interface.
    engine::InstanceClaim<VictoryScreen> screenHandle{VictoryScreen::Instance, this};
    // This screen's own handle, held while it lives.
    engine::InstanceClaim<VictoryPage> instanceClaim{Instance, this};
};

}  // namespace game
