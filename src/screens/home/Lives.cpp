#include "screens/home/Lives.h"

#include <cmath>

#include "data/ApplicationModel.h"
#include "data/ClockStamp.h"
#include "data/DateTimeUtils.h"
#include "data/GameConstant.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "screens/home/MainPage.h"

namespace game {

namespace {

void setText(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

void setActive(engine::Node* node, bool active) {
    if (node) node->setActive(active);
}

void showCount(const LifeView& view) {
    setText(view.lifeCountDesp, std::to_string(ApplicationModel::CurrLifes()));
}

// A full stock: "Lives" over "Full" ("Max").
void showFull(const LifeView& view) {
    setText(view.countDownCaption, view.fullCaption);
    setText(view.countDownText, view.fullText);
}

std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

void forgetStamp() {
    if (auto* store = ApplicationModel::preferences())
        ClockStamp::erase(*store, GameConstant::LastLifeTimeStamp);
}

void stampNow(const engine::Clock& clock) {
    if (auto* store = ApplicationModel::preferences())
        ClockStamp::writeNow(*store, GameConstant::LastLifeTimeStamp, clock);
}

}  // namespace

void Lives::spendLife(const engine::Clock& clock) {
    if (ApplicationModel::CurrLifes() == MaxLives) stampNow(clock);
    if (!ApplicationModel::isInUnlimitLifes())
        ApplicationModel::setCurrLifes(ApplicationModel::CurrLifes() - 1);
}

void Lives::OnUnlimitLivePurchased(int hours, const engine::Clock& clock) {
    if (ApplicationModel::CurrLifes() <= MaxLives - 1) ApplicationModel::setCurrLifes(MaxLives);
    auto* store = ApplicationModel::preferences();
    if (!store) {
        engine::Log::error("no preference store to grant unlimited lives in");
        return;
    }
    // A period still running is extended; an ended one starts again from now.
    const std::int64_t added = std::int64_t(hours) * 3600;
    auto end = DateTimeUtils::readStamp(*store, GameConstant::UnlimitLifesEndDate);
    if (end && ApplicationModel::isInUnlimitLifes()) {
        // One stored before the start was kept starts now, with what is left.
        if (!store->hasKey(GameConstant::UnlimitLifesStartDate)) {
            const engine::DateTime now = clock.localNow();
            ClockStamp::write(*store, GameConstant::UnlimitLifesStartDate, now);
            end = now.addSeconds(ApplicationModel::GetUnlimitTimeLeftSeconds());
        }
        DateTimeUtils::writeStamp(*store, GameConstant::UnlimitLifesEndDate,
                                  end->addSeconds(added));
    } else {
        const engine::DateTime now = clock.localNow();
        ClockStamp::write(*store, GameConstant::UnlimitLifesStartDate, now);
        DateTimeUtils::writeStamp(*store, GameConstant::UnlimitLifesEndDate, now.addSeconds(added));
    }
    MainPage::Instance->LivesChanged();
}

engine::Routine Lives::checkAndAddLife(LifeView view, const engine::Clock& clock) {
    if (view.withUnlimited) {
        if (ApplicationModel::isInUnlimitLifes()) {
            setActive(view.normal, false);
            setActive(view.unlimit, true);
            setText(view.lifeCountDesp, "");
            co_await unlimitCountDown(view, clock);
            co_return;
        }
        setActive(view.unlimit, false);
        setActive(view.normal, true);
    }

    showCount(view);
    if (ApplicationModel::CurrLifes() >= MaxLives) {
        forgetStamp();
        showFull(view);
        co_return;
    }

    // A missing or damaged stamp starts the interval again from now. A clock
    // moved back behind the stamp counts from where it went back (see
    // ClockStamp): never a negative countdown or one longer than the interval.
    auto* store = ApplicationModel::preferences();
    std::optional<std::int64_t> elapsedMs;
    if (store)
        elapsedMs = ClockStamp::millisecondsSince(*store, GameConstant::LastLifeTimeStamp, clock);
    if (!elapsedMs) {
        elapsedMs = 0;
        stampNow(clock);
    }

    // Catch up with whole intervals that passed, while the game was closed too.
    const int interval = GameConstant::LiveRecoveryTime_munite;
    double elapsed = double(*elapsedMs) / 1000.0;
    long long whole = static_cast<long long>(std::trunc(elapsed / interval));
    if (whole >= 1) {
        if (ApplicationModel::CurrLifes() + whole >= MaxLives) {
            ApplicationModel::setCurrLifes(MaxLives);
            showCount(view);
            showFull(view);
            forgetStamp();
            co_return;
        }
        ApplicationModel::setCurrLifes(ApplicationModel::CurrLifes() + int(whole));
    }

    // The stamp stays where it was, so after a catch-up the time left is zero
    // or less and the first step below credits one life more and restarts the
    // interval now.
    long long left = interval - static_cast<long long>(std::trunc(elapsed));
    while (true) {
        if (left <= 0) {
            ApplicationModel::setCurrLifes(ApplicationModel::CurrLifes() + 1);
            showCount(view);
            stampNow(clock);
            co_await checkAndAddLife(view, clock);
            co_return;
        }
        // Lives came in by other means (a purchase, a video).
        if (ApplicationModel::CurrLifes() >= MaxLives) {
            forgetStamp();
            co_return;
        }
        --left;
        setText(view.countDownCaption, view.countingCaption);
        setText(view.countDownText, countDownText(int(left)));
        co_await engine::WaitSeconds(1);
    }
}

engine::Routine Lives::unlimitCountDown(LifeView view, const engine::Clock& clock) {
    long long left = ApplicationModel::GetUnlimitTimeLeftSeconds();
    while (true) {
        if (left <= 0) {
            co_await checkAndAddLife(view, clock);
            co_return;
        }
        --left;
        setText(view.unlimitCountDownText, unlimitText(left));
        co_await engine::WaitSeconds(1);
    }
}

std::string Lives::countDownText(int seconds) {
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

std::string Lives::unlimitText(long long seconds) {
    long long h = seconds / 3600, m = (seconds % 3600) / 60, s = seconds % 60;
    if (h != 0 || m != 0) return std::to_string(h) + "h" + std::to_string(m) + "m";
    return std::to_string(m) + "m" + std::to_string(s) + "s";
}

}  // namespace game
