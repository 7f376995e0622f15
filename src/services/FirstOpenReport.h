#pragma once

#include <functional>
#include <string>

namespace game {

// The one report of the app's very first start to the tracking endpoint. The
// analytics façade decides when it is due and records that it was accepted;
// the report itself (the request and its answer) is this interface's. The
// scene hands its report to the façade.
class FirstOpenReport {
public:
    virtual ~FirstOpenReport() = default;

    // Sends the report for the app id; `callback(accepted)` runs once, on the
    // main thread.
    virtual void ReportFirstOpen(const std::string& appId,
                                 std::function<void(bool accepted)> callback) = 0;
    // The same once the player allowed it in the game's own consent prompt:
    // with this device's identifier, marked as made after the prompt.
    virtual void ReportFirstOpenATT(const std::string& appId,
                                    std::function<void(bool accepted)> callback) = 0;
};

}  // namespace game
