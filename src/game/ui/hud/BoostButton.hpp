#pragma once
// The race HUD's boost control: it shows the player's boost as a row of charge segments that
// fill while charge builds up and empty while a boost is spent, glows and pulses with the
// ready charges, sparkles while the boost is at full capacity, and bounces when a charge
// completes. Pressing it is the boost's own business (it binds its button); this only shows.

#include <utility>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/tween/Ease.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class BoostAbility_PlayerAssist;

class BoostButton : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::CanvasGroup> overlayGroup;
  Platform::Ref<Platform::UI::Image> chargeGlow;
  std::pair<float, float> m_chargeGlowPulseScaleRange{0.1f, 0.2f};      // growth with 1 and 2 ready charges
  std::pair<float, float> m_chargeGlowPulseFrequencyRange{3.0f, 6.0f};  // radians per second, likewise
  std::vector<Platform::Ref<Platform::UI::Image>> boostSegmentMasks;
  std::vector<float> maskPercentMin;  // per segment; 0 when not given
  std::vector<float> maskPercentMax;
  std::vector<Platform::Ref<Platform::UI::Image>> boostSegmentImages;
  std::vector<Platform::Ref<Platform::UI::Image>> boostSegmentFullImages;
  std::vector<Platform::Ref<Platform::UI::Image>> chargeImages;
  Platform::Ref<Platform::UI::RectTransform> m_buttonIconContainer;
  Platform::Ref<Platform::ParticleSystem> m_boostUIParticle;
  Platform::Ref<Platform::Camera> m_particleCamera;
  Platform::Ref<Platform::UI::CanvasGroup> _rootCanvasGroup;
  Platform::Color normalColor = Platform::Color::white;
  Platform::Color chargingColor = Platform::Color::white;
  float m_buttonBounceScale = 1.5f;
  float m_buttonBounceDuration = 1.0f;
  Platform::Tweening::Ease m_buttonBounceEaseIn = Platform::Tweening::Ease::OutCubic;
  Platform::Tweening::Ease m_buttonBounceEaseOut = Platform::Tweening::Ease::OutBack;
  Platform::Ref<Platform::UI::Image> m_chargeGlow;
  std::string m_chargeGlowMatName = "_BoostChargeOpacity";
  float glowAlpha = 50.0f;  // per ready charge, in 1/255 steps
  float m_chargeGlowPulseLerpSpeed = 5.0f;
  Platform::Ref<Platform::UI::RectTransform> parentRect;  // what shakes

  // The first button made.
  static BoostButton* Instance();

  // Binds the boost (the first one only), then ResetValues.
  void FindBoostAbility(BoostAbility_PlayerAssist& boost);
  // Every segment empty and idle; which segments count as full stays.
  void ResetValues();
  // Starts the button shaking again from the start.
  void Shake();

  int TotalCharges() const noexcept { return totalCharges; }
  int CurrentFill() const noexcept { return currentFill; }
  int CurrentEmpty() const noexcept { return currentEmpty; }
  const std::vector<bool>& FullBars() const noexcept { return fullBars; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float MaskMin(int segment) const;
  float MaskMax(int segment) const;
  Platform::UI::Image* At(const std::vector<Platform::Ref<Platform::UI::Image>>& images, int index) const;
  void UpdateGlow(float dt);
  void BoostEnded();
  void Charge(float dt);
  void UpdateElectricity();
  void ChargeCompleted();
  int LowestIndex(bool full) const;
  Platform::Routine ShakeRoutine();

  Platform::Ref<BoostAbility_PlayerAssist> boostAbility;
  std::vector<bool> fullBars;
  int currentFill = 0;
  int currentEmpty = 0;
  bool chargeActive = false;
  int totalCharges = 0;
  float m_glowMaterialTarget = 1.0f;
  float m_glowMaterialValue = 1.0f;
  Platform::Vector3 m_glowStartScale = Platform::Vector3::one;
  float m_pulseTimer = 0.0f;
  bool m_boostWasActive = false;
  Platform::RoutineHandle m_shake;
};

}  // namespace SKV
