#include "services/NetworkUtils.h"

#include <set>
#include <vector>

#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/res/Settings.h"
#include "platform/DesktopDevice.h"
#include "platform/HttpClient.h"
#include "platform/Md5.h"
#include "services/StatisticsController.h"

namespace game {

namespace {

// Whether any object of the JSON text names one key twice. The parser keeps
// the last of them, so {"status":1,"status":0} would read as accepted.
bool hasRepeatedKey(const std::string& text) {
    struct KeySets : nlohmann::json_sax<nlohmann::json> {
        std::vector<std::set<std::string>> open;
        bool repeated = false;
        bool null() override { return true; }
        bool boolean(bool) override { return true; }
        bool number_integer(number_integer_t) override { return true; }
        bool number_unsigned(number_unsigned_t) override { return true; }
        bool number_float(number_float_t, const string_t&) override { return true; }
        bool string(string_t&) override { return true; }
        bool binary(binary_t&) override { return true; }
        bool start_object(std::size_t) override {
            open.emplace_back();
            return true;
        }
        bool key(string_t& name) override {
            if (!open.back().insert(name).second) repeated = true;
            return !repeated;
        }
        bool end_object() override {
            open.pop_back();
            return true;
        }
        bool start_array(std::size_t) override { return true; }
        bool end_array() override { return true; }
        bool parse_error(std::size_t, const std::string&,
                         const nlohmann::detail::exception&) override {
            return false;
        }
    } sax;
    nlohmann::json::sax_parse(text, &sax, nlohmann::json::input_format_t::json, false);
    return sax.repeated;
}

// What the scene gives while it lives, and what the simulator or a test set.
struct Binding {
    platform::HttpClient* http = nullptr;
    engine::MainThreadDispatcher* dispatcher = nullptr;
    const engine::FrameClock* clock = nullptr;
    std::optional<NetworkUtils::Config> config;
    const platform::DesktopDevice* device = nullptr;
};

Binding& binding() {
    static Binding b;
    return b;
}

const NetworkUtils::Config& config() {
    Binding& b = binding();
    if (!b.config) b.config = NetworkUtils::Config::fromSettings();
    return *b.config;
}

const platform::DesktopDevice& device() {
    static const platform::DesktopDevice desktop;
    const platform::DesktopDevice* given = binding().device;
    return given ? *given : desktop;
}

double realTime() {
    const engine::FrameClock* clock = binding().clock;
    return clock ? clock->realtimeSinceStartup() : 0;
}

int randomRd() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 2147483646)(generator);
}

// The work runs on the main thread at the end of this frame, or now when
// there is no queue (then nothing can be sent either).
void onMainThread(std::function<void()> work) {
    if (engine::MainThreadDispatcher* queue = binding().dispatcher)
        queue->post(std::move(work));
    else
        work();
}

}  // namespace

NetworkUtils::Config NetworkUtils::Config::fromSettings() {
    Config c;
    c.endpoint = engine::Settings::getString("firstOpen.endpoint", c.endpoint);
    c.probeUrl = engine::Settings::getString("network.probeUrl", c.probeUrl);
    c.requestTimeoutSeconds =
        engine::Settings::getNumber("firstOpen.timeoutSeconds", c.requestTimeoutSeconds);
    c.probeTimeoutSeconds =
        engine::Settings::getNumber("network.probeTimeoutSeconds", c.probeTimeoutSeconds);
    return c;
}

void NetworkUtils::bind(platform::HttpClient* http, engine::MainThreadDispatcher* dispatcher,
                        const engine::FrameClock* clock) {
    Binding& b = binding();
    b.http = http;
    b.dispatcher = dispatcher;
    b.clock = clock;
}

void NetworkUtils::unbind() {
    bind(nullptr, nullptr, nullptr);
}

void NetworkUtils::configure(const Config& given, const platform::DesktopDevice* device) {
    binding().config = given;
    binding().device = device;
}

void NetworkUtils::reset() {
    binding() = Binding{};
    mState.clear();
}

bool NetworkUtils::waitForAnswers(double seconds) {
    platform::HttpClient* http = binding().http;
    return !http || http->waitIdle(seconds);
}

void NetworkUtils::ReportFirstOpen(const std::string& appId, Callback callback) {
    engine::Log::info("will request adid/idfa async");
    engine::Log::info("ad device id supported :True");
    platform::DesktopDevice::AdvertisingId answer = device().advertisingId();
    if (!answer.trackingEnabled) {
        engine::Log::warning("tracking is not enabled " + answer.error);
        if (callback) callback(false);
        return;
    }
    engine::Log::info("tracking is enabled " + answer.id);
    reportFirstOpenWithParams(appId, answer.id, false, std::move(callback));
}

bool NetworkUtils::hasEndpoint() {
    return !config().endpoint.empty();
}

std::string NetworkUtils::deviceIdentifier() {
    return device().advertisingId().id;
}

void NetworkUtils::ReportFirstOpenATT(const std::string& appId, const std::string& deviceId,
                                      Callback callback) {
    engine::Log::info("report first open att");
    reportFirstOpenWithParams(appId, deviceId, true, std::move(callback));
}

NetworkUtils::Params NetworkUtils::firstOpenParams(const std::string& deviceId, bool appleATT,
                                                   int rd) {
    const platform::DesktopDevice& facts = device();
    Params params{
        {"device_id", deviceId},
        {"platform", "ANDROID"},
        {"version", facts.appVersion()},
        {"country", facts.countryCode()},
        {"device_model", facts.deviceModel()},
        {"os_version", facts.osVersion()},
        {"rd", std::to_string(rd)},
    };
    if (appleATT) params["track_type"] = "ATT";
    return params;
}

void NetworkUtils::reportFirstOpenWithParams(const std::string& appId, const std::string& deviceId,
                                             bool appleATT, Callback callback) {
    if (appId.empty()) {
        engine::Log::warning("no app id for the first-open report");
        if (callback) callback(false);
        return;
    }
    Params params = firstOpenParams(deviceId, appleATT, randomRd());
    std::string query = buildSignedFirstOpenEventParam(params, appId);
    std::string url = firstOpenUrl(appId, query);
    if (url.empty()) {
        engine::Log::warning("the first-open endpoint is not set (firstOpen.endpoint)");
        if (callback) callback(false);
        return;
    }
    onMainThread(
        [url, callback = std::move(callback)] { doTheFirstOpenLogRequest(url, callback); });
}

std::string NetworkUtils::buildParamStr(const Params& params) {
    std::string out;
    for (const auto& [key, value] : params) {
        if (!out.empty()) out += "&";
        out += key + "=" + value;
    }
    return out;
}

std::string NetworkUtils::buildQueryStr(const Params& params) {
    std::string out;
    for (const auto& [key, value] : params) {
        if (!out.empty()) out += "&";
        out += percentEncode(key) + "=" + percentEncode(value);
    }
    return out;
}

std::string NetworkUtils::buildSignedFirstOpenEventParam(Params& params, const std::string& appId) {
    // The signature covers the parameters as written plus the app id's entry.
    const std::string prefix = appId.substr(0, 5);
    const std::string rd = params.count("rd") ? params.at("rd") : "";
    bool hadEntry = params.count(prefix) > 0;
    std::string previous = hadEntry ? params.at(prefix) : "";
    params[prefix] = rd;
    std::string sign = Md5Sum(buildParamStr(params));
    if (hadEntry)
        params[prefix] = previous;
    else
        params.erase(prefix);
    params["sign"] = sign;
    return buildQueryStr(params);
}

std::string NetworkUtils::Md5Sum(std::string_view text) {
    return platform::md5Hex(text);
}

std::string NetworkUtils::percentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0f];
        }
    }
    return out;
}

std::string NetworkUtils::firstOpenUrl(const std::string& appId, const std::string& query) {
    std::string base = config().endpoint;
    if (base.empty()) return "";
    if (base.find("://") == std::string::npos) base = "https://" + base;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/tracker/firstopen/" + percentEncode(appId) + "?" + query;
}

void NetworkUtils::doTheFirstOpenLogRequest(const std::string& url, Callback callback) {
    engine::Log::info("will request " + url);
    platform::HttpClient* http = binding().http;
    if (!http) {
        engine::Log::warning("no network to send the first-open report on");
        if (callback) callback(false);
        return;
    }
    http->get(url, config().requestTimeoutSeconds,
              [callback = std::move(callback)](const platform::HttpResponse& response) {
                  bool ok = firstOpenAccepted(response);
                  if (callback) callback(ok);
              });
}

bool NetworkUtils::firstOpenAccepted(const platform::HttpResponse& response) {
    if (!response.ok) {
        engine::Log::warning("first-open report failed: " + response.error);
        return false;
    }
    if (response.status < 200 || response.status >= 300) {
        engine::Log::warning("first-open report answered HTTP " + std::to_string(response.status));
        return false;
    }
    // Only the start of the answer goes into the log.
    constexpr std::size_t LoggedBytes = 200;
    engine::Log::info("responeStr is :" + response.body.substr(0, LoggedBytes) +
                      (response.body.size() > LoggedBytes
                           ? " ... (" + std::to_string(response.body.size()) + " bytes)"
                           : ""));
    if (hasRepeatedKey(response.body)) {
        engine::Log::warning("the first-open answer names a key twice; it is not trusted");
        return false;
    }
    nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    if (answer.is_object() && answer.contains("status") && answer["status"].is_number_integer())
        return answer["status"].get<long long>() == 0;
    engine::Log::warning("the first-open answer is not the JSON expected");
    return false;
}

void NetworkUtils::ReportNetState() {
    if (!binding().http) {
        engine::Log::debug("no network to check");
        return;
    }
    double started = realTime();
    onMainThread([started] {
        checkInternetConnection([started](bool connected) {
            mState = NetState();
            if (!connected && mState != "notReachable") mState = "neterror";
            StatisticsController::Instance->LogAdNetstate(mState, realTime() - started);
        });
    });
}

std::string NetworkUtils::NetState() {
    switch (device().reachability()) {
        case platform::Reachability::NotReachable:
            return "notReachable";
        case platform::Reachability::Carrier:
            return "cellular";
        case platform::Reachability::LocalNetwork:
            return "wifi";
        case platform::Reachability::Unknown:
            break;
    }
    return "unknow";
}

std::string NetworkUtils::GetNetstate() {
    return mState.empty() ? NetState() : mState;
}

void NetworkUtils::checkInternetConnection(std::function<void(bool connected)> action) {
    platform::HttpClient* http = binding().http;
    const std::string& probe = config().probeUrl;
    if (!http || probe.empty()) {
        if (action) action(false);
        return;
    }
    // Any answer at all means the address was reached.
    http->get(probe, config().probeTimeoutSeconds,
              [action = std::move(action)](const platform::HttpResponse& response) {
                  if (action) action(response.ok);
              });
}

std::map<std::string, std::string> NetworkUtils::ParseQueryParameters(const std::string& url) {
    std::map<std::string, std::string> result;
    auto question = url.find('?');
    if (question == std::string::npos) return result;
    std::string query = url.substr(question, url.find('#', question) - question);
    std::size_t start = query.find_first_not_of('?');
    if (start == std::string::npos) return result;
    query = query.substr(start);

    auto split = [](const std::string& text, const std::string& separators) {
        std::vector<std::string> pieces;
        std::string piece;
        for (char c : text) {
            if (separators.find(c) != std::string::npos) {
                if (!piece.empty()) pieces.push_back(piece);
                piece.clear();
            } else {
                piece += c;
            }
        }
        if (!piece.empty()) pieces.push_back(piece);
        return pieces;
    };
    for (const std::string& part : split(query, "&;")) {
        std::vector<std::string> pieces = split(part, "=");
        if (pieces.empty()) continue;
        std::string value;
        for (std::size_t i = 1; i < pieces.size(); ++i)
            value += (i > 1 ? "=" : "") + pieces[i];
        auto [entry, added] = result.emplace(pieces[0], value);
        if (!added) entry->second += "," + value;
    }
    return result;
}

}  // namespace game
