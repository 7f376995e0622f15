#include "services/BackStack.h"

#include <string>

#include <gtest/gtest.h>

namespace game {
namespace {

using Layer = BackStack::Layer;

// Owners are only addresses to the stack; the backs record who was asked.
struct Owners {
    int shop = 0, pause = 0, ad = 0, dialog = 0;
    std::string asked;
    BackStack::Back asks(const char* name) {
        return [this, name] { asked += name; };
    }
    ~Owners() {
        for (const void* owner : {(void*)&shop, (void*)&pause, (void*)&ad, (void*)&dialog})
            BackStack::remove(owner);
    }
};

// Pop-ups go back in the order they opened; the ad and the store's dialog lie
// above every pop-up whenever they opened, the dialog above the ad.
TEST(BackStack, PlatformSheetsLieAboveThePopUpsWheneverTheyOpened) {
    Owners o;
    EXPECT_FALSE(BackStack::back()) << "nothing open";
    BackStack::push(&o.dialog, Layer::StoreDialog, o.asks("dialog "));
    BackStack::push(&o.shop, Layer::Window, o.asks("shop "));
    BackStack::follow(&o.ad, true, Layer::FullScreenAd, o.asks("ad "));
    BackStack::push(&o.pause, Layer::Window, o.asks("pause "));
    EXPECT_EQ(BackStack::top(), &o.dialog);
    EXPECT_EQ(BackStack::topOf(Layer::Window), &o.pause);

    // Each back goes to the top; the owner takes itself off when it closes.
    for (const void* closing : {(void*)&o.dialog, (void*)&o.ad, (void*)&o.pause, (void*)&o.shop}) {
        EXPECT_TRUE(BackStack::back());
        BackStack::remove(closing);
    }
    EXPECT_EQ(o.asked, "dialog ad pause shop ");
    EXPECT_EQ(BackStack::top(), nullptr);
}

// Following a sheet that stays open keeps its place; shown again, a pop-up
// comes to the top of its layer.
TEST(BackStack, FollowKeepsItsPlaceAndAPushComesToTheTop) {
    Owners o;
    BackStack::follow(&o.ad, true, Layer::FullScreenAd, o.asks("ad "));
    BackStack::push(&o.shop, Layer::Window, o.asks("shop "));
    BackStack::push(&o.pause, Layer::Window, o.asks("pause "));
    BackStack::follow(&o.ad, true, Layer::FullScreenAd, o.asks("ad again "));
    BackStack::push(&o.shop, Layer::Window, o.asks("shop "));
    EXPECT_EQ(BackStack::topOf(Layer::Window), &o.shop);
    BackStack::back();
    EXPECT_EQ(o.asked, "ad ") << "the first back stays while it stays open";
    BackStack::follow(&o.ad, false, Layer::FullScreenAd, nullptr);
    EXPECT_EQ(BackStack::top(), &o.shop);
}

}  // namespace
}  // namespace game
