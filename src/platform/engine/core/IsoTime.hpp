#pragma once
// The one reader and writer of ISO 8601 times for every machine-read text: the services'
// dates, the back-end's answers, the presence records. Culture-free, UTC, 100 ns ticks.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::IsoTime {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using TimePoint = std::chrono::sys_time<Ticks>;

enum class Fraction {
  None,     // whole seconds: "2026-03-01T10:00:00Z"
  Trimmed,  // up to seven digits, trailing zeros left out
  Full,     // always seven digits, the round-trip form
};

std::string Format(TimePoint time, Fraction fraction);

// "YYYY-MM-DD" then "T" or a space, "hh:mm", optional ":ss" and ".f" (one to seven digits),
// then "Z", "+hh:mm", "+hhmm" (or "-") or nothing for UTC. A date that is not on the
// calendar ("2026-02-31"), an hour past 23 or a second past 59 is refused, never rolled over.
std::optional<TimePoint> Parse(std::string_view text);

}  // namespace Platform::IsoTime
