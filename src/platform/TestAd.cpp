#include "platform/TestAd.h"

#include <utility>

namespace platform {

namespace {

// Load time is summed from frame steps; this much is "no time left".
constexpr double Epsilon = 1e-6;

}  // namespace

TestAd::TestAd(TestAdNetwork& network, AdKind kind, std::string adUnitId)
    : network(network), adKind(kind), unitId(std::move(adUnitId)) {
    network.attach(*this);
}

TestAd::~TestAd() {
    network.detach(*this);
}

void TestAd::load() {
    if (state == State::Idle || state == State::Failed) startLoad();
}

bool TestAd::isLoaded() const {
    return state == State::Loaded && network.mode() != AdMode::Unready;
}

bool TestAd::show() {
    if (!isLoaded()) return false;
    if (adKind == AdKind::Native) return network.presentNative(*this);
    return network.present(*this);
}

void TestAd::hide() {
    if (adKind == AdKind::Native) network.takeDownNative(*this);
}

void TestAd::startLoad() {
    if (network.loadsAtOnce()) {
        state = State::Loading;
        finishLoad();
        return;
    }
    state = State::Loading;
    loadLeft = network.config().loadDelaySeconds;
    // A zero delay answers at once rather than at the next frame.
    advanceLoad(0);
}

void TestAd::advanceLoad(double dt) {
    if (state != State::Loading) return;
    loadLeft -= dt;
    if (loadLeft > Epsilon) return;
    finishLoad();
}

void TestAd::finishLoad() {
    // The state is settled before the callback, which may show or destroy the ad.
    if (network.mode() == AdMode::Unready) {
        withdraw();
        return;
    }
    state = State::Loaded;
    auto loaded = onLoaded;
    if (loaded) loaded();
}

void TestAd::withdraw() {
    state = State::Failed;
    auto failed = onFailedToLoad;
    if (failed) failed("no fill");
}

}  // namespace platform
