#pragma once
// A seedable pseudo-random source with the engine's Random semantics, owned by value.
// Bots and the in-process network simulator each keep one so a run replays exactly from
// its seed, whatever else draws numbers meanwhile. Not thread-safe: one owner at a time.
//
// The generator is xoshiro128** seeded through SplitMix64: small, fast, and good enough
// for gameplay; not for anything secret.

#include <cstdint>
#include <type_traits>

#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {

class RandomGenerator {
 public:
  explicit RandomGenerator(int seed = 0) { InitState(seed); }

  void InitState(int seed);

  // Uniform in [0, 1], both ends included.
  float value();
  // Integers (both arguments integers): uniform in [min, max), maximum excluded; min when
  // max <= min. Otherwise floats, as in C# where an int argument converts: uniform between
  // min and max, both included, in either order.
  template <MathfDetail::Number A, MathfDetail::Number B>
  auto Range(A min, B max) {
    if constexpr (std::is_integral_v<A> && std::is_integral_v<B>)
      return RangeInt(static_cast<int>(min), static_cast<int>(max));
    else
      return RangeFloat(static_cast<float>(min), static_cast<float>(max));
  }
  // Uniform over the disc / ball of radius 1; onUnitSphere is on its surface.
  Vector2 insideUnitCircle();
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();
  // Uniform over all rotations.
  Quaternion rotation();

  // The raw 32-bit stream underneath.
  std::uint32_t NextUInt();

  friend bool operator==(const RandomGenerator&, const RandomGenerator&) = default;

 private:
  int RangeInt(int min, int max);
  float RangeFloat(float min, float max);

  std::uint32_t m_state[4] = {};
};

}  // namespace Platform
