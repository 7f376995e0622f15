#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "services/AnalyticsBackendManager.h"

namespace game {

// A back end, ready from the start, that keeps every user property set, in
// order, and the latest value of each.
class RecordingAnalyticsBackend : public AnalyticsBackendManager {
public:
    std::vector<std::pair<std::string, std::string>> calls;
    std::map<std::string, std::string> properties;

protected:
    void setUserProperty(const std::string& name, const std::string& property) override {
        calls.emplace_back(name, property);
        properties[name] = property;
    }
    // A back end that is always ready.
    void initialize(std::function<void(bool available)> callback) override {
        if (callback) callback(true);
    }
};

}  // namespace game
