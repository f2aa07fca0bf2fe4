#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework::Services::Tiers {

// A player's loyalty tier.
AERORIG_ENUM(TierType, std::int32_t, (Unknown, 0), (Base, 1), (Silver, 2), (Gold, 3));

}  // namespace Quillarc::Framework::Services::Tiers
