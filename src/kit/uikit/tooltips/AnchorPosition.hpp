#pragma once
// Where a tooltip's arrow sits on the tooltip: the side its target lies on.

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Tessarine::UIKit {

AERORIG_ENUM(AnchorPosition, std::int32_t, (TopLeft, 0), (TopCenter, 1), (TopRight, 2), (BottomLeft, 3),
             (BottomCenter, 4), (BottomRight, 5), (RightTop, 6), (RightCenter, 7), (RightBottom, 8), (LeftTop, 9),
             (LeftCenter, 10), (LeftBottom, 11));

}  // namespace Tessarine::UIKit
