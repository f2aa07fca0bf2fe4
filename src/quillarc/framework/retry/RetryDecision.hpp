#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework::Retry {

// The verdict of one attempt.
AERORIG_ENUM(RetryDecision, std::int32_t, (Completed, 0), (Retry, 1), (FailFast, 2));

}  // namespace Quillarc::Framework::Retry
