#include <gtest/gtest.h>

#include "doubles/RecordingAnalyticsBackend.h"
#include "engine/core/InstanceClaim.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "platform/DeviceInfo.h"
#include "platform/UrlRecorder.h"
#include "services/ABTestUtils.h"
#include "services/FeedbackUtils.h"

using namespace game;

namespace {

platform::DeviceInfo device(std::string id) {
    platform::DeviceInfo info;
    info.model = "Pixel 7";
    info.operatingSystem = "Android 14";
    info.language = "English";
    info.deviceId = std::move(id);
    info.appVersion = "1.2.3";
    info.productName = "Tricube Puzzle";
    return info;
}

TEST(FeedbackUtils, TheSupportIdIsTheFirstFiveCharactersOfTheDeviceId) {
    EXPECT_EQ(FeedbackUtils(device("0123456789"), "").getSupportId(), "01234");
    EXPECT_EQ(FeedbackUtils(device("abc"), "").getSupportId(), "abc");
    EXPECT_EQ(FeedbackUtils(device(""), "").getSupportId(), "");
}

TEST(FeedbackUtils, SpacesAreEscapedAsPercentTwentyNeverPlus) {
    EXPECT_EQ(FeedbackUtils::myEscapeURL("a b+c/d\n"), "a%20b%2Bc%2Fd%0A");
}

// The mail the settings' contact button opens: the default address, an
// escaped subject naming the product and a body that names the device.
TEST(FeedbackUtils, SendEmailOpensThePreparedMail) {
    platform::UrlRecorder urls;
    RecordingAnalyticsBackend backend;
    engine::InstanceClaim<AnalyticsBackendManager> backendLink{AnalyticsBackendManager::Instance,
                                                               &backend};
    FeedbackUtils feedback(device("abc"), "help@example.com");
    feedback.SendEmail();
    // The support id goes to the back end with the mail.
    EXPECT_EQ(backend.properties["s_id"], "abc");
    ASSERT_EQ(urls.opened().size(), 1u);
    const std::string& link = urls.opened()[0];
    EXPECT_EQ(link.rfind("mailto:help@example.com?subject=Feedback%2FSuggestion%2FTricube%20Puzzle"
                         "&body=Please%20Enter%20your%20message%20here%0A",
                         0),
              0u);
    for (const char* part : {"Model%3A%20Pixel%207", "OS%3A%20Android%2014",
                             "Language%3A%20English", "Version%3A1.2.3", "Support%20ID%3A%20abc"})
        EXPECT_NE(link.find(part), std::string::npos) << part;
    EXPECT_EQ(link.find('+'), std::string::npos);
}

TEST(ABTestUtils, TheVariantIsDrawnOnceAndKept) {
    engine::MemoryPreferenceStore store;
    int b = 0;
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        store.deleteAll();
        engine::Random random(seed);
        ABTestUtils first(store, random);
        EXPECT_NE(first.variant(), ABTestUtils::Variant::C);
        b += first.variant() == ABTestUtils::Variant::B;
        // A restart reads the stored variant whatever the generator says.
        for (std::uint64_t again = 0; again < 3; ++again) {
            engine::Random other(seed * 7 + again + 1);
            EXPECT_EQ(ABTestUtils(store, other).variant(), first.variant());
        }
    }
    EXPECT_GT(b, 5);
    EXPECT_LT(b, 35);
}

// The scene's variant is its one singleton: Instance() finds it, a second one
// removes itself, and none is ever made without the player's store.
TEST(ABTestUtils, TheScenesVariantIsTheOneInstance) {
    ABTestUtils::resetForTests();
    engine::Node scene{"scene"};
    SingletonScene::root = &scene;
    EXPECT_EQ(ABTestUtils::Instance(), nullptr) << "never made on demand";
    engine::MemoryPreferenceStore store;
    engine::Random random(1);
    ABTestUtils* kept = scene.createChild("first")->addComponent<ABTestUtils>(store, random);
    engine::Node* second = scene.createChild("second");
    second->addComponent<ABTestUtils>(store, random);
    EXPECT_EQ(second->getComponent<ABTestUtils>(), nullptr);
    EXPECT_EQ(ABTestUtils::Instance(), kept);
    SingletonScene::root = nullptr;
    ABTestUtils::resetForTests();
}

// A process that builds the game again (the tests, the simulator) has the new
// scene's variant as the one instance, drawn and stored for its own player.
TEST(ABTestUtils, AGameBuiltAgainHasItsOwnVariant) {
    ABTestUtils::resetForTests();
    {
        engine::Node scene{"first run"};
        engine::MemoryPreferenceStore store;
        engine::Random random(1);
        scene.createChild("ABTestUtils")->addComponent<ABTestUtils>(store, random);
    }
    EXPECT_EQ(ABTestUtils::Instance(), nullptr) << "gone with its scene";
    engine::Node scene{"second run"};
    engine::MemoryPreferenceStore store;
    engine::Random random(2);
    ABTestUtils* again = scene.createChild("ABTestUtils")->addComponent<ABTestUtils>(store, random);
    EXPECT_EQ(ABTestUtils::Instance(), again);
    ASSERT_TRUE(store.hasKey(ABTestUtils::VariantKey));
    EXPECT_EQ(store.getInt(ABTestUtils::VariantKey), static_cast<int>(again->variant()));
    ABTestUtils::resetForTests();
}

}  // namespace
