#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace SKV::Managers {

// A manager's readiness. Initialising: its initialise ran but it still waits for something
// (a services answer, the first profile); it turns Ready by itself.
AERORIG_ENUM(EManagerState, std::int32_t, (None, 0), (Initialising, 1), (Ready, 2));

}  // namespace SKV::Managers
