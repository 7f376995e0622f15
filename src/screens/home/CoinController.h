#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

// A coin counter widget: shows the stored coin count and follows every change
// of it while its node is active. Its "+" button opens the shop.
//
// Children found by path: "count" (the number) and "plus" (the button).
class CoinController : public engine::Component {
public:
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
    int listener = 0;
    bool bound = false;
};

}  // namespace game
