#pragma once

#include <functional>
#include <string>

#include "services/FirstOpenReport.h"
#include "services/NetworkUtils.h"

namespace game {

// The first-open report as the analytics façade asks for it, sent by the
// network helper to the tracking endpoint.
class NetworkFirstOpenReport : public FirstOpenReport {
public:
    void ReportFirstOpen(const std::string& appId,
                         std::function<void(bool accepted)> callback) override {
        NetworkUtils::ReportFirstOpen(appId, std::move(callback));
    }
    void ReportFirstOpenATT(const std::string& appId,
                            std::function<void(bool accepted)> callback) override {
        NetworkUtils::ReportFirstOpenATT(appId, NetworkUtils::deviceIdentifier(),
                                         std::move(callback));
    }
};

}  // namespace game
