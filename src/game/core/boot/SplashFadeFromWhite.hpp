#pragma once
// The game's own splash in the boot scene: white at first, it hands over to the transition
// cover, lets its background drift sideways, and starts the game, once, when every manager
// is ready and it has shown for its minimum time.

#include <cstdint>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace Platform::UI {
class CanvasGroup;
class RectTransform;
}  // namespace Platform::UI

namespace SKV {

AERORIG_ENUM(SplashScreenState, std::int32_t, (Init, 0), (Intro, 1), (Outro, 2), (Done, 3));

class SplashFadeFromWhite : public Platform::Behaviour {
 public:
  // --- editor settings ---
  float MinimumLoadingTime = 2.0f;
  float InitialVelocity = -350.0f;
  Platform::UI::RectTransform* _bgParentRect = nullptr;

  SplashScreenState State() const noexcept { return _state; }
  float LoadingTimer() const noexcept { return _loadingTimer; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void CoverThenClear();

  Platform::UI::CanvasGroup* _group = nullptr;
  float _loadingTimer = 0.0f;
  SplashScreenState _state = SplashScreenState::Init;
  float _parallaxVelocity = 0.0f;
};

}  // namespace SKV
