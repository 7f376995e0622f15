#include <gtest/gtest.h>

#include "data/ComfortSettings.h"
#include "doubles/RecordingHaptics.h"
#include "engine/core/InstanceClaim.h"
#include "engine/ui/RectTransform.h"
#include "platform/DeviceInfo.h"
#include "platform/UrlRecorder.h"
#include "screens/home/EconomyFixture.h"
#include "screens/home/NoAdButton.h"
#include "screens/home/SettingPageController.h"
#include "screens/popup/WindowWiring.h"
#include "services/FeedbackUtils.h"
#include "services/PurchaseRestore.h"
#include "services/TrackingConsent.h"

using namespace game;

namespace {

struct Restores : PurchaseRestore {
    int asked = 0;
    void Restore(std::function<void()>) override { ++asked; }
    engine::InstanceClaim<PurchaseRestore> handle{PurchaseRestore::Instance, this};
};

// The replay link of a recorded session: counts the recordings handed over.
struct RecordedSession : ReplaySaver {
    int saved = 0;
    void SaveReplay() override { ++saved; }
};

platform::DeviceInfo deviceWithId(const char* id) {
    platform::DeviceInfo device;
    device.deviceId = id;
    return device;
}

struct SettingsFixture : game::testing::EconomyFixture {
    engine::Node* window = layout("layouts/setting_page.json");
    // Ads gone, the home page closes the gap the button leaves.
    game::testing::BareHomePage home{*this};
    TrackingConsent consent{store};
    SettingPageController settings{*window, services, "2.4.1", consent};
    RecordingHaptics haptics;
    platform::UrlRecorder urls;
    FeedbackUtils feedback{deviceWithId("abcdef"), "help@example.com"};
    Restores restores;
    NoReplay unrecorded;

    SettingsFixture() { Haptics::Instance = &haptics; }
    ~SettingsFixture() override { Haptics::Instance = nullptr; }

    void open() {
        settings.Show();
        framesFor(0.5f);
    }
    bool on(const char* which) {
        return shown(window, std::string("content/") + which + "/on") &&
               !shown(window, std::string("content/") + which + "/off");
    }
};

// The comfort switches are rows of the list: each flips its stored value and
// shows it; the rows and buttons stand one under the other inside the panel,
// the version line below them all.
TEST_F(SettingsFixture, ComfortRowsFlipTheirValuesAndTheListStacksInsideThePanel) {
    open();
    EXPECT_FALSE(on("reduced motion"));
    click(window, "content/reduced motion");
    EXPECT_TRUE(ComfortSettings::reducedMotion());
    EXPECT_TRUE(on("reduced motion"));
    click(window, "content/larger text");
    EXPECT_TRUE(ComfortSettings::largerText());
    EXPECT_EQ(store.getInt(ComfortSettings::LargerTextKey, -1), 1);

    const engine::UiRect panel = engine::RectTransform::rectOf(*window->find("content"));
    float above = engine::RectTransform::rectOf(*window->find("content/sound")).min.y;
    int stacked = 0;
    for (const char* entry :
         {"reduced motion", "larger text", "tracking", "contact", "restore", "no ads", "version"}) {
        engine::Node* node = window->find(std::string("content/") + entry);
        ASSERT_NE(node, nullptr) << entry;
        if (!node->activeSelf()) continue;
        const engine::UiRect rect = engine::RectTransform::rectOf(*node);
        EXPECT_LE(rect.max.y, above + 0.5f) << entry << " overlaps what is above it";
        EXPECT_GE(rect.min.y, panel.min.y) << entry << " leaves the panel";
        EXPECT_LE(rect.max.x, panel.max.x) << entry;
        above = rect.min.y;
        ++stacked;
    }
    EXPECT_GE(stacked, 6);
}

TEST_F(SettingsFixture, SwitchesShowAsStoredAndFlip) {
    ApplicationModel::setSound(false);
    open();
    EXPECT_FALSE(on("sound"));
    EXPECT_TRUE(on("vibration"));
    EXPECT_EQ(text(window, "content/version"), "Version: 2.4.1");

    click(window, "content/sound");
    EXPECT_TRUE(ApplicationModel::sound());
    EXPECT_TRUE(on("sound"));
    // Switched off: no tap; switched on again: one selection tap at once.
    click(window, "content/vibration");
    EXPECT_TRUE(haptics.played.empty());
    click(window, "content/vibration");
    EXPECT_EQ(haptics.played, (std::vector<HapticKind>{HapticKind::Selection}));

    settings.OnCloseClick();
    framesFor(1.5f);
    ApplicationModel::setVibrate(false);
    open();
    EXPECT_TRUE(on("sound"));
    EXPECT_FALSE(on("vibration"));
}

TEST_F(SettingsFixture, ContactWritesToSupportAndRestoreAsksThePurchaseManager) {
    open();
    click(window, "content/contact");
    ASSERT_EQ(urls.opened().size(), 1u);
    EXPECT_EQ(urls.opened()[0].rfind("mailto:help@example.com?subject=", 0), 0u);
    click(window, "content/restore");
    EXPECT_EQ(restores.asked, 1);
}

// "Save a replay" shows only while the session is recorded, and hands the
// recording over.
TEST_F(SettingsFixture, SaveAReplayShowsOnlyWhileTheSessionIsRecorded) {
    open();
    EXPECT_FALSE(shown(window, "content/replay"));
    settings.OnCloseClick();
    framesFor(1.5f);

    RecordedSession recorded;
    ReplaySaver::Instance = &recorded;
    open();
    EXPECT_TRUE(shown(window, "content/replay"));
    click(window, "content/replay");
    EXPECT_EQ(recorded.saved, 1);
    ReplaySaver::Instance = &unrecorded;
}

TEST_F(SettingsFixture, RemoveAdsBuysOnceAnOpeningAndHidesOnceAdsAreGone) {
    open();
    click(window, "content/no ads");
    click(window, "content/no ads");
    EXPECT_EQ(purchases("Remove Ads"), 1);
    settings.OnCloseClick();
    framesFor(1.5f);

    board.purchaseGranted = true;
    open();
    click(window, "content/no ads");
    EXPECT_EQ(purchases("Remove Ads"), 2);
    EXPECT_TRUE(ads.adRemoved);
    EXPECT_FALSE(shown(window, "content/no ads"));
    settings.OnCloseClick();
    framesFor(1.5f);
    open();
    EXPECT_FALSE(shown(window, "content/no ads"));
}

// The home screen's remove-ads button on its own: hidden whenever it is
// enabled once ads are gone.
TEST_F(SettingsFixture, TheHomeButtonHidesItselfWhenEnabledWithAdsGone) {
    engine::Node* home = layout("layouts/home.json");
    engine::Node* noAds = home->find("left/noAds");
    noAds->addComponent<NoAdButton>();
    click(home, "left/noAds");
    EXPECT_EQ(purchases("Remove Ads"), 1);
    home->setActive(false);
    ads.adRemoved = true;
    home->setActive(true);
    EXPECT_FALSE(noAds->activeSelf());
}

}  // namespace
