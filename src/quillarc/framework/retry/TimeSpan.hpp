#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace Quillarc::Framework {

// A signed count of 100-nanosecond ticks, the unit of the services layer's durations.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// The duration as fractional milliseconds, as the retry arithmetic reads it.
constexpr double TotalMilliseconds(TimeSpan span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

}  // namespace Quillarc::Framework
