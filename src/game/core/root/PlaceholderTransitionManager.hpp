#pragma once
// Stands in for the transition manager until the interface's own lands: it has no wipe to
// play, so covering and clearing happen at once and their callbacks run straight away.

#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/ui/ITransitionManager.hpp"

namespace SKV::Managers {

class PlaceholderTransitionManager : public PlaceholderGameSystem, public ITransitionManager {
 public:
  PlaceholderTransitionManager() : PlaceholderGameSystem("TransitionManager") {}

  void CoverScreen(std::function<void()> callback) override {
    m_covered = true;
    if (callback) callback();
  }
  void ClearScreen(std::function<void()> callback) override {
    m_covered = false;
    if (callback) callback();
  }

  bool IsCovered() const noexcept { return m_covered; }

 private:
  bool m_covered = false;
};

}  // namespace SKV::Managers
