#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "platform/TestAdNetwork.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class AdMediation;

// Draws what the test ad network has on screen as interface nodes: the
// full-screen test ad with its countdown and close button, the banner strip
// at the bottom, and the native and cross-promotion cards, each over the
// container its show named (none: their own place above the banner). The
// scene puts it as the last child of the canvas, so the ads draw on top of
// everything; the full-screen ad takes every tap while it shows. A tap on an
// ad's body is the network's click; it opens nothing.
class TestAdOverlay : public engine::Component {
public:
    static constexpr const char* LayoutPath = "layouts/test_ad.json";

    TestAdOverlay(platform::TestAdNetwork& network, const AdMediation* mediation)
        : network(network), mediation(mediation) {}
    ~TestAdOverlay() override;

    // Builds the layout as the last child of parent, with the overlay on its
    // root; nullptr when the layout could not be built. The mediation tells
    // where the cards go; without one they keep their own place.
    static TestAdOverlay* create(engine::Node& parent, platform::TestAdNetwork& network,
                                 const AdMediation* mediation = nullptr);

    // Follows the network's state; called once a frame after the network's update.
    void update();

    // "Reward in 4 s", "Reward earned", "You can close this ad in 2 s", or
    // nothing once an interstitial may be closed.
    static std::string countdownText(const platform::AdOverlay& shown);
    static const char* kindText(platform::AdKind kind);

    engine::Node* adNode() const { return ad; }
    engine::Node* bannerNode() const { return banner; }
    engine::Node* nativeNode() const { return nativeCard.node; }
    engine::Node* crossPromoNode() const { return crossPromoCard.node; }

private:
    // A card and the place it has in the layout, to go back to when its
    // container is gone.
    struct Card {
        engine::Node* node = nullptr;
        glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, position{0.0f};
    };

    // Finds the parts of the layout and wires the buttons.
    void bind();
    void bindCard(Card& card, const char* path, bool (platform::TestAdNetwork::*click)());
    // Shows the card while visible, over the container or in its own place.
    void place(Card& card, bool visible, const engine::Node* container);

    platform::TestAdNetwork& network;
    const AdMediation* mediation;
    Card nativeCard, crossPromoCard;
    engine::Node* ad = nullptr;
    engine::Node* banner = nullptr;
    engine::Node* closeButton = nullptr;
    engine::Text* kindLabel = nullptr;
    engine::Text* countdownLabel = nullptr;
    engine::Image* icon = nullptr;
};

}  // namespace game
