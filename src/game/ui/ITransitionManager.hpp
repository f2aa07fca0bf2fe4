#pragma once
// The full-screen wipe behind which the game changes screens, scenes and races.

#include <functional>

namespace SKV::Managers {

class ITransitionManager {
 public:
  virtual ~ITransitionManager() = default;

  // Runs `callback` once the screen is fully covered: at once when it already is; otherwise
  // it becomes the one pending covered-callback (replacing an earlier one) and runs when the
  // cover is full.
  virtual void CoverScreen(std::function<void()> callback) = 0;
  // The same towards a clear screen; `callback` may be empty.
  virtual void ClearScreen(std::function<void()> callback) = 0;
};

}  // namespace SKV::Managers
