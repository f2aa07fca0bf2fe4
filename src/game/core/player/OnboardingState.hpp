#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace SKV::Managers {

// How far a new player has come through the first-time flow; it only moves forward.
AERORIG_ENUM(OnboardingState, std::int32_t, (FirstLoad, 0), (FirstTutorialRace, 1), (FirstOnlineRace, 2),
             (Completed, 3));

}  // namespace SKV::Managers
