// The bodies of the tracking server's answers to the first-open report: only a
// 2xx answer whose body is {"status": 0, ...} counts as taken. The first byte
// picks the HTTP status, the rest is the body.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzTargets.h"
#include "platform/HttpClient.h"
#include "services/NetworkUtils.h"

namespace fuzz {

int httpBody(const std::uint8_t* data, std::size_t size) {
    quietLog();
    static const long statuses[] = {200, 204, 299, 301, 404, 500};
    platform::HttpResponse response;
    response.ok = true;
    response.status = size > 0 ? statuses[data[0] % 6] : 200;
    response.body = size > 0 ? std::string(text(data + 1, size - 1)) : std::string();
    bool accepted = game::NetworkUtils::firstOpenAccepted(response);
    require(!accepted || response.status / 100 == 2, "only a 2xx answer is taken");
    return 0;
}

}  // namespace fuzz

TRICUBE_FUZZ_TARGET(fuzz::httpBody)
