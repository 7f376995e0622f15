#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class MessageCenter;

// A coin counter widget: shows the stored coin count and follows every change
// of it while its node is active. Its "+" button opens the shop.
//
// Children found by path: "count" (the number) and "plus" (the button).
class CoinController : public engine::Component {
public:
    // coinCounters: tells every new count to show; it outlives the widget.
    explicit CoinController(MessageCenter& coinCounters) : coinCounters(coinCounters) {}

    engine::Text* textNumber = nullptr;
    // What "+" does; the home screen's shop when empty.
    std::function<void()> onPlus;

    // "9998", then "10.0K" from 9999 on (thousands with one decimal).
    static std::string coinText(int count);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    void onCoinChanged(int to);
    void OnPlusClick();

private:
    void bind();
    MessageCenter& coinCounters;
    int listener = 0;
    bool bound = false;
};

}  // namespace game
