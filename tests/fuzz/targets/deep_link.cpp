// Links the game is opened with ("tricube://open?utm_campaign=spring") and
// URL queries in general, through both query readers. A value written with
// the game's own percent-encoding reads back as written.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzTargets.h"
#include "services/NetworkUtils.h"
#include "services/QueryParameters.h"

namespace fuzz {

int deepLink(const std::uint8_t* data, std::size_t size) {
    quietLog();
    std::string url(text(data, size));
    for (const auto& [key, value] : game::ParseQueryParameters(url)) {
        require(!key.empty(), "a query key is never empty");
        for (unsigned char c : key + value)
            require(c >= 0x20 && c != 0x7F, "no control character reaches a query value");
    }
    game::NetworkUtils::ParseQueryParameters(url);

    // The input as one value, encoded and read back (less its control characters).
    std::string expected;
    for (unsigned char c : url)
        if (c >= 0x20 && c != 0x7F) expected += static_cast<char>(c);
    std::string link = "tricube://open?campaign=" + game::NetworkUtils::percentEncode(url);
    if (link.size() <= game::MaxLinkLength) {
        auto query = game::ParseQueryParameters(link);
        require(query["campaign"] == expected, "an encoded value reads back as written");
    }
    return 0;
}

}  // namespace fuzz

TRICUBE_FUZZ_TARGET(fuzz::deepLink)
