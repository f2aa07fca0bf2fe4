#include "kit/audio/RangedFloat.hpp"

#include <algorithm>

#include "platform/engine/math/Random.hpp"
#include "platform/engine/math/RandomGenerator.hpp"

namespace Tessarine::Common {

RangedFloat::RangedFloat(float min, float max) : m_min(std::min(min, max)), m_max(std::max(min, max)) {}

float RangedFloat::GetRandomValue() const { return Platform::Random::Range(m_min, m_max); }

float RangedFloat::GetRandomValue(Platform::RandomGenerator& generator) const {
  // 32 random bits over 2^32: a double in [0, 1), as the generator's NextDouble gives.
  const double d = static_cast<double>(generator.NextUInt()) / 4294967296.0;
  return m_min + (m_max - m_min) * static_cast<float>(d);
}

}  // namespace Tessarine::Common
