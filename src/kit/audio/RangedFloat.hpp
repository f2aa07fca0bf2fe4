#pragma once
// RangedFloat: a min/max pair from which random volumes, pitches and delays are drawn.

#include <nlohmann/json.hpp>

#include "platform/engine/assets/JsonFields.hpp"

namespace Platform {
class RandomGenerator;
}

namespace Tessarine::Common {

struct RangedFloat {
  float m_min = 0.0f;
  float m_max = 0.0f;

  RangedFloat() = default;
  // Either order: the smaller value becomes the minimum.
  RangedFloat(float min, float max);

  // Uniform between the ends, both included, from the engine's random source.
  float GetRandomValue() const;
  // m_min + (m_max - m_min) * d, d being the generator's next number in [0, 1).
  float GetRandomValue(Platform::RandomGenerator& generator) const;

  friend bool operator==(const RangedFloat&, const RangedFloat&) = default;
};

AERORIG_JSON_FIELDS(RangedFloat, m_min, m_max);

}  // namespace Tessarine::Common
