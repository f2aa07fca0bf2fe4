#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace SKV::Managers {

// The layer containers of the game's canvas; a later group draws above an earlier one.
AERORIG_ENUM(UIGroups, std::int32_t, (Backing, 0), (Screens, 1), (Foreground, 2), (Popups, 3), (Notices, 4),
             (Overlay, 5));

// Added to the game canvas's sorting order to draw an object above the rest of the interface.
AERORIG_ENUM(SortingPriority, std::int32_t, (PlusOne, 1), (PlusTwo, 2));

}  // namespace SKV::Managers
