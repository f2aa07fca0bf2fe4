/*
 * Turns a seed into a 128-bit state and derives every kind of random value from the NextUInt
 * stream. Floats come from value, ranges scale a single draw, and the circle and sphere methods
 * redraw until a point fits, so the number of draws they use varies.
 */
#include "platform/engine/math/RandomGenerator.hpp"

#include <bit>
#include <cmath>

#include "platform/engine/math/Mathf.hpp"

namespace Platform {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void RandomGenerator::InitState(int seed) {
  // Going through uint32_t avoids sign extension: a seed of -1 starts as 4294967295.
  std::uint64_t x = static_cast<std::uint32_t>(seed);
  // Each call advances x, so a and b differ, and a is drawn first.
  std::uint64_t a = SplitMix64(x), b = SplitMix64(x);
  m_state[0] = static_cast<std::uint32_t>(a);
  m_state[1] = static_cast<std::uint32_t>(a >> 32);
  m_state[2] = static_cast<std::uint32_t>(b);
  m_state[3] = static_cast<std::uint32_t>(b >> 32);
  if ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0) m_state[0] = 1;  // the one stuck state
}

std::uint32_t RandomGenerator::NextUInt() {
  std::uint32_t* s = m_state;
  std::uint32_t result = std::rotl(s[1] * 5u, 7) * 9u;
  // t keeps the old s[1], which the steps below overwrite; their order is part of the sequence a
  // seed produces.
  std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = std::rotl(s[3], 11);
  return result;
}

float RandomGenerator::value() {
  // 23 bits over 2^23 - 1 steps: every float result is exact and both 0 and 1 occur.
  return static_cast<float>(NextUInt() >> 9) / 8388607.0f;
}

int RandomGenerator::RangeInt(int min, int max) {
  if (max <= min) return min;
  // The span is taken in 64 bits because max - min can exceed an int. For a span of 10, a draw of
  // 2147483648 gives offset 5, and the largest draw gives 9.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-shift maps 32 random bits onto the span without a modulo's skew towards low values.
  auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(NextUInt()) * span) >> 32);
  return static_cast<int>(min + offset);
}

float RandomGenerator::RangeFloat(float min, float max) {
  float t = value();
  float result = min * (1.0f - t) + max * t;  // exactly min at 0 and max at 1
  // Rounding may push the blend just past an end, and Clamp needs its bounds ordered even when min
  // is above max.
  float lo = Mathf::Min(min, max), hi = Mathf::Max(min, max);
  return Mathf::Clamp(result, lo, hi);
}

Vector2 RandomGenerator::insideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Points in the corners of the square are thrown away, which keeps the density even; about 79%
    // are accepted.
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 RandomGenerator::insideUnitSphere() {
  for (;;) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 RandomGenerator::onUnitSphere() {
  for (;;) {
    Vector3 p = insideUnitSphere();
    float sqr = p.sqrMagnitude();
    // Points almost at the centre are redrawn, since their direction is imprecise and a zero
    // length cannot be divided by.
    if (sqr > 1e-6f) return p / std::sqrt(sqr);
  }
}

Quaternion RandomGenerator::rotation() {
  // Shoemake's method: three uniform numbers give a uniform unit quaternion.
  double u1 = value(), u2 = value(), u3 = value();
  constexpr double kTwoPi = 6.283185307179586;
  // The squares of a and b add up to 1, which gives the four components unit length.
  double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
  return Quaternion::Normalize(Quaternion(static_cast<float>(a * std::sin(kTwoPi * u2)),
                                          static_cast<float>(a * std::cos(kTwoPi * u2)),
                                          static_cast<float>(b * std::sin(kTwoPi * u3)),
                                          static_cast<float>(b * std::cos(kTwoPi * u3))));
}

}  // namespace Platform
