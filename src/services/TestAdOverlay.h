#pragma once

#include <string>

#include "engine/core/Component.h"
#include "platform/TestAdNetwork.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

// Draws what the test ad network has on screen as interface nodes: the
// full-screen test ad with its countdown and close button, and the banner
// strip at the bottom. The scene puts it as the last child of the canvas, so
// the ad draws on top of everything and takes every tap while it shows.
class TestAdOverlay : public engine::Component {
public:
    static constexpr const char* LayoutPath = "layouts/test_ad.json";

    explicit TestAdOverlay(platform::TestAdNetwork& network) : network(network) {}
    ~TestAdOverlay() override;

    // Builds the layout as the last child of parent, with the overlay on its
    // root; nullptr when the layout could not be built.
    static TestAdOverlay* create(engine::Node& parent, platform::TestAdNetwork& network);

    // Follows the network's state; called once a frame after the network's update.
    void update();

    // "Reward in 4 s", "Reward earned", "You can close this ad in 2 s", or
    // nothing once an interstitial may be closed.
    static std::string countdownText(const platform::AdOverlay& shown);
    static const char* kindText(platform::AdKind kind);

    engine::Node* adNode() const { return ad; }
    engine::Node* bannerNode() const { return banner; }

private:
    // Finds the parts of the layout and wires the close button.
    void bind();

    platform::TestAdNetwork& network;
    engine::Node* ad = nullptr;
    engine::Node* banner = nullptr;
    engine::Node* closeButton = nullptr;
    engine::Text* kindLabel = nullptr;
    engine::Text* countdownLabel = nullptr;
    engine::Image* icon = nullptr;
};

}  // namespace game
