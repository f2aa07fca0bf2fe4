#pragma once
// The boost ability of every racer: a charge that fills slowly over time, faster in charge
// zones and while grinding walls, spent one charge at a time (the race screen's button, or
// a bot's driver) on a 2.5 s boost that pushes the ship forward and makes it immune to slow
// zones for the boost and half a second after. Charging and pushing scale with race
// position so that ships behind catch up.

#include <cstdint>
#include <vector>

#include "game/core/root/ManagerRef.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform::UI {
class Button;
class Image;
}  // namespace Platform::UI

namespace SKV {

namespace Managers {
class IRaceManager;
class IShipManager;
class StateManager;
}  // namespace Managers

class IParticleSystem;
class IShip_Shake;
class ITrailRenderer;
class IRacer;
class Ship;

class BoostAbility_PlayerAssist : public Platform::Behaviour {
 public:
  static constexpr float kImmunityAfterBoost = 0.5f;
  // How long the button's press and charge-ready animations run.
  static constexpr float kButtonAnimationTime = 0.5f;

  // --- the boost ---
  // Starts a boost; ignored while one runs or with less than one charge.
  void BoostPressed();
  // Binds the race screen's boost button once (its clicks start a boost); the button already
  // bound is ignored.
  void InitUI(Platform::UI::Button& button);

  // Ignored while a boost runs (unless forced) and whenever charging is off; held to
  // 0 .. boostAmount x maxCharges, and to one charge when locked to one.
  void SetCharge(float newCharge, bool force);
  void AddCharge(float charge, bool force) { SetCharge(boostCharge + charge, force); }
  void AddCharge(bool force) { AddCharge(10.0f, force); }

  // The per-frame parts, run by Update in the race states.
  void ApplyBoost(IRacer& ship);
  void UseBoost();
  void ChargeBoost();
  void UpdateUI();
  void PulseButton();
  void UseBoostVisuals(bool hasCharge);
  void InitScaler();
  void UpdateBoostMats(bool boost);
  void UpdateBoostLines(bool visible);

  // --- the catch-up formulas, data in and data out ---
  // The boost's push (per second squared): between effect - 0.05 (at or ahead of the
  // reference) and `cap`, over (reference - own) / (2 x span). The span is the scalar's
  // (or a bot's rubber-band share of it); a zero span counts the ship as level.
  static float BoostPush(float boostEffect, float referenceDistance, float ownDistance, float span,
                         float distanceScalar, float cap);
  // Passive recharge factor: [0.1 .. 1] over (first - own) / (1.25 x scalar).
  static float PassiveRechargeFactor(float firstDistance, float ownDistance, float distanceScalar);
  // Charge-zone recharge per second: (average - own) / scalar + 2, held to [1.2 .. 2.6].
  static float ChargeZoneRecharge(float averageDistance, float ownDistance, float distanceScalar);

  // --- derived values ---
  std::int32_t Charges() const noexcept { return static_cast<std::int32_t>(boostCharge / boostAmount); }
  bool CanUseBoost() const noexcept { return boostCharge >= boostAmount; }
  bool IsFullCapacity() const noexcept { return boostCharge >= boostAmount * static_cast<float>(maxCharges); }
  float BoostUsePercent() const noexcept { return boostUseAmount / boostAmount; }
  float BoostAmount() const noexcept { return boostAmount; }
  float BoostDuration() const noexcept { return boostDuration; }
  std::int32_t MaxCharges() const noexcept { return maxCharges; }
  bool HasBoosted() const noexcept { return hasBoosted; }
  IRacer* NetworkedShipOf() const noexcept { return networkedShip.Get(); }
  bool IsLockedToOneCharge() const noexcept { return m_isLockedToOneCharge; }
  void SetIsLockedToOneCharge(bool value) noexcept { m_isLockedToOneCharge = value; }
  float BoostCharge() const noexcept { return boostCharge; }
  void SetBoostCharge(float value) noexcept { boostCharge = value; }
  bool BoostActive() const noexcept { return boostActive; }
  void SetBoostActive(bool value) noexcept { boostActive = value; }
  bool CanChargeBoost() const noexcept { return canChargeBoost; }
  void SetCanChargeBoost(bool value) noexcept { canChargeBoost = value; }

  // --- fields ---
  Platform::AnimationCurve buttonPressCurve;
  Platform::AnimationCurve chargeReadyCurve;
  ManagerRef<Managers::IShipManager> _shipManager;
  ManagerRef<Managers::StateManager> _stateManager;
  ManagerRef<Managers::IRaceManager> _raceManager;
  Platform::Ref<IRacer> networkedShip;
  // One charge.
  float boostAmount = 10.0f;
  float boostEffect = 0.1f;
  float boostMinStartSpeed = 0.13f;
  float boostCharge = 0.0f;
  // Per second, before the catch-up factor.
  float boostRechargeRate = 0.5f;
  float boostDuration = 2.5f;
  bool boostActive = false;
  bool wasBoosting = false;
  bool hasBoosted = false;
  bool canChargeBoost = true;
  bool boostWasActive = false;
  bool isShipShaking = false;
  float boostActivateCharge = 0.0f;
  float boostUseAmount = 0.0f;
  // 3 on a new component; a racer in the scene holds 2.
  std::int32_t maxCharges = 3;
  std::int32_t lastCharges = 0;
  bool m_isLockedToOneCharge = false;
  float boostImmuneTimer = 0.0f;
  Platform::Ref<Platform::UI::Image> boostButton_image;
  Platform::Vector2 boostButtonStartingScale{1.0f, 1.0f};
  bool uiInit = false;
  std::vector<Platform::Ref<Platform::Behaviour>> boostBars;
  Platform::Vector2 initialSize{1.0f, 1.0f};
  float elapsedTime = 0.0f;
  float buttonElapsedTime = 0.0f;
  float chargeReadyElapsedTime = 0.0f;
  bool canScaleButton = false;
  bool scaleChargeButton = false;
  Platform::Ref<IParticleSystem> pulseButtonParticle;
  std::int32_t dropNum = 3;
  float dropRate = 0.0f;
  float pastDropCharge = 0.0f;
  bool boostAbilityEnabled = true;
  Platform::Ref<IParticleSystem> overtakeParticles;
  std::vector<Platform::Ref<ITrailRenderer>> boostLines;
  Platform::Ref<IShip_Shake> shipShake;
  Platform::AnimationCurve pulseCurve;
  bool BoostImmunity = false;
  Platform::Ref<Platform::UI::Button> boostButton;
  Platform::Ref<Platform::UI::Image> boostUI;

  // The local player's ship started a boost.
  static Platform::Event<> OnPlayerBoostTriggered;
  // Any ship's boost ended on this device.
  static Platform::Event<> OnPlayerBoostEnded;

  // What the button's animations evaluated last (nothing applies them to the button yet).
  float pressScale = 0.0f;
  float chargeReadyScale = 0.0f;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Ship* ShipOf() const;
  bool IsLocalPlayer() const;
  bool IsNetworked() const;
  Managers::IRaceManager* Races();
  float GameSpeed() const;

  Platform::EventHandle m_buttonHandle;
  bool m_buttonShown = false;
};

}  // namespace SKV
