#pragma once
// What a curve does before its first key and after its last. Once is another name for
// Clamp; Default behaves as Clamp.

#include "platform/engine/core/EnumNames.hpp"

namespace Platform {

AERORIG_ENUM(WrapMode, int, (Default, 0), (Clamp, 1), (Once, 1), (Loop, 2), (PingPong, 4), (ClampForever, 8));

}  // namespace Platform
