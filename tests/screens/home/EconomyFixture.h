/*
 * Lets tests of the shop and offer screens run without a real purchase or coin flight: the board
 * and the coin awards write their calls into one shared log, which tests then search. The fixture
 * also loads layouts onto the canvas and has helpers that find, press and read nodes by path. A
 * path that leads nowhere fails the test but does not stop it.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/LevelHandOvers.h"
#include "data/MusicController.h"
#include "engine/core/EngineServices.h"
#include "engine/core/InstanceClaim.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "screens/ScreenDoubles.h"
#include "screens/SoundDoubles.h"
#include "screens/home/HomeFixture.h"
#include "screens/home/ShopPage.h"

namespace game::testing {

// Coin awards written down as "AddCoins 300 purchase_piggy"; nothing flies.
class RecordingCoinFlights : public CoinFlights {
public:
    explicit RecordingCoinFlights(CallLog& log) : log(log) {}
    // Calls done before returning, so a caller's follow-up runs inside its own AddCoins call. The
    // stored coin count is left as it is; look for the amount in the log instead.
    void AddCoins(int count, engine::Node*, const std::string& origin,
                  std::function<void()> done) override {
        log.add("AddCoins " + std::to_string(count) + " " + origin);
        if (done) done();
    }
    void HoldCoins(int count) override { log.add("HoldCoins " + std::to_string(count)); }
    void FlyHeldCoins(int count, engine::Node*, const std::string& origin,
                      std::function<void()> done) override {
        log.add("FlyHeldCoins " + std::to_string(count) + " " + origin);
        if (done) done();
    }

private:
    CallLog& log;
    engine::InstanceClaim<CoinFlights> handle{CoinFlights::Instance, this};
};

// The home screens of the economy on the home fixture: the board that sells
// (it writes "Purchase NAME" and grants when told), coin awards and sounds
// written down, the shop (closed, so bought coins fly to the home counter)
// and layouts loaded onto the canvas.
struct EconomyFixture : HomeFixture {
    // Comes first because board and coins write to it: members are built in this order and
    // destroyed in reverse.
    CallLog calls;
    RecordingBoard board{calls};
    RecordingCoinFlights coins{calls};
    RecordingSoundPlayer sounds;
    engine::EngineServices services{tweens, routines, random, clock};
    engine::Node* shopNode = layout(ShopPage::LayoutPath);
    ShopPage shop{*shopNode, tweens, routines, clock, coinCounters};

    EconomyFixture() { MusicController::bind(&sounds); }
    // The body runs before the members are destroyed, so MusicController lets go of sounds while
    // it still exists.
    ~EconomyFixture() override { MusicController::bind(nullptr); }

    engine::Node* layout(const char* path) {
        engine::Node* root = engine::LayoutLoader::load(path, canvas);
        EXPECT_TRUE(root) << path;
        return root;
    }
    // Gives null for a missing node or a null root after failing the test; click then does
    // nothing, text gives "" and shown gives false.
    static engine::Node* at(engine::Node* root, const std::string& path) {
        engine::Node* node = root ? root->find(path) : nullptr;
        EXPECT_TRUE(node) << path;
        return node;
    }
    static void click(engine::Node* root, const std::string& path) {
        if (engine::Node* node = at(root, path)) node->getComponent<engine::Button>()->click();
    }
    static std::string text(engine::Node* root, const std::string& path) {
        engine::Node* node = at(root, path);
        return node ? node->getComponent<engine::Text>()->text : "";
    }
    // Also false when a parent is hidden, even if the node itself is active.
    static bool shown(engine::Node* root, const std::string& path) {
        engine::Node* node = at(root, path);
        return node && node->activeInHierarchy();
    }
    // Compares whole log entries, so product must be the full name as logged.
    int purchases(const std::string& product) const {
        return int(std::count(calls.entries.begin(), calls.entries.end(), "Purchase " + product));
    }
};

}  // namespace game::testing
