#pragma once

#include <optional>
#include <string>
#include <utility>

namespace platform {

// The link the app was opened with, as a social SDK would hand it over. On the
// desktop it comes from the command line ("--deeplink URL"); it is taken once.
class DeepLink {
public:
    DeepLink() = default;
    explicit DeepLink(std::string url) { set(std::move(url)); }

    // An empty text means no link.
    void set(std::string url);
    bool pending() const { return link.has_value(); }
    // The link the first time, nothing afterwards.
    std::optional<std::string> take();

private:
    std::optional<std::string> link;
};

}  // namespace platform
