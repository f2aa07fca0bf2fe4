#pragma once
// The pilots' voice lines. The voice sets themselves are the audio manager's asset; the race
// only names the kind of line it wants.

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace SKV {

class VoiceData {
 public:
  AERORIG_NESTED_ENUM(VoiceLineType, std::int32_t, (Select, 0), (Flinch, 1), (Boost, 2), (Victory, 3));
};

}  // namespace SKV
