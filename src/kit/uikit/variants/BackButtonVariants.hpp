#pragma once
// The looks of a back button: an arrow in one of four directions, or a cross. 4 is unused.

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Tessarine::UIKit {

AERORIG_ENUM(BackButtonVariants, std::int32_t, (Left, 0), (Right, 1), (Up, 2), (Down, 3), (Cross, 5));

}  // namespace Tessarine::UIKit
