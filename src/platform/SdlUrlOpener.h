#pragma once

#include "engine/core/InstanceClaim.h"
#include "platform/UrlOpener.h"

namespace platform {

// Hands links to the system's URL opener (the desktop's default mail program
// or browser). A link the system refuses is logged and dropped.
class SdlUrlOpener : public UrlOpener {
public:
    void open(const std::string& url) override;

private:
    engine::InstanceClaim<UrlOpener> handle{UrlOpener::Instance, this};
};

}  // namespace platform
