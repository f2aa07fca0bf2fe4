#pragma once
// The full-screen wipe behind which the game changes screens, scenes and races.

#include <functional>

#include "game/core/managers/ITransitionManagerListener.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

class ITransitionManager {
 public:
  static constexpr EManagers kManagerSlot = EManagers::TransitionManager;
  virtual ~ITransitionManager() = default;

  // Runs `callback` once the screen is fully covered: at once when it already is; otherwise
  // it becomes the one pending covered-callback (replacing an earlier one) and runs when the
  // cover is full.
  virtual void CoverScreen(std::function<void()> callback) = 0;
  // The same towards a clear screen; `callback` may be empty.
  virtual void ClearScreen(std::function<void()> callback) = 0;
  // Jumps a running transition to its end (a wipe that cannot run is always at its end).
  virtual void FinishTransition() {}
  // The vignette over the whole screen fades in or out.
  virtual void SetVignetteEnabled(bool enabled) {}
  // A cover or clear is under way.
  virtual bool IsTransitioning() const { return false; }
  // Nulls and duplicates are ignored.
  virtual void AddListener(ITransitionManagerListener* listener) {}
  virtual void RemoveListener(ITransitionManagerListener* listener) {}
};

}  // namespace SKV::Managers
