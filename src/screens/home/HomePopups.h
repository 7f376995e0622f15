#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineServices.h"
#include "platform/DeviceInfo.h"

namespace engine {
class Node;
}

namespace game {

class TrackingConsent;
class MessageCenter;

// What a home pop-up is built with: its window (built from the row's layout),
// the home button that opens it, the engine's services, the device and the
// player's tracking answer, and the coin counters' messages.
struct HomePopupParts {
    engine::Node& window;
    // The home screen itself when its layout lacks the button.
    engine::Node& button;
    const engine::EngineServices& services;
    const platform::DeviceInfo& device;
    TrackingConsent& consent;
    MessageCenter& coinCounters;
};

// A home pop-up once built: what keeps it alive, and what its button does.
struct HomePopup {
    std::shared_ptr<void> owner;
    std::function<void()> open;
};

// Where the pop-up lies on screen, which is when it is built: with the home
// economy above the level screens, or with the shop above every pop-up of a
// level (the shop opens from them when coins run short).
enum class HomePopupLayer { AboveLevels, WithTheShop };

// One pop-up behind a home button: the button's path in layouts/home.json,
// the layout of its window, its layer and how to build it. The app builds
// every row, in order, and the home screen wires each button to its pop-up.
struct HomePopupRow {
    const char* buttonPath;
    const char* layoutPath;
    HomePopupLayer layer;
    HomePopup (*build)(const HomePopupParts& parts);
};

// The home screen's pop-ups that open from a button of their own. A new one
// is its own files and one row here (and its button in the home layout).
const std::vector<HomePopupRow>& homePopups();

// A pop-up whose button calls its Show().
template <typename PopUp>
HomePopup shownBy(std::shared_ptr<PopUp> popUp) {
    PopUp* shown = popUp.get();
    return {std::move(popUp), [shown] { shown->Show(); }};
}

}  // namespace game
