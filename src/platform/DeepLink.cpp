#include "platform/DeepLink.h"

#include <utility>

namespace platform {

void DeepLink::set(std::string url) {
    if (url.empty())
        link.reset();
    else
        link = std::move(url);
}

std::optional<std::string> DeepLink::take() {
    return std::exchange(link, std::nullopt);
}

}  // namespace platform
