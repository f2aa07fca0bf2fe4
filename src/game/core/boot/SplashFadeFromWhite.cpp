/*
 * Runs the splash as a small state machine stepped by Update. Init starts the transition once,
 * Intro waits for its callbacks, Outro checks each frame whether the game may start, and Done does
 * nothing more.
 */
#include "game/core/boot/SplashFadeFromWhite.hpp"

#include "game/core/managers/ITransitionManager.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace SKV {

void SplashFadeFromWhite::Awake() {
  _group = GetComponent<Platform::UI::CanvasGroup>();
  if (_group) _group->SetAlpha(1.0f);
  _parallaxVelocity = InitialVelocity;
}

void SplashFadeFromWhite::Update() {
  const float dt = Platform::Time::deltaTime();
  // Counts from the first Update, so the time spent on the transition counts towards
  // MinimumLoadingTime.
  _loadingTimer += dt;
  if (_bgParentRect) {
    const float x = _bgParentRect->anchoredPosition().x;
    _bgParentRect->SetAnchoredPosition({x + _parallaxVelocity * dt * dt, 0.0f});
  }
  _parallaxVelocity *= 0.999f;

  switch (_state) {
    case SplashScreenState::Init:
      // Set before the call, because without a transition manager CoverThenClear moves to Outro at
      // once; the reverse order would overwrite that with Intro and the splash would never end.
      _state = SplashScreenState::Intro;
      CoverThenClear();
      break;
    case SplashScreenState::Outro: {
      GameManager* game = GameManager::Instance();
      if (game && game->AllManagersFullyInitialized() && _loadingTimer >= MinimumLoadingTime) {
        // Leaving Outro first ensures that no later Update starts the game again.
        _state = SplashScreenState::Done;
        game->StartGame();
      }
      break;
    }
    case SplashScreenState::Intro:
    case SplashScreenState::Done:
      break;
  }
}

// The cover comes over the white, the white goes, and the cover clears onto the splash.
void SplashFadeFromWhite::CoverThenClear() {
  auto* transition = GameManager::Get<Managers::ITransitionManager>();
  // The callbacks test this reference before use, as the component may be gone when they run.
  const Platform::Ref<SplashFadeFromWhite> self(this);
  if (!transition) {
    if (_group) _group->SetAlpha(0.0f);
    _state = SplashScreenState::Outro;
    return;
  }
  transition->CoverScreen([self] {
    if (!self) return;
    if (self->_group) self->_group->SetAlpha(0.0f);
    // Looked up again, since the manager found earlier may no longer be there.
    auto* clearing = GameManager::Get<Managers::ITransitionManager>();
    if (!clearing) {
      self->_state = SplashScreenState::Outro;
      return;
    }
    clearing->ClearScreen([self] {
      if (self) self->_state = SplashScreenState::Outro;
    });
  });
}

}  // namespace SKV
