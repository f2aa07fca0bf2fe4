/*
 * Moves one progress value towards covered or clear and reports the moments it arrives.
 * CoverScreen and ClearScreen store a callback and set the direction; Update advances the value,
 * and FinishTransition jumps it to the end. These changes pass through ProgressChanged, which
 * detects an arrival, runs the callback, tells the listeners and redraws the overlay. Initialise
 * creates the two overlays; without them the progress and callbacks still work.
 */
#include "game/ui/transitions/TransitionManager.hpp"

#include <algorithm>
#include <utility>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/core/managers/IAudioManager.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/transitions/TransitionOverlay.hpp"
#include "game/ui/transitions/VignetteOverlay.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV::Managers {

void TransitionManager::Initialise(const GameManagerConfig& config) {
  _config = config.TransitionManagerConfig;
  _audioManager = GameManager::Get<IAudioManager>();
  if (auto* ui = GameManager::Get<UIManager>()) {
    const UIManagerConfig& names = ui->UIElements();
    if (UI::UIElement* element =
            ui->AddUIElementToGroupInstant(UIManager::Template(names.TransitionOverlay), UIGroups::Overlay, true)) {
      _transition = element->GetComponent<UI::TransitionOverlay>();
      if (UI::TransitionOverlay* overlay = _transition.Get()) {
        overlay->Setup(_config);
        // Starts the overlay in the clear state, matching the initial direction and progress.
        overlay->SetFlipState(false);
        overlay->UpdateCanvas(0.0f);
      }
    }
    if (UI::UIElement* element =
            ui->AddUIElementToGroupInstant(UIManager::Template(names.VignetteOverlay), UIGroups::Overlay, true)) {
      _vignette = element->GetComponent<UI::VignetteOverlay>();
      if (UI::VignetteOverlay* vignette = _vignette.Get()) vignette->Hide();
    }
  }
  GameSystem::Initialise(config);
}

void TransitionManager::CoverScreen(std::function<void()> callback) {
  // Already covered: the callback runs at once and is not stored, and the listeners hear nothing.
  if (_coverScreen && _progress >= 1.0f) {
    if (callback) callback();
    return;
  }
  _onScreenFullyCovered.Store(std::move(callback));
  // When the wipe already heads this way only the callback has changed, so there is no second
  // begin event or sound.
  if (!SetDirection(true)) return;
  Listeners().Dispatch<&ITransitionManagerListener::OnScreenCoverBegin>();
  if (_audioManager) _audioManager->PlaySound(ESoundName::ui_whoosh_generic, Platform::Vector3::zero);
}

void TransitionManager::ClearScreen(std::function<void()> callback) {
  if (!_coverScreen && _progress <= 0.0f) {
    if (callback) callback();
    return;
  }
  _onScreenFullyCleared.Store(std::move(callback));
  if (!SetDirection(false)) return;
  Listeners().Dispatch<&ITransitionManagerListener::OnScreenClearBegin>();
  if (_audioManager) _audioManager->PlaySound(ESoundName::ui_whoosh_generic, Platform::Vector3::zero);
}

bool TransitionManager::SetDirection(bool cover) {
  if (cover == _coverScreen) return false;
  _coverScreen = cover;
  if (UI::TransitionOverlay* overlay = _transition.Get()) overlay->SetFlipState(cover);
  // From the far end the wipe counts as under way from this very call.
  if ((cover && _progress <= 0.0f) || (!cover && _progress >= 1.0f)) {
    // Leaving 0 gives 0.001 and leaving 1 gives 0.999, so IsTransitioning is true before the next
    // Update. A wipe turned round at 0.4 skips this and keeps its value.
    const float old = _progress;
    _progress = std::clamp(_progress, 0.001f, 0.999f);
    ProgressChanged(old, _progress);
  }
  return true;
}

void TransitionManager::Update() {
  const float old = _progress;
  const float step = Platform::Time::deltaTime() * _config.Speed;
  // The clamp makes the value rest on exactly 0 or 1, where old and new are equal and nothing more
  // is reported.
  _progress = std::clamp(_coverScreen ? _progress + step : _progress - step, 0.0f, 1.0f);
  ProgressChanged(old, _progress);
}

void TransitionManager::ProgressChanged(float oldValue, float newValue) {
  // Only the step that crosses into an end counts, so resting there does not run the callback
  // again. The direction must match as well.
  if (oldValue > 0.0f && newValue <= 0.0f && !_coverScreen) {
    _onScreenFullyCleared.Run();
    Listeners().Dispatch<&ITransitionManagerListener::OnScreenClearEnd>();
  } else if (newValue >= 1.0f && oldValue < 1.0f && _coverScreen) {
    _onScreenFullyCovered.Run();
    Listeners().Dispatch<&ITransitionManagerListener::OnScreenCoverEnd>();
  }
  // Draws `_progress` rather than newValue: a callback that asked for the opposite wipe has
  // already moved it, for example from 1 to 0.999.
  if (oldValue != newValue)
    if (UI::TransitionOverlay* overlay = _transition.Get()) overlay->UpdateCanvas(_progress);
}

void TransitionManager::StoredCallback::Store(std::function<void()> next) {
  callback = std::move(next);
  // Counted so that Run notices a new store even when an empty callback was stored.
  ++stores;
}

// The callback may ask for the next wipe, which stores a new callback here while this one
// runs: it runs moved out of the slot (no copy), and goes back unless another was stored.
void TransitionManager::StoredCallback::Run() {
  if (!callback) return;
  const unsigned before = stores;
  std::function<void()> running = std::exchange(callback, nullptr);
  try {
    running();
  } catch (...) {
    // A callback that throws is put back under the same rule before the exception travels on.
    if (stores == before) callback = std::move(running);
    throw;
  }
  if (stores == before) callback = std::move(running);
}

void TransitionManager::FinishTransition() {
  const float old = _progress;
  // Set before the report, so callbacks already see the finished state. At rest old and new are
  // equal and nothing happens.
  _progress = _coverScreen ? 1.0f : 0.0f;
  ProgressChanged(old, _progress);
}

void TransitionManager::SetVignetteEnabled(bool enabled) {
  UI::VignetteOverlay* vignette = _vignette.Get();
  if (!vignette) return;
  enabled ? vignette->Show() : vignette->Hide();
}

}  // namespace SKV::Managers
