#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework::Services {

AERORIG_ENUM(ServiceStatus, std::int32_t, (Unavailable, 0), (Available, 1));

}  // namespace Quillarc::Framework::Services
