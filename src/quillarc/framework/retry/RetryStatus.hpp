#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework::Retry {

// State of a run as its controller reports it; Completed to Exhausted are final.
AERORIG_ENUM(RetryStatus, std::int32_t, (NotStarted, 0), (Running, 1), (Completed, 2), (Failed, 3),
             (Cancelled, 4), (Exhausted, 5));

constexpr bool IsFinal(RetryStatus status) { return status >= RetryStatus::Completed; }

}  // namespace Quillarc::Framework::Retry
