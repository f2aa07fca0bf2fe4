#pragma once
// The boost button ability of a racer.
// Only the state the ship's frame reads and writes so far; the boost logic brings the
// charging, the boost itself and its effects.

#include <algorithm>

#include "platform/engine/Behaviour.hpp"

namespace SKV {

class BoostAbility_PlayerAssist : public Platform::Behaviour {
 public:
  void SetCharge(float newCharge, bool force) {
    if ((boostActive && !force) || !canChargeBoost) return;
    boostCharge = std::clamp(newCharge, 0.0f, boostAmount * static_cast<float>(maxCharges));
    if (m_isLockedToOneCharge) boostCharge = std::min(boostCharge, boostAmount);
  }
  void AddCharge(float charge, bool force) { SetCharge(boostCharge + charge, force); }
  int Charges() const noexcept { return static_cast<int>(boostCharge / boostAmount); }
  bool IsFullCapacity() const noexcept { return boostCharge >= boostAmount * static_cast<float>(maxCharges); }

  float boostAmount = 10.0f;
  float boostCharge = 0.0f;
  bool boostActive = false;
  bool canChargeBoost = true;
  int maxCharges = 2;
  bool m_isLockedToOneCharge = false;
  bool BoostImmunity = false;
};

}  // namespace SKV
