#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/TestAdNetwork.h"

namespace platform {

// One interstitial, rewarded video or native ad of the test network for one
// ad unit id, as a network's SDK hands them out: load it, show it once it has
// loaded, and hear what happens through the callbacks. A full-screen ad covers
// the screen; a native ad is a small card that a screen hosts until it is
// hidden. After a show the object may be loaded again. Destroying it
// withdraws it from the network; no callback of it runs afterwards.
class TestAd {
public:
    TestAd(TestAdNetwork& network, AdKind kind, std::string adUnitId);
    ~TestAd();
    TestAd(const TestAd&) = delete;
    TestAd& operator=(const TestAd&) = delete;

    // Asks for an ad; ignored while one is loading, loaded or showing.
    void load();
    bool isLoaded() const;
    bool isLoading() const { return state == State::Loading; }
    // Covers the screen with the loaded ad (a native ad: puts its card up);
    // false, with no callback, when nothing is loaded or another ad of its
    // kind is up.
    bool show();
    // A native ad's card goes down; onClosed follows. Nothing for others.
    void hide();

    AdKind kind() const { return adKind; }
    const std::string& adUnitId() const { return unitId; }

    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onFailedToLoad;
    // The ad covers the screen: one impression.
    std::function<void()> onOpening;
    // What the impression earned, in millionths of the currency.
    std::function<void(std::int64_t valueMicros, const std::string& currencyCode)> onPaid;
    std::function<void()> onClicked;
    // A rewarded video watched to its end; comes just before onClosed.
    std::function<void()> onUserEarnedReward;
    std::function<void()> onClosed;

private:
    friend class TestAdNetwork;
    enum class State { Idle, Loading, Loaded, Failed, Showing };

    void startLoad();
    // Load time passes; the answer comes when the delay is over.
    void advanceLoad(double dt);
    void finishLoad();
    // Ready for the show (or not), by the network's mode.
    void withdraw();

    TestAdNetwork& network;
    AdKind adKind;
    std::string unitId;
    std::uint64_t serial = 0;
    State state = State::Idle;
    double loadLeft = 0;
};

}  // namespace platform
