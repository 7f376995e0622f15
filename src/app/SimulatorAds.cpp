// The simulator's ad commands and the ads' part of its state.
#include "app/GameScene.h"
#include "app/Simulator.h"
#include "platform/TestAdNetwork.h"
#include "services/DesktopAdManager.h"
#include "services/mediation/AdMediation.h"

namespace game {

void Simulator::adsCommand(const SimCommand& c) {
    DesktopAdManager& ads = scene->adManager();
    const std::string& what = c.args[0];
    // The cards show in their own place, as a screen with no container of
    // its own would have them.
    if (what == "native") {
        const std::string& verb = c.args[1];
        if (verb == "load")
            ads.LoadNative();
        else if (verb == "show")
            ads.ShowNative(DesktopAdManager::NATIVE_DEFAULT, nullptr);
        else
            ads.HideNative();
    } else if (what == "crosspromo") {
        if (c.args[1] == "show")
            ads.ShowCrossPromo(nullptr, DesktopAdManager::CROSS_PROMO, "default");
        else
            ads.HideCrossPromo();
    } else {
        scene->testAds().setMode(*platform::adModeFromName(what));
    }
    frames(1);
}

nlohmann::json Simulator::adsState() {
    platform::TestAdNetwork& network = scene->testAds();
    DesktopAdManager& ads = scene->adManager();
    const AdMediation* mediation = ads.mediation();
    return {
        {"ads",
         {{"mode", platform::adModeName(network.mode())},
          {"removed", ads.AdRemoved()},
          {"fullscreen", network.overlay().visible},
          {"banner", network.bannerVisible()},
          {"native", network.nativeVisible()},
          {"nativeLoaded", mediation && mediation->IsNativeReady(DesktopAdManager::NATIVE_DEFAULT)},
          {"crossPromo", network.crossPromoVisible()},
          {"crossPromoReady", network.crossPromoReady()}}}};
}

}  // namespace game
