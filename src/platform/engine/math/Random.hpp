#pragma once
// The engine's random source (the static Random of the game code).
//
// Each thread has its own source, drawn from without a lock: a call from another thread
// never shifts the main thread's sequence (the game's, which must replay from a seed).
// Until InitState is called a thread's source is seeded from the system's entropy. A
// RandomScope lends the calling thread's statics another generator: each simulated device
// of a multi-device run draws from its own, so one device's draws never shift another's.

#include <type_traits>

#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/RandomGenerator.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {

class Random {
 public:
  static void InitState(int seed);

  static float value();
  // As RandomGenerator::Range: integers with the maximum excluded (min when max <= min),
  // floats with both ends included.
  template <MathfDetail::Number A, MathfDetail::Number B>
  static auto Range(A min, B max) {
    if constexpr (std::is_integral_v<A> && std::is_integral_v<B>)
      return RangeInt(static_cast<int>(min), static_cast<int>(max));
    else
      return RangeFloat(static_cast<float>(min), static_cast<float>(max));
  }
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Quaternion rotation();
  // Moves the source on by `draws` numbers, as that many float draws would (each takes one),
  // for draws whose results nothing reads.
  static void Skip(int draws);

 private:
  static int RangeInt(int min, int max);
  static float RangeFloat(float min, float max);
};

// Makes `generator` the source of the Random statics (InitState included) until the scope
// ends, then restores the previous one. For the calling thread; the generator must outlive
// the scope.
class RandomScope {
 public:
  explicit RandomScope(RandomGenerator& generator);
  ~RandomScope();
  RandomScope(const RandomScope&) = delete;
  RandomScope& operator=(const RandomScope&) = delete;

 private:
  RandomGenerator* m_previous;
};

}  // namespace Platform
