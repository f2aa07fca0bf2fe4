#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework::Services::UserPresence {

AERORIG_ENUM(UserPresenceStatus, std::int32_t, (Unknown, 0), (Offline, 1), (Online, 2), (Away, 3), (Busy, 4),
             (Invisible, 5));

}  // namespace Quillarc::Framework::Services::UserPresence
