#pragma once
// Challenge times: UTC instants to the microsecond, so that the earliest date the back-end
// can name and a span from it to now both fit.

#include <chrono>
#include <cstdint>
#include <functional>

namespace Quillarc::Framework::Systems::Challenges {

using DateTime = std::chrono::sys_time<std::chrono::microseconds>;
using TimeSpan = std::chrono::microseconds;

// The first instant of year 1, the earliest date-time the records know.
inline constexpr DateTime kMinDateTime{std::chrono::seconds(-62135596800LL)};

// UTC now; the system's clock unless one is given.
using UtcClock = std::function<DateTime()>;
inline DateTime UtcNow() { return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()); }

}  // namespace Quillarc::Framework::Systems::Challenges
