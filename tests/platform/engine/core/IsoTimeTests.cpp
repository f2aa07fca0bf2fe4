/*
 * Checks the writing and strict reading of ISO 8601 times as UTC time points with a fraction of up
 * to seven digits. The expected values are built from calendar parts by a helper, so they do not
 * depend on the parser under test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/IsoTime.hpp"

namespace IsoTime = Platform::IsoTime;
using namespace std::chrono;

namespace {

// A tick is a ten-millionth of a second, so 5'000'000 ticks are half a second.
IsoTime::TimePoint At(int y, unsigned mo, unsigned d, int h, int mi, int s, std::int64_t ticks = 0) {
  return IsoTime::TimePoint(sys_days(year(y) / mo / d)) + hours(h) + minutes(mi) + seconds(s) + IsoTime::Ticks(ticks);
}

}  // namespace

TEST(IsoTime, WritesEachFractionForm) {
  // 1'230'000 ticks are 0.123 s: trimmed that is .123, in full .1230000.
  const auto time = At(2026, 3, 1, 9, 5, 7, 1'230'000);
  EXPECT_EQ(IsoTime::Format(time, IsoTime::Fraction::None), "2026-03-01T09:05:07Z");
  EXPECT_EQ(IsoTime::Format(time, IsoTime::Fraction::Trimmed), "2026-03-01T09:05:07.123Z");
  EXPECT_EQ(IsoTime::Format(time, IsoTime::Fraction::Full), "2026-03-01T09:05:07.1230000Z");
  EXPECT_EQ(IsoTime::Format(At(2026, 3, 1, 9, 5, 7), IsoTime::Fraction::Trimmed), "2026-03-01T09:05:07Z");
  // The form without a fraction is left out, as it drops the 0.123 s and could not give the same
  // time back.
  for (auto form : {IsoTime::Fraction::Trimmed, IsoTime::Fraction::Full})
    EXPECT_EQ(IsoTime::Parse(IsoTime::Format(time, form)), time);
}

TEST(IsoTime, ReadsTheFormsTheServicesSend) {
  // An offset is taken off to reach UTC: 11:05:07+02:00 is 09:05:07, and 04:35:07-0430 becomes
  // 09:05:07 by adding four and a half hours. A text without a zone is read as UTC.
  const std::pair<const char*, IsoTime::TimePoint> cases[] = {
      {"2026-03-01T09:05:07Z", At(2026, 3, 1, 9, 5, 7)},
      {"2026-03-01 09:05:07", At(2026, 3, 1, 9, 5, 7)},
      {"2026-03-01T09:05Z", At(2026, 3, 1, 9, 5, 0)},
      {"2026-03-01T09:05:07.5Z", At(2026, 3, 1, 9, 5, 7, 5'000'000)},
      {"2026-03-01T09:05:07.1234567Z", At(2026, 3, 1, 9, 5, 7, 1'234'567)},
      {"2026-03-01T11:05:07+02:00", At(2026, 3, 1, 9, 5, 7)},
      {"2026-03-01T04:35:07-0430", At(2026, 3, 1, 9, 5, 7)},
      {"2024-02-29T00:00:00Z", At(2024, 2, 29, 0, 0, 0)},
  };
  for (const auto& [text, time] : cases) EXPECT_EQ(IsoTime::Parse(text), time) << text;
}

TEST(IsoTime, RefusesWhatIsNotOnTheCalendarOrTheClock) {
  // "+026" has the right length for a year and many number parsers would take the sign, so digits
  // have to be checked one by one. Second 60 is refused too, which rules out leap seconds.
  const char* cases[] = {
      "2026-02-31T00:00:00Z",  // would roll over into March
      "2025-02-29T00:00:00Z",
      "2026-13-01T00:00:00Z",
      "2026-00-10T00:00:00Z",
      "2026-03-01T24:00:00Z",
      "2026-03-01T23:60:00Z",
      "2026-03-01T23:59:60Z",
      "2026-03-01T09:05:07.12345678Z",  // past the tick
      "2026-03-01T09:05:07.Z",
      "2026-03-01T09:05:07+15:00",
      "2026-03-01T09:05:07Zjunk",
      "+026-03-01T09:05:07Z",
      "2026-3-01T09:05:07Z",
      "28/02/2026 23:59",
      "",
  };
  for (const char* text : cases) EXPECT_FALSE(IsoTime::Parse(text).has_value()) << text;
}
