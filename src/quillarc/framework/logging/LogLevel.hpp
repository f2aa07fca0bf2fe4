#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework {

// A message passes when its level is at least the threshold; nothing is logged at None.
AERORIG_ENUM(LogLevel, std::int32_t, (Debug, 0), (Info, 1), (Warning, 2), (Error, 3), (None, 4));

}  // namespace Quillarc::Framework
