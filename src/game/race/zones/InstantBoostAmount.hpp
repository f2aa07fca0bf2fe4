#pragma once
// Marks an instant-boost pad with its strength multiplier; the pad handler hands it to the
// boost call. A pad without one boosts with strength 1.

#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class InstantBoostAmount : public Platform::Behaviour {
 public:
  float BoostAmount = 1.0f;
};

}  // namespace SKV
