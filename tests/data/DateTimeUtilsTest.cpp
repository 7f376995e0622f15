/*
 * Pins down the countdown texts, the readings of the current time and the stored time stamps. The
 * readings and stamps use a hand-driven clock with a fixed local start and an offset from UTC in
 * seconds, so the expected values are exact on any machine and in any time zone.
 */
#include <gtest/gtest.h>

#include "data/DateTimeUtils.h"
#include "engine/core/Clock.h"
#include "engine/prefs/MemoryPreferenceStore.h"

using engine::DateTime;
using game::DateTimeUtils;
using Format = game::DateTimeUtils::TIME_FORMAT_TYPE;

TEST(DateTimeUtils, CountdownTexts) {
    // Negative times show as zero, and hours run on past a day: 172800 seconds are "48:00:00".
    // HHMM rounds the minutes up, so 61 seconds show as "00:02". The hours are split off before
    // that rounding and nothing is carried, so 3599 seconds show as "00:60".
    struct Case {
        std::int64_t seconds;
        Format format;
        const char* text;
    } cases[] = {
        {0, Format::HHMMSS, "00:00:00"},     {-5, Format::HHMMSS, "00:00:00"},
        {0, Format::MMSS, "00:00"},          {-1, Format::HHMM, "00:00"},
        {59, Format::HHMMSS, "00:00:59"},    {61, Format::HHMMSS, "00:01:01"},
        {599, Format::HHMMSS, "00:09:59"},   {600, Format::HHMMSS, "00:10:00"},
        {3600, Format::HHMMSS, "01:00:00"},  {35999, Format::HHMMSS, "09:59:59"},
        {36000, Format::HHMMSS, "10:00:00"}, {172800, Format::HHMMSS, "48:00:00"},
        {9, Format::MMSS, "00:09"},          {599, Format::MMSS, "09:59"},
        {600, Format::MMSS, "10:00"},        {6000, Format::MMSS, "100:00"},
        {61, Format::HHMM, "00:02"},         {60, Format::HHMM, "00:01"},
        {540, Format::HHMM, "00:09"},        {541, Format::HHMM, "00:10"},
        {3599, Format::HHMM, "00:60"},       {36000, Format::HHMM, "10:00"},
        {90000, Format::HHMM, "25:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeUtils::SecondTimeFormatToString(c.seconds, c.format), c.text)
            << c.seconds << " as " << static_cast<int>(c.format);
    // Any other format value shows hours, minutes and seconds.
    EXPECT_EQ(DateTimeUtils::SecondTimeFormatToString(61, static_cast<Format>(7)), "00:01:01");
    // Zero with an unknown format gives the short text, not the "00:00:00" that the case above
    // would suggest.
    EXPECT_EQ(DateTimeUtils::SecondTimeFormatToString(0, static_cast<Format>(7)), "00:00");
}

TEST(DateTimeUtils, ReadingsOfNow) {
    // 09:30:15.5 local, two hours ahead of UTC.
    engine::ManualClock clock(DateTime::fromFields(2026, 3, 10, 9, 30, 15), 7200);
    clock.advanceSeconds(0.5);
    const std::int64_t utcSeconds = DateTime::fromFields(2026, 3, 10, 7, 30, 15).seconds();
    // Despite its name the local reading equals the UTC one; the two-hour offset does not enter
    // it.
    EXPECT_EQ(DateTimeUtils::GetLocalMillisecondTime(clock), utcSeconds * 1000 + 500);
    EXPECT_EQ(DateTimeUtils::GetUTCCurrentMilliSecondsTimeStamp(clock), utcSeconds * 1000 + 500);
    // The half second is cut off here, whereas UTCCurrent below rounds.
    EXPECT_EQ(DateTimeUtils::GetLocalSecondTime(clock), utcSeconds);
    // Midnight of the local day, given in UTC seconds: 10 March 00:00 at two hours ahead is 9
    // March 22:00.
    EXPECT_EQ(DateTimeUtils::GetLocalCurrentDateSeconds(clock),
              DateTime::fromFields(2026, 3, 9, 22, 0, 0).seconds());
    // Halves go to the even second: ...15.5 is odd 15, so up to 16.
    EXPECT_EQ(DateTimeUtils::UTCCurrent(clock), utcSeconds + 1);
    clock.advanceSeconds(1.0);  // ...16.5 stays at 16
    EXPECT_EQ(DateTimeUtils::UTCCurrent(clock), utcSeconds + 1);
    clock.advanceSeconds(0.001);  // ...16.501 rounds up
    EXPECT_EQ(DateTimeUtils::UTCCurrent(clock), utcSeconds + 2);
}

TEST(DateTimeUtils, LocalMidnightJustAfterIt) {
    // 00:10 local on 1 January is still 31 December in UTC.
    engine::ManualClock clock(DateTime::fromFields(2027, 1, 1, 0, 10, 0), 3600);
    // The day is taken from local time before the offset comes off; starting from the UTC date
    // would land a whole day earlier.
    EXPECT_EQ(DateTimeUtils::GetLocalCurrentDateSeconds(clock),
              DateTime::fromFields(2026, 12, 31, 23, 0, 0).seconds());
}

TEST(DateTimeUtils, StampsRoundTripToTheSecond) {
    engine::MemoryPreferenceStore store;
    engine::ManualClock clock(DateTime::fromFields(2026, 7, 1, 18, 5, 9), -18000);
    // The stamp drops this fraction and does not round it: the text still ends in 09.
    clock.advanceSeconds(0.75);
    DateTimeUtils::writeStampNow(store, "last_deduct_life", clock);
    // The text holds local time, without any mark of the offset.
    EXPECT_EQ(store.getString("last_deduct_life"), "2026-07-01 18:05:09");
    auto back = DateTimeUtils::readStamp(store, "last_deduct_life");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, clock.localNow());

    EXPECT_FALSE(DateTimeUtils::readStamp(store, "never_written"));
    // Unreadable text gives no value, just like a key that was not written.
    store.setString("garbled", "tomorrow");
    EXPECT_FALSE(DateTimeUtils::readStamp(store, "garbled"));
}
