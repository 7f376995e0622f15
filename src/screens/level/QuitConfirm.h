#pragma once

#include "engine/core/Link.h"

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/EngineServices.h"
#include "engine/core/InstanceClaim.h"

namespace engine {
class Node;
}

namespace game {

class PopWindow;

// The quit confirmation: the first step warns about the life that will be
// lost; when stars were earned in the level a second step slides in and warns
// about them too; the next press quits. Any other way out goes back to play.
class QuitConfirm : public engine::Component {
public:
    static constexpr const char* UnlimitedText = "Are you sure you want to quit?";
    static constexpr const char* LifeText = "You will lose <color=red>1</color> life!";
    // {0} is the star count.
    static constexpr const char* StarsText =
        "You will lose your<color=red><size=62> {0} Stars!</color>";
    static constexpr float SlideSeconds = 0.3f;
    static constexpr float FadeSeconds = 0.15f;

    static inline engine::Link<QuitConfirm> Instance{"QuitConfirm"};

    // Puts the confirmation on the window built from layouts/quit_confirm.json.
    static QuitConfirm* install(engine::Node& window, const engine::EngineServices& services);

    explicit QuitConfirm(const engine::EngineServices& services);
    ~QuitConfirm() override;

    // Opens the confirmation for one quit action.
    void open(std::function<void()> action);
    // "quit btn": the second step, or the quit itself.
    void quitStep();

    PopWindow* homeSure = nullptr;
    // State of one opening.
    int curStep = 1;
    std::function<void()> sureQuiteAction;
    float screenWidth = 0;

private:
    void setup();
    void resumePlay();
    // The screen's width in canvas units of the fitted layout.
    float measureScreenWidth() const;

    engine::EngineServices services;
    // This screen's own handle, held while it lives.
    engine::InstanceClaim<QuitConfirm> instanceClaim{Instance, this};
};

}  // namespace game
