#include "screens/home/EconomyStandIns.h"

#include <cstdio>

#include "data/ApplicationModel.h"
#include "data/DateTimeUtils.h"
#include "data/GameConstant.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace game {

void SettingStandIn::Show() {
    engine::Log::debug("settings: Show");
}

void HomeChestsStandIn::checkBoxes() {
    engine::Log::debug("chests: checkBoxes");
}

engine::Sequence& HomeChestsStandIn::AddStarToChest(int stars) {
    engine::Log::debug("chests: AddStarToChest " + std::to_string(stars));
    return tweens.sequence().appendInterval(float(stars) * 0.07f + 1.5f);
}

void PiggyBankStandIn::SetState() {
    engine::Log::debug("piggy bank: SetState");
}

void PiggyBankStandIn::Show() {
    engine::Log::debug("piggy bank: Show");
}

engine::DateTime SpecialOfferStandIn::GetSpOfferTimeStamp() {
    auto* store = ApplicationModel::preferences();
    if (!store) return clock.localNow();
    if (auto stamp = DateTimeUtils::readStamp(*store, GameConstant::SpeicalOfferTimeStemp))
        return *stamp;
    DateTimeUtils::writeStampNow(*store, GameConstant::SpeicalOfferTimeStemp, clock);
    return clock.localNow();
}

void SpecialOfferStandIn::OnSpecialOfferOrderAdd(engine::DateTime date) {
    engine::Log::debug("special offer: OnSpecialOfferOrderAdd " + date.toString());
    auto* store = ApplicationModel::preferences();
    if (!store) return;
    store->setInt(GameConstant::SpecialOfferOrder,
                  store->getInt(GameConstant::SpecialOfferOrder, 0) + 1);
    DateTimeUtils::writeStamp(*store, GameConstant::SpeicalOfferTimeStemp, date);
}

std::string SpecialOfferStandIn::todayKey() const {
    engine::DateTime today = clock.localNow();
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", today.year(), today.month(), today.day());
    return std::string(GameConstant::TodayNotifiedSpecialOffer) + date;
}

bool SpecialOfferStandIn::isTodayNotified() {
    auto* store = ApplicationModel::preferences();
    return store && store->getInt(todayKey(), 0) == 1;
}

void SpecialOfferStandIn::todayNotified() {
    if (auto* store = ApplicationModel::preferences()) store->setInt(todayKey(), 1);
}

void SpecialOfferStandIn::Show(const std::string& from) {
    engine::Log::debug("special offer: Show " + from);
}

}  // namespace game
