/*
 * Converts UTC time points to ISO 8601 text and back using fixed-width fields. Parse walks the
 * text with a single cursor, which Digits and Expect move forward as they match, and gives up with
 * nullopt at the first mismatch. The calendar date and clock ranges are checked only after the
 * whole text has been read.
 */
#include "platform/engine/core/IsoTime.hpp"

#include <cstdio>

namespace Platform::IsoTime {

using namespace std::chrono;

namespace {

// Reads exactly `count` digits at `at`, moving past them.
bool Digits(std::string_view text, std::size_t& at, int count, int& value) {
  // The length is checked up front, so the loop can index freely. A non-digit still leaves the
  // cursor part-way, so callers must give up on false.
  if (at + static_cast<std::size_t>(count) > text.size()) return false;
  value = 0;
  for (int k = 0; k < count; ++k, ++at) {
    const char c = text[at];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

std::string Format(TimePoint time, Fraction fraction) {
  // floor, unlike a truncating cast, keeps the time of day non-negative before 1970: one tick
  // before the epoch is 1969-12-31 23:59:59.9999999.
  const sys_days day = floor<days>(time);
  const year_month_day date(day);
  const hh_mm_ss<Ticks> clock(time - day);
  char text[48];
  int used = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", int(date.year()),
                           unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                           int(clock.minutes().count()), int(clock.seconds().count()));
  std::string out(text, static_cast<std::size_t>(used));
  const long long ticks = clock.subseconds().count();
  if (fraction == Fraction::Full || (fraction == Fraction::Trimmed && ticks > 0)) {
    std::snprintf(text, sizeof text, ".%07lld", ticks);
    std::string digits = text;
    // 2500000 ticks print as ".2500000" and become ".25". Ticks are above zero here, so a digit
    // always stays after the point.
    if (fraction == Fraction::Trimmed) digits.erase(digits.find_last_not_of('0') + 1);
    out += digits;
  }
  return out + "Z";
}

std::optional<TimePoint> Parse(std::string_view text) {
  std::size_t at = 0;
  int y, mo, d, h, mi, s = 0;
  if (!Digits(text, at, 4, y) || !Expect(text, at, '-') || !Digits(text, at, 2, mo) || !Expect(text, at, '-') ||
      !Digits(text, at, 2, d))
    return std::nullopt;
  if (at >= text.size() || (text[at] != 'T' && text[at] != ' ')) return std::nullopt;
  ++at;
  if (!Digits(text, at, 2, h) || !Expect(text, at, ':') || !Digits(text, at, 2, mi)) return std::nullopt;
  std::int64_t fraction = 0;
  if (at < text.size() && text[at] == ':') {
    ++at;
    if (!Digits(text, at, 2, s)) return std::nullopt;
    if (at < text.size() && text[at] == '.') {
      ++at;
      int digits = 0;
      for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
        // An eighth digit is finer than a tick and is refused, not rounded.
        if (digits == 7) return std::nullopt;
        fraction = fraction * 10 + (text[at] - '0');
      }
      if (digits == 0) return std::nullopt;
      // Scales to ticks: ".25" is read as 25 and multiplied by ten five times, giving 2500000.
      for (; digits < 7; ++digits) fraction *= 10;
    }
  }
  minutes offset{0};
  if (at < text.size()) {
    const char sign = text[at++];
    if (sign == 'Z') {
      if (at != text.size()) return std::nullopt;
    } else if (sign == '+' || sign == '-') {
      int oh, om;
      if (!Digits(text, at, 2, oh)) return std::nullopt;
      if (at < text.size() && text[at] == ':') ++at;
      if (!Digits(text, at, 2, om) || at != text.size() || oh > 14 || om > 59) return std::nullopt;
      offset = (hours(oh) + minutes(om)) * (sign == '-' ? -1 : 1);
    } else {
      return std::nullopt;
    }
  }
  const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  // Local time is ahead of UTC for a positive offset, hence the subtraction: 01:00+02:00 becomes
  // 23:00 the day before.
  return TimePoint(sys_days(date)) + hours(h) + minutes(mi) + seconds(s) + Ticks(fraction) - offset;
}

}  // namespace Platform::IsoTime
