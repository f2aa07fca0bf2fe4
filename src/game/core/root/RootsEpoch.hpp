#pragma once
// A count that moves whenever an answer about the game roots may change: a root takes or
// gives up its engine's slot, makes or lets go of managers, or goes. An answer worked out
// under the same count, in the same engine, still holds, so code that asks every frame can
// keep it instead of asking again. Main thread only, as the roots are.

#include <cstdint>

namespace SKV {

class RootsEpoch {
 public:
  static std::uint64_t Now() noexcept { return s_now; }
  static void Move() noexcept { ++s_now; }

 private:
  static inline std::uint64_t s_now = 0;
};

}  // namespace SKV
