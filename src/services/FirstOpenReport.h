#pragma once

#include "engine/core/Link.h"

#include <functional>
#include <string>

namespace game {

// The one report of the app's very first start to the tracking endpoint. The
// analytics façade decides when it is due and records that it was accepted;
// the report itself (the request and its answer) is this interface's.
class FirstOpenReport {
public:
    // Claimed by the report the scene builds while it lives.
    static inline engine::Link<FirstOpenReport> Instance{"FirstOpenReport"};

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
