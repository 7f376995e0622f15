#include "services/NetworkUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "doubles/LocalHttpServer.h"
#include "doubles/RecordingStatistics.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/res/Settings.h"
#include "platform/DesktopDevice.h"
#include "platform/HttpClient.h"

using game::NetworkUtils;
using game::testing::LocalHttpServer;

namespace {

// A device with fixed facts, awkward ones among them.
struct FixedDevice : platform::DesktopDevice {
    platform::Reachability reach = platform::Reachability::LocalNetwork;
    bool tracking = true;

    platform::Reachability reachability() const override { return reach; }
    std::string appVersion() const override { return "1.2.3"; }
    std::string countryCode() const override { return "GB"; }
    std::string deviceModel() const override { return "Pixel 7 & Co"; }
    std::string osVersion() const override { return "Android 14 (beta)"; }
    AdvertisingId advertisingId() const override {
        if (!tracking) return {"", false, "limit ad tracking"};
        return {"dev id/1", true, ""};
    }
};

// NetworkUtils over a real client and a local server, answered on this thread.
struct NetworkRig {
    engine::MainThreadDispatcher dispatcher;
    platform::HttpClient http{dispatcher};
    FixedDevice device;
    LocalHttpServer server;
    game::RecordingStatistics stats;
    std::vector<bool> answers;

    NetworkRig() {
        NetworkUtils::bind(&http, &dispatcher, nullptr);
        point(server.base());
        game::StatisticsController::Instance = &stats;
    }
    ~NetworkRig() {
        NetworkUtils::reset();
        game::StatisticsController::Instance = nullptr;
    }
    void point(const std::string& base, double timeout = 2) {
        NetworkUtils::Config config;
        config.endpoint = base;
        config.probeUrl = base.empty() ? "" : base + "/generate_204";
        config.requestTimeoutSeconds = timeout;
        config.probeTimeoutSeconds = timeout;
        NetworkUtils::configure(config, &device);
    }
    NetworkUtils::Callback answer() {
        std::thread::id main = std::this_thread::get_id();
        return [this, main](bool ok) {
            // Every answer comes on the main thread, through the dispatcher.
            EXPECT_EQ(std::this_thread::get_id(), main);
            answers.push_back(ok);
        };
    }
    // The main thread's frames until every request has answered.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            dispatcher.runPending();
            ASSERT_TRUE(NetworkUtils::waitForAnswers(10));
        }
        dispatcher.runPending();
    }
};

struct NetworkFixture : ::testing::Test, NetworkRig {};

// The signature the tracker would compute from what it received: the
// parameters without "sign", plus the app id's first five characters as a
// key with the value of "rd", written as key=value in key order.
std::string signatureOf(const LocalHttpServer::Received& request, const std::string& appId) {
    NetworkUtils::Params params;
    for (auto& [key, value] : request.params)
        if (key != "sign") params[key] = value;
    params[appId.substr(0, 5)] = params["rd"];
    return NetworkUtils::Md5Sum(NetworkUtils::buildParamStr(params));
}

}  // namespace

TEST(NetworkUtils, Md5IsTheStandardDigestOfTheUtf8Bytes) {
    EXPECT_EQ(NetworkUtils::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(NetworkUtils::Md5Sum("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(NetworkUtils::Md5Sum("\xc3\xa9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");
}

// The signature covers the values as they are; what is sent has them
// percent-encoded, so a space or "&" in a device fact cannot break the query.
TEST(NetworkUtils, TheSignatureCoversRawValuesAndTheQueryEncodesThem) {
    FixedDevice device;
    NetworkUtils::configure({}, &device);
    struct Case {
        bool att;
        const char* sign;
        const char* trackType;
    };
    for (const Case& c : {Case{false, "cf69a96c86684c664c9b78b5d6c175f6", ""},
                          Case{true, "6d32cc049a4d73bb4e2f25dee2057635", "track_type=ATT&"}}) {
        SCOPED_TRACE(c.att);
        NetworkUtils::Params params = NetworkUtils::firstOpenParams("dev id/1", c.att, 12345);
        EXPECT_EQ(NetworkUtils::buildParamStr(params),
                  std::string("country=GB&device_id=dev id/1&device_model=Pixel 7 & Co&"
                              "os_version=Android 14 (beta)&platform=ANDROID&rd=12345&") +
                      (c.att ? "track_type=ATT&" : "") + "version=1.2.3");
        std::string query = NetworkUtils::buildSignedFirstOpenEventParam(params, "tricube01");
        EXPECT_EQ(params.at("sign"), c.sign);
        // The app id's entry is signed, never sent.
        EXPECT_EQ(params.count("tricu"), 0u);
        EXPECT_EQ(query,
                  std::string("country=GB&device_id=dev%20id%2F1&device_model=Pixel%207%20%26%20Co&"
                              "os_version=Android%2014%20%28beta%29&platform=ANDROID&rd=12345&"
                              "sign=") +
                      c.sign + "&" + c.trackType + "version=1.2.3");
    }
    NetworkUtils::reset();
}

TEST_F(NetworkFixture, TheFirstOpenReportIsOneSignedGetTheTrackerCanCheck) {
    NetworkUtils::ReportFirstOpen("tricube01", answer());
    // Nothing is sent, nor answered, before the main thread's queue runs.
    EXPECT_TRUE(server.requests().empty());
    settle();
    EXPECT_EQ(answers, std::vector<bool>{true});

    std::vector<LocalHttpServer::Received> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests.front();
    EXPECT_EQ(request.path, "/tracker/firstopen/tricube01");
    std::multimap<std::string, std::string> facts{{"country", "GB"},
                                                  {"device_id", "dev id/1"},
                                                  {"device_model", "Pixel 7 & Co"},
                                                  {"os_version", "Android 14 (beta)"},
                                                  {"platform", "ANDROID"},
                                                  {"version", "1.2.3"}};
    for (auto& [key, value] : facts) {
        ASSERT_EQ(request.params.count(key), 1u) << key;
        EXPECT_EQ(request.params.find(key)->second, value);
    }
    EXPECT_EQ(request.params.count("track_type"), 0u);
    EXPECT_EQ(request.params.size(), facts.size() + 2);
    long long rd = std::stoll(request.params.find("rd")->second);
    EXPECT_GE(rd, 0);
    EXPECT_LT(rd, 2147483647LL);
    EXPECT_EQ(request.params.find("sign")->second, signatureOf(request, "tricube01"));

    // The report made after the tracking prompt says so.
    NetworkUtils::ReportFirstOpenATT("tricube01", "idfa-2", answer());
    settle();
    ASSERT_EQ(server.requests().size(), 2u);
    const LocalHttpServer::Received att = server.requests().back();
    EXPECT_EQ(att.params.find("track_type")->second, "ATT");
    EXPECT_EQ(att.params.find("device_id")->second, "idfa-2");
    EXPECT_EQ(att.params.find("sign")->second, signatureOf(att, "tricube01"));
}

TEST_F(NetworkFixture, OnlyAJsonAnswerWithStatusZeroIsAccepted) {
    struct Case {
        int status;
        const char* body;
        bool ok;
    };
    for (const Case& c :
         {Case{200, R"({"status":0,"msg":"ok"})", true}, Case{200, R"({"status":1})", false},
          Case{200, R"({"status":"0"})", false}, Case{200, R"({"msg":"ok"})", false},
          Case{200, "[0]", false}, Case{200, "<html>accepted</html>", false}, Case{200, "", false},
          Case{500, R"({"status":0})", false}, Case{404, R"({"status":0})", false},
          // The parser keeps the last of a repeated key: such an answer is not trusted.
          Case{200, R"({"status":1,"status":0})", false},
          Case{200, R"({"a":{"b":1,"b":2},"status":0})", false},
          Case{200, R"({"a":{"status":1},"status":0})", true}}) {
        SCOPED_TRACE(c.body);
        answers.clear();
        server.answer(c.status, c.body);
        NetworkUtils::ReportFirstOpen("tricube01", answer());
        settle();
        EXPECT_EQ(answers, std::vector<bool>{c.ok});
    }
}

TEST(NetworkUtils, EveryTransportFailureGivesFalseOnce) {
    struct Case {
        const char* name;
        std::function<void(NetworkRig&)> arrange;
        const char* appId;
        std::size_t sent;
    };
    for (const Case& c : std::vector<Case>{
             {"a refused connection", [](NetworkRig& f) { f.server.stop(); }, "tricube01", 0},
             {"a server slower than the timeout",
              [](NetworkRig& f) {
                  f.server.answer(200, R"({"status":0})", 3);
                  f.point(f.server.base(), 0.3);
              },
              "tricube01", 1},
             {"no endpoint set", [](NetworkRig& f) { f.point(""); }, "tricube01", 0},
             {"no transport", [](NetworkRig&) { NetworkUtils::unbind(); }, "tricube01", 0},
             {"tracking off", [](NetworkRig& f) { f.device.tracking = false; }, "tricube01", 0},
             {"no app id", [](NetworkRig&) {}, "", 0},
         }) {
        SCOPED_TRACE(c.name);
        NetworkRig f;
        c.arrange(f);
        engine::LogCapture log;
        NetworkUtils::ReportFirstOpen(c.appId, f.answer());
        f.settle();
        EXPECT_EQ(f.answers, std::vector<bool>{false});
        EXPECT_EQ(f.server.requests().size(), c.sent);
        EXPECT_FALSE(log.texts(engine::LogLevel::Warning).empty());
    }
}

TEST(NetworkUtils, TheEndpointIsHttpsUnlessItSaysOtherwiseAndComesFromTheSettings) {
    struct Case {
        const char* endpoint;
        const char* url;
    };
    for (const Case& c :
         {Case{"tracker.example.org", "https://tracker.example.org/tracker/firstopen/app%201?q=1"},
          Case{"https://tracker.example.org/",
               "https://tracker.example.org/tracker/firstopen/app%201?q=1"},
          Case{"http://127.0.0.1:8080", "http://127.0.0.1:8080/tracker/firstopen/app%201?q=1"},
          Case{"", ""}}) {
        SCOPED_TRACE(c.endpoint);
        NetworkUtils::Config config;
        config.endpoint = c.endpoint;
        NetworkUtils::configure(config);
        EXPECT_EQ(NetworkUtils::firstOpenUrl("app 1", "q=1"), c.url);
    }
    NetworkUtils::reset();

    engine::Settings::set("firstOpen.endpoint", "tracker.example.org");
    engine::Settings::set("network.probeTimeoutSeconds", 2.5);
    NetworkUtils::Config read = NetworkUtils::Config::fromSettings();
    EXPECT_EQ(read.endpoint, "tracker.example.org");
    EXPECT_DOUBLE_EQ(read.probeTimeoutSeconds, 2.5);
    // The environment overrides a setting, as for every setting.
    setenv("TRICUBE_FIRSTOPEN_ENDPOINT", "http://127.0.0.1:9000", 1);
    EXPECT_EQ(NetworkUtils::Config::fromSettings().endpoint, "http://127.0.0.1:9000");
    unsetenv("TRICUBE_FIRSTOPEN_ENDPOINT");
    engine::Settings::reload();
    // The shipped settings send no report until an endpoint is set, and probe over https.
    EXPECT_EQ(NetworkUtils::Config::fromSettings().endpoint, "");
    EXPECT_EQ(engine::Settings::getString("firstOpen.appId"), "tricube01");
}

TEST(NetworkUtils, TheNetworkStateComesFromReachabilityAndTheProbe) {
    struct Case {
        const char* name;
        platform::Reachability reach;
        int probe;  // 0 answers, 1 refused, 2 slower than the timeout
        const char* state;
    };
    using R = platform::Reachability;
    for (const Case& c :
         {Case{"a network that answers", R::LocalNetwork, 0, "wifi"},
          Case{"a network that cannot reach", R::LocalNetwork, 1, "neterror"},
          Case{"a network too slow", R::LocalNetwork, 2, "neterror"},
          Case{"no network", R::NotReachable, 1, "notReachable"},
          Case{"a carrier", R::Carrier, 0, "cellular"}, Case{"unknown", R::Unknown, 0, "unknow"}}) {
        SCOPED_TRACE(c.name);
        NetworkRig f;
        f.device.reach = c.reach;
        if (c.probe == 1) f.server.stop();
        if (c.probe == 2) {
            f.server.answer(204, "", 3);
            f.point(f.server.base(), 0.3);
        }
        // Before any check the state is the device's own.
        EXPECT_EQ(NetworkUtils::GetNetstate(), NetworkUtils::NetState());
        NetworkUtils::ReportNetState();
        f.settle();
        ASSERT_EQ(f.stats.netstates.size(), 1u);
        EXPECT_EQ(f.stats.netstates[0].state, c.state);
        EXPECT_GE(f.stats.netstates[0].delay, 0);
        EXPECT_EQ(NetworkUtils::GetNetstate(), c.state);
        if (c.probe != 1) {
            ASSERT_EQ(f.server.requests().size(), 1u);
            EXPECT_EQ(f.server.requests()[0].path, "/generate_204");
        }
    }
}

TEST(NetworkUtils, QueryParametersSplitOnAmpersandAndSemicolonAndMergeRepeats) {
    using Map = std::map<std::string, std::string>;
    struct Case {
        const char* url;
        Map parsed;
    };
    for (const Case& c : std::vector<Case>{
             {"tricube://open?a=1&b=2;a=3&c", {{"a", "1,3"}, {"b", "2"}, {"c", ""}}},
             {"tricube://open", {}},
             {"tricube://open?", {}},
             {"??x=1&&;y=2#frag", {{"x", "1"}, {"y", "2"}}},
             {"https://e.org/p?link=a=b=c&empty=", {{"link", "a=b=c"}, {"empty", ""}}},
             {"https://e.org/p?utm_campaign=summer%20sale", {{"utm_campaign", "summer%20sale"}}},
         }) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(NetworkUtils::ParseQueryParameters(c.url), c.parsed);
    }
}

// An answer past the client's cap is stopped there and fails: it never fills
// memory, and the log never holds it whole.
TEST_F(NetworkFixture, AnAnswerPastTheCapFailsAndIsNeverLoggedWhole) {
    engine::LogCapture log;
    server.answer(200, R"({"status":0,"pad":")" +
                           std::string(platform::HttpClient::MaxBodyBytes, 'x') + "\"}");
    NetworkUtils::ReportFirstOpen("tricube01", answer());
    settle();
    EXPECT_EQ(answers, std::vector<bool>{false});
    for (const std::string& line : log.texts(engine::LogLevel::Info))
        EXPECT_LT(line.size(), 1000u);
    std::string warnings;
    for (const std::string& line : log.texts(engine::LogLevel::Warning))
        warnings += line;
    EXPECT_NE(warnings.find("larger than 65536 bytes"), std::string::npos) << warnings;
}
