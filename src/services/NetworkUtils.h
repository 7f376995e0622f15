#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class FrameClock;
class MainThreadDispatcher;
}  // namespace engine

namespace platform {
class DesktopDevice;
class HttpClient;
struct HttpResponse;
}  // namespace platform

namespace game {

// The first-open report and the network state. The report is one signed GET
// to the tracking endpoint, "<endpoint>/tracker/firstopen/<app id>?<query>",
// carrying the advertising identifier and a few device facts; the network
// state is the device's reachability checked by a request to a probe
// address. Every answer comes back on the main thread. Also parses URL
// query strings.
class NetworkUtils {
public:
    // Parameters by key, in key order.
    using Params = std::map<std::string, std::string>;
    using Callback = std::function<void(bool ok)>;

    struct Config {
        // The tracking endpoint's base address; https when it names no scheme;
        // empty: no report is sent.
        std::string endpoint;
        // The address the connectivity check asks.
        std::string probeUrl;
        double requestTimeoutSeconds = 10;
        double probeTimeoutSeconds = 5;

        // "firstOpen.endpoint", "firstOpen.timeoutSeconds", "network.probeUrl",
        // "network.probeTimeoutSeconds" (environment TRICUBE_FIRSTOPEN_ENDPOINT, ...).
        static Config fromSettings();
    };

    // The transport, the main thread's queue and the clock, while the scene
    // lives; without them nothing is sent.
    static void bind(platform::HttpClient* http, engine::MainThreadDispatcher* dispatcher,
                     const engine::FrameClock* clock);
    static void unbind();
    // Addresses and device other than the settings and the desktop (the
    // simulator, tests); kept until reset.
    static void configure(const Config& config, const platform::DesktopDevice* device = nullptr);
    static void reset();
    // Waits for requests under way to answer (the simulator steps the
    // network with its frames); true when none is left.
    static bool waitForAnswers(double seconds);

    // Asks for the advertising identifier, then reports with it; callback(ok).
    static void ReportFirstOpen(const std::string& appId, Callback callback);
    // Whether a first-open report has somewhere to go (an endpoint is set).
    static bool hasEndpoint();
    // This device's identifier for the report made after the game's consent
    // prompt; empty when the device has none.
    static std::string deviceIdentifier();
    // Reports with the identifier given, as made after the tracking prompt.
    static void ReportFirstOpenATT(const std::string& appId, const std::string& deviceId,
                                   Callback callback);
    static void reportFirstOpenWithParams(const std::string& appId, const std::string& deviceId,
                                          bool appleATT, Callback callback);

    // The report's parameters, without "sign".
    static Params firstOpenParams(const std::string& deviceId, bool appleATT, int rd);
    // Each entry as key=value in key order, joined with "&", as written: the
    // text that is signed.
    static std::string buildParamStr(const Params& params);
    // The same with keys and values percent-encoded: the text that is sent.
    static std::string buildQueryStr(const Params& params);
    // Signs the parameters (with an entry whose key is the app id's first five
    // characters and whose value is "rd"), adds "sign" and gives the query to send.
    static std::string buildSignedFirstOpenEventParam(Params& params, const std::string& appId);
    static std::string Md5Sum(std::string_view text);
    // Everything but letters, digits and "-._~" as %XX.
    static std::string percentEncode(std::string_view text);
    // The full address of a report for the query.
    static std::string firstOpenUrl(const std::string& appId, const std::string& query);

    // The GET of a report: callback(true) only for an answer {"status": 0, ...}.
    static void doTheFirstOpenLogRequest(const std::string& url, Callback callback);
    // Whether the tracking server took the report: an HTTP 2xx answer whose
    // body is a JSON object with the whole number 0 as "status".
    static bool firstOpenAccepted(const platform::HttpResponse& response);

    // Checks the connection and reports the state and how long the check took
    // (LogAdNetstate).
    static void ReportNetState();
    // The device's reachability: "notReachable", "cellular", "wifi" or "unknow".
    static std::string NetState();
    // The last state found, else the device's.
    static std::string GetNetstate();
    static void checkInternetConnection(std::function<void(bool connected)> action);

    // A URL's query as a map: parts split on "&" and ";", values of one key
    // joined with ",".
    static std::map<std::string, std::string> ParseQueryParameters(const std::string& url);

    // The last network state found; empty until the first check answers.
    static inline std::string mState;
};

}  // namespace game
