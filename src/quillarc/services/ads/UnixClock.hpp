#pragma once
// The wall clock the ads read in whole Unix seconds (the interstitial interval, the 10 s load
// time-out); tests hand in their own.

#include <chrono>
#include <cstdint>
#include <functional>

namespace Quillarc::Framework::Services::Ads {

using UnixClock = std::function<std::int64_t()>;

inline std::int64_t SystemUnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace Quillarc::Framework::Services::Ads
