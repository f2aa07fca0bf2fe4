/*
 * Turns raw integer scores into display text by integer arithmetic, with the times written to a
 * stack buffer that is copied into the returned string.
 */
#include "quillarc/challenges/ScoreFormatters.hpp"

#include <cstdio>

namespace Quillarc::Framework::Systems::Challenges {

std::string ScoreFormatterNumber::FormatScore(std::int64_t value) const { return std::to_string(value); }

std::string ScoreFormatterTimeSeconds::FormatScore(std::int64_t value) const {
  // Division truncates toward zero, so each part of a negative time carries the sign.
  const std::int64_t hours = value / 3600;
  // Total minutes less those already counted as hours: 3725 gives 62 - 60 = 2, and with 5 seconds
  // left reads "1:02:05".
  const std::int64_t minutes = value / 60 - hours * 60;
  const std::int64_t seconds = value % 60;
  char text[96];
  if (hours != 0)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds));
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(minutes), static_cast<long long>(seconds));
  return text;
}

std::string ScoreFormatterTimeMilliseconds::FormatScore(std::int64_t value) const {
  // Each unit drops what the next larger one holds: 3725042 gives 62 - 60 = 2 minutes, 3725 - 3720
  // = 5 seconds and 42 milliseconds, so "2:05.042".
  const std::int64_t minutes = value / 60000 - (value / 3600000) * 60;
  const std::int64_t seconds = value / 1000 - (value / 60000) * 60;
  const std::int64_t milliseconds = value % 1000;
  char text[96];
  std::snprintf(text, sizeof text, "%lld:%02lld.%03lld", static_cast<long long>(minutes),
                static_cast<long long>(seconds), static_cast<long long>(milliseconds));
  return text;
}

}  // namespace Quillarc::Framework::Systems::Challenges
