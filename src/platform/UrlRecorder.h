#pragma once

#include <string>
#include <vector>

#include "engine/core/InstanceClaim.h"
#include "platform/UrlOpener.h"

namespace platform {

// Writes down the links the game asks to open instead of opening them (the
// simulator and tests): nothing leaves the machine.
class UrlRecorder : public UrlOpener {
public:
    void open(const std::string& url) override { urls.push_back(url); }

    // The links asked for since the last take, oldest first.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(urls);
        return taken;
    }
    const std::vector<std::string>& opened() const { return urls; }

private:
    std::vector<std::string> urls;
    engine::InstanceClaim<UrlOpener> handle{UrlOpener::Instance, this};
};

}  // namespace platform
