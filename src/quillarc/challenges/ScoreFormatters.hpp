#pragma once
// How a challenge's scores read: plain numbers, or times in seconds or milliseconds. A
// formatter holds no state; one instance serves every challenge.

#include <cstdint>
#include <string>

namespace Quillarc::Framework::Systems::Challenges {

class IScoreFormatter {
 public:
  virtual ~IScoreFormatter() = default;
  virtual std::string FormatScore(std::int64_t value) const = 0;
};

// "number": decimal digits, a minus sign for negative values, no grouping.
class ScoreFormatterNumber final : public IScoreFormatter {
 public:
  std::string FormatScore(std::int64_t value) const override;
};

// "time_sec": seconds as hours, minutes and seconds ("1:02:05", "2:05"). The hours are kept,
// so a time past the hour does not read as a short one.
class ScoreFormatterTimeSeconds final : public IScoreFormatter {
 public:
  std::string FormatScore(std::int64_t value) const override;
};

// "time_ms": milliseconds as "m:ss.mmm", minutes within the hour.
class ScoreFormatterTimeMilliseconds final : public IScoreFormatter {
 public:
  std::string FormatScore(std::int64_t value) const override;
};

}  // namespace Quillarc::Framework::Systems::Challenges
