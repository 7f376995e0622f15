#include "services/TestAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/BackStack.h"
#include "services/mediation/AdMediation.h"

namespace game {

namespace {

using platform::AdKind;

// Countdowns summed from frame steps land a hair off whole seconds.
constexpr double Epsilon = 1e-6;

// A layout part by path; a missing one is logged and left out.
engine::Node* part(engine::Node& root, const char* path) {
    engine::Node* found = root.find(path);
    if (!found) engine::Log::error(std::string("test ad layout has no \"") + path + "\"");
    return found;
}

}  // namespace

TestAdOverlay* TestAdOverlay::create(engine::Node& parent, platform::TestAdNetwork& network,
                                     const AdMediation* mediation) {
    engine::Node* root = engine::LayoutLoader::load(LayoutPath, parent);
    if (!root) return nullptr;
    auto* overlay = root->addComponent<TestAdOverlay>(network, mediation);
    overlay->bind();
    overlay->update();
    return overlay;
}

void TestAdOverlay::bind() {
    engine::Node& root = *node();
    ad = part(root, "ad");
    banner = part(root, "banner");
    closeButton = part(root, "ad/close");
    if (engine::Node* n = part(root, "ad/card/kind")) kindLabel = n->getComponent<engine::Text>();
    if (engine::Node* n = part(root, "ad/card/countdown pill/countdown"))
        countdownLabel = n->getComponent<engine::Text>();
    if (engine::Node* n = part(root, "ad/card/icon plate/icon"))
        icon = n->getComponent<engine::Image>();

    if (closeButton) {
        if (auto* button = closeButton->getComponent<engine::Button>())
            button->setOnClick([this] {
                network.closeOverlay();
                // The ad goes this frame, not the next.
                update();
            });
    }
    // The advertiser's link: a tap on the card, not on the close button.
    if (engine::Node* card = part(root, "ad/card"))
        if (auto* button = card->getComponent<engine::Button>())
            button->setOnClick([this] { network.clickOverlay(); });
    bindCard(nativeCard, "native", &platform::TestAdNetwork::clickNative);
    bindCard(crossPromoCard, "cross promo", &platform::TestAdNetwork::clickCrossPromo);
}

void TestAdOverlay::bindCard(Card& card, const char* path,
                             bool (platform::TestAdNetwork::*click)()) {
    card.node = part(*node(), path);
    if (!card.node) return;
    if (auto* rect = card.node->getComponent<engine::RectTransform>()) {
        card.anchorMin = rect->anchorMin;
        card.anchorMax = rect->anchorMax;
        card.position = rect->anchoredPosition();
    }
    if (auto* button = card.node->getComponent<engine::Button>())
        button->setOnClick([this, click] { (network.*click)(); });
}

void TestAdOverlay::place(Card& card, bool visible, const engine::Node* container) {
    if (!card.node) return;
    card.node->setActive(visible);
    auto* rect = card.node->getComponent<engine::RectTransform>();
    if (!visible || !rect) return;
    if (!container || !container->activeInHierarchy()) {
        rect->anchorMin = card.anchorMin;
        rect->anchorMax = card.anchorMax;
        rect->setAnchoredPosition(card.position);
        card.node->setLocalScale(1.0f);
        return;
    }
    // Over the container, scaled to fit inside it, centred: the overlay's
    // root fills the canvas, so canvas units are its own.
    const engine::UiRect host = engine::RectTransform::rectOf(*container);
    const engine::UiRect root = engine::RectTransform::rectOf(*node());
    const glm::vec2 hostSize = host.max - host.min;
    const glm::vec2 cardSize = rect->sizeDelta;
    const float scale = std::min(hostSize.x / cardSize.x, hostSize.y / cardSize.y);
    rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
    rect->setAnchoredPosition((host.min + host.max) * 0.5f - (root.min + root.max) * 0.5f);
    card.node->setLocalScale(std::max(0.0f, scale));
}

TestAdOverlay::~TestAdOverlay() {
    BackStack::remove(this);
}

void TestAdOverlay::update() {
    platform::AdOverlay shown = network.overlay();
    if (banner) banner->setActive(network.bannerVisible());
    place(nativeCard, network.nativeVisible(), mediation ? mediation->nativeContainer() : nullptr);
    place(crossPromoCard, network.crossPromoVisible(),
          mediation ? mediation->crossPromoContainer() : nullptr);
    if (ad) ad->setActive(shown.visible);
    // The ad covers every window: back closes it once it may be closed.
    BackStack::follow(this, ad && shown.visible, BackStack::Layer::FullScreenAd, [this] {
        BackStack::press(closeButton ? closeButton->getComponent<engine::Button>() : nullptr);
    });
    if (!shown.visible) return;

    if (kindLabel) kindLabel->text = kindText(shown.kind);
    if (countdownLabel) countdownLabel->text = countdownText(shown);
    if (icon) icon->icon = shown.kind == AdKind::Rewarded ? "video" : "film";
    // The pill goes with its text once an interstitial may be closed.
    if (countdownLabel && countdownLabel->node()->parent())
        countdownLabel->node()->parent()->setActive(!countdownLabel->text.empty());
    if (closeButton) closeButton->setActive(shown.canClose);
}

std::string TestAdOverlay::countdownText(const platform::AdOverlay& shown) {
    int seconds = static_cast<int>(std::ceil(shown.secondsLeft - Epsilon));
    if (shown.kind == AdKind::Rewarded) {
        if (seconds <= 0) return "Reward earned";
        return "Reward in " + std::to_string(seconds) + " s";
    }
    if (shown.canClose) return "";
    return "You can close this ad in " + std::to_string(seconds) + " s";
}

const char* TestAdOverlay::kindText(AdKind kind) {
    return kind == AdKind::Rewarded ? "Rewarded video" : "Interstitial";
}

}  // namespace game
