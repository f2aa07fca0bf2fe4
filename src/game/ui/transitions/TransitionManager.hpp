#pragma once
// The full-screen wipe every change of screen hides behind. One progress value runs from 0
// (clear) to 1 (covered) in the direction last asked for, at the configured speed of scaled
// time (so it stands still while the time scale is 0). Reaching the end runs the stored
// callback, then tells the listeners; starting either way tells them and whooshes.
//
// A cover asked for while one runs replaces its callback; a clear asked for mid-cover turns
// the wipe round from where it is. Callbacks stay stored after they ran: the next request
// replaces them.

#include <functional>

#include "game/core/root/ManagerRef.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "game/core/managers/ITransitionManager.hpp"
#include "game/core/managers/ITransitionManagerListener.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV::Managers {
class IAudioManager;
}

namespace SKV::UI {
class TransitionOverlay;
class VignetteOverlay;
}  // namespace SKV::UI

namespace SKV::Managers {

class TransitionManager final : public GameSystem<ITransitionManagerListener>, public ITransitionManager {
 public:
  static constexpr const char* kClassName = "SKV.Managers.TransitionManager";

  void Initialise(const GameManagerConfig& config) override;
  void Update() override;

  void CoverScreen(std::function<void()> callback) override;
  void ClearScreen(std::function<void()> callback) override;
  void FinishTransition() override;
  void SetVignetteEnabled(bool enabled) override;

  void AddListener(ITransitionManagerListener* listener) override { GameSystem::AddListener(listener); }
  void RemoveListener(ITransitionManagerListener* listener) override { GameSystem::RemoveListener(listener); }

  bool IsTransitioning() const override { return _progress > 0.0f && _progress < 1.0f; }
  bool IsCoveringScreen() const noexcept { return IsTransitioning() && _coverScreen; }
  bool IsRevealingScreen() const noexcept { return IsTransitioning() && !_coverScreen; }
  bool IsScreenCovered() const noexcept { return _coverScreen && _progress >= 1.0f; }
  bool IsScreenRevealed() const noexcept { return !_coverScreen && _progress <= 0.0f; }
  float Progress() const noexcept { return _progress; }

  UI::TransitionOverlay* Overlay() const noexcept { return _transition.Get(); }
  UI::VignetteOverlay* Vignette() const noexcept { return _vignette.Get(); }

 private:
  // Whether the direction changed.
  bool SetDirection(bool cover);
  void ProgressChanged(float oldValue, float newValue);

  // What runs when the wipe reaches one end, and how many callbacks were stored in it so far.
  struct StoredCallback {
    void Store(std::function<void()> next);
    void Run();
    std::function<void()> callback;
    unsigned stores = 0;
  };

  bool _coverScreen = false;
  float _progress = 0.0f;
  StoredCallback _onScreenFullyCovered;
  StoredCallback _onScreenFullyCleared;
  TransitionConfig _config;
  Platform::Ref<UI::TransitionOverlay> _transition;
  Platform::Ref<UI::VignetteOverlay> _vignette;
  ManagerRef<IAudioManager> _audioManager;
};

}  // namespace SKV::Managers
