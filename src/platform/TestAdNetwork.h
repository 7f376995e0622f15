#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Listeners.h"

namespace platform {

// The ad formats: two full-screen units and the banner.
enum class AdKind { Interstitial, Rewarded, Banner };

// How the test network answers.
//   Normal   - loads take the load delay; shown ads wait for the close button.
//   Ready    - both units are ready from the start and reload at once.
//   Unready  - nothing is ever ready; loads end in a failure after the load delay.
//   Skip     - ready at once; a shown ad closes itself at the next update, unrewarded.
//   Complete - ready at once; a shown ad closes itself at the next update, a
//              rewarded video with its reward.
enum class AdMode { Normal, Ready, Unready, Skip, Complete };

enum class AdEventType { Loaded, Shown, Closed, Rewarded, Failed };

// What observers hear; `message` explains a failure.
struct AdEvent {
    AdEventType type;
    AdKind kind;
    std::string message;
};

// What the full-screen test ad shows, for the interface layer to draw.
// A rewarded video offers its close button from the start (closing early skips
// it); an interstitial offers it once its countdown is over.
struct AdOverlay {
    bool visible = false;
    AdKind kind = AdKind::Interstitial;
    double secondsLeft = 0;
    bool canClose = false;
};

const char* adKindName(AdKind kind);
const char* adModeName(AdMode mode);
std::optional<AdMode> adModeFromName(std::string_view name);
const char* adEventTypeName(AdEventType type);

// An ad network in the test mode of a real SDK: ads load after a short delay,
// show a labelled full-screen test ad with a countdown, and reload after
// closing. Everything advances in update(dt) on game time from the frame loop.
class TestAdNetwork {
public:
    struct Config {
        double loadDelaySeconds = 1.5;
        double rewardedSeconds = 5;
        double interstitialSeconds = 3;
        AdMode mode = AdMode::Normal;

        // Each field from its setting, else the default above: "ads.loadDelaySeconds",
        // "ads.rewardedSeconds", "ads.interstitialSeconds", "ads.mode".
        static Config fromSettings();
    };
    using ClosedCallback = std::function<void(bool rewarded)>;
    using Listener = std::function<void(const AdEvent&)>;

    TestAdNetwork() : TestAdNetwork(Config::fromSettings()) {}
    explicit TestAdNetwork(Config config);

    // Asks for an interstitial or rewarded video. Ignored while that unit is
    // loading, ready or showing, and for the banner.
    void load(AdKind kind);
    bool isReady(AdKind kind) const;
    bool isLoading(AdKind kind) const;

    // Shows a ready unit. `onClosed` runs exactly once when it closes. Returns
    // false, showing nothing and never calling back, when the unit is not ready
    // or another full-screen ad is up.
    bool show(AdKind kind, ClosedCallback onClosed);

    AdOverlay overlay() const;
    // The overlay's close button. Returns false when there is nothing to close
    // or the button is not offered yet.
    bool closeOverlay();

    void showBanner();
    void hideBanner();
    // A requested banner is on screen unless the network has no fill.
    bool bannerVisible() const { return bannerWanted && currentMode != AdMode::Unready; }

    // Switches behaviour at run time (the simulator's "ads ready|unready|skip|complete").
    void setMode(AdMode mode);
    AdMode mode() const { return currentMode; }

    void update(double dt);

    int addListener(Listener listener) { return listeners.add(std::move(listener)); }
    void removeListener(int id) { listeners.remove(id); }

private:
    enum class UnitState { Idle, Loading, Ready, Failed, Showing };
    struct Unit {
        UnitState state = UnitState::Idle;
        double loadLeft = 0;
    };

    Unit& unit(AdKind kind) { return kind == AdKind::Rewarded ? rewarded : interstitial; }
    const Unit& unit(AdKind kind) const {
        return kind == AdKind::Rewarded ? rewarded : interstitial;
    }
    void startLoad(AdKind kind);
    void advanceLoad(AdKind kind, double dt);
    void advanceOverlay(double dt);
    void finishShow(bool earned);
    void emit(AdEventType type, AdKind kind, std::string message = "");

    Config config;
    AdMode currentMode;
    Unit interstitial;
    Unit rewarded;

    // The full-screen ad now showing.
    AdOverlay shown;
    double showElapsed = 0;
    bool closeItself = false;
    ClosedCallback pendingClosed;

    bool bannerWanted = false;
    Listeners<const AdEvent&> listeners;
};

}  // namespace platform
