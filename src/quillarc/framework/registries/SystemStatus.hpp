#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework::Systems {

AERORIG_ENUM(SystemStatus, std::int32_t, (Unavailable, 0), (Available, 1));

}  // namespace Quillarc::Framework::Systems
