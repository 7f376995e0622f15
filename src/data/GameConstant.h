#pragma once

#include "services/PurchaseFlow.h"

namespace game {

// The one table of shared constants: preference keys, analytics event names,
// advertising placements, prices, counts, times and unlock levels. Every part
// of the game takes these texts and numbers from here.
struct GameConstant {
    // Preference keys.
    static constexpr const char* CurrLevel = "curr_level";
    static constexpr const char* CurrCoins = "game_coins_count";
    static constexpr const char* CurrStarts = "currstars";
    static constexpr const char* CurrLifesCount = "currlifes";
    static constexpr const char* HintPropCount = "hint_count";
    static constexpr const char* undoCount = "froze_count";
    static constexpr const char* MusicSwitch = "misic";
    static constexpr const char* SoundSwitch = "SoundSwitch";
    static constexpr const char* VibrateSwitch = "vibration";
    // 1 while levels are played without a clock.
    static constexpr const char* RelaxedSwitch = "relaxed";
    // The comfort switches; absent, each follows the system's wish.
    static constexpr const char* ReducedMotionSwitch = "reduced_motion";
    static constexpr const char* LargerTextSwitch = "larger_text";
    // A booster's unlock moment: 0 never shown, 1 shown (its button glowing), 2 used.
    static constexpr const char* HintUnlockMoment = "unlock_moment_hint";
    static constexpr const char* UndoUnlockMoment = "unlock_moment_undo";
    // The language the player chose ("es", "pt-BR", ...); none: the system's.
    static constexpr const char* LanguageKey = "language";
    static constexpr const char* Tutor1Finished = "tutor1_finished";
    static constexpr const char* Tutor2Finished = "tutor2_finished";
    static constexpr const char* CurrPiggyNum = "current_piggy_number";
    // Followed by the level number: the player once ran out of time there.
    static constexpr const char* PlayerFailedRecord = "player_fail_record_";
    static constexpr const char* UnlimitLifesEndDate = "unlimit_lifes_timestamp";
    // The start of the unlimited period running, so a clock moved back cannot
    // stretch what is left past the period's length.
    static constexpr const char* UnlimitLifesStartDate = "unlimit_lifes_start_timestamp";
    // The latest day the daily counters were kept under.
    static constexpr const char* DailyCountersDay = "daily_counters_day";
    static constexpr const char* LastLifeTimeStamp = "last_deduct_life";
    // Followed by the chest number.
    static constexpr const char* StarChestLv = "star_chest_lv_";
    static constexpr const char* LevelChestLv = "level_chest_lv_";
    static constexpr const char* LastFreeCoinTimeStamp = "last_time_stamp_free";
    static constexpr const char* TodayFreeVedioTimes = "today_free_vedio_times_";
    static constexpr const char* LastBundleStartStamp = "bundle_start_time_stamp";
    static constexpr const char* todayBundleOrder = "today_bundle_order";
    static constexpr const char* SpeicalOfferTimeStemp = "special_offer_timestamp";
    static constexpr const char* SpecialOfferOrder = "special_offer_order";
    static constexpr const char* TodayPurchaseSpecial = "today_purchase_special_";
    static constexpr const char* TodayNotifiedSpecialOffer = "today_notified_special_";
    static constexpr const char* TodayNotifiedPiggyBank = "today_notified_piggybank_";

    // Analytics event names. GameStart doubles as the placement of the
    // interstitial after the drop-in: both are "game_start".
    static constexpr const char* GameStart = "game_start";
    static constexpr const char* GameFinish = "game_finish";
    static constexpr const char* PropUse = "game_prop_use";
    static constexpr const char* PurchaseResult = PurchaseFlow::ResultEvent;
    static constexpr const char* CoinObtain = "obtain_coin";
    static constexpr const char* ConsumeCoin = "consume_coin";
    static constexpr const char* VedioBtnClick = "game_video_button_click";
    static constexpr const char* Life0Event = "game_no_lives";
    static constexpr const char* OpenChest = "game_open_chest";
    static constexpr const char* PropObtain = "prop_obtain";
    static constexpr const char* PowerStarsGet = "game_stars_power";

    // Advertising placements.
    static constexpr const char* InGame2Minutes = "in_game";
    static constexpr const char* Revive = "revive";
    static constexpr const char* VictoryMulties = "doubles_star";
    static constexpr const char* MoreLives = "lives";
    static constexpr const char* ShopCoins = "store_coins";
    static constexpr const char* FreeVedioReward = "shop_ad";

    // Unlock levels, counts, prices and times.
    static constexpr int HintUnlockLevel = 5;
    static constexpr int undoUnlockLevel = 10;
    static constexpr int HintDefaultCount = 5;
    static constexpr int undoDefaultCount = 5;
    static constexpr int Prop3Price = 90;
    static constexpr int RevivePrice = 100;
    static constexpr int ReviveAddTime = 60;
    static constexpr int ReviveFreeTimes = 3;
    static constexpr int Lives5Price = 125;
    // Seconds to regain one life, whatever the name says.
    static constexpr int LiveRecoveryTime_munite = 1080;
    static constexpr int FreeVedioTimesDaily = 10;
    // Seconds a special offer or a shop bundle runs (48 hours).
    static constexpr int SpecialOfferTime = 172800;
    static constexpr int PiggyBankUnlockLV = 6;
    // Tray slide speed, units per second.
    static constexpr float AjustCubeSpeed = 10;
};

}  // namespace game
