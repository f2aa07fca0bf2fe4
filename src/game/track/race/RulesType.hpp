/*
 * Defines seven kinds of race rules, numbered 0 to 6, as a 32-bit enumeration.
 */
#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace SKV {

AERORIG_ENUM(RulesType, std::int32_t, (TimeTrial, 0), (Checkpoint, 1), (Multilap, 2), (MultilapReverse, 3),
             (Singlelap, 4), (Tutorial, 5), (ChallengeGP, 6));

}  // namespace SKV
