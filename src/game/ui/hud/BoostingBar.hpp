#pragma once
// One boost bar that fills from the boost charge and drains while a boost runs. A bar with
// `minAmount` 0 shows the first charge, one with 10 the second; a full bar with a larger
// `minAmount` holds the bars below it full.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV {

class BoostingBar : public Platform::Behaviour {
 public:
  // --- editor settings ---
  int maxCount = 10;   // the charge below which the bar still fills
  int minAmount = 0;   // the charge at which this bar starts
  Platform::Ref<Platform::UI::Image> image;

  void Fill(float boostCharge, bool boostActive, float boostDuration, float boostAmount);
  // Bar `i` of a row of bars of `boostAmount` each.
  void FillBar(float boostCharge, float boostAmount, bool boostActive, float boostDuration, int i);
  void ReInit();

  bool IsFilled() const noexcept { return m_isFilled; }
  float CurValue() const noexcept { return curValue; }

 protected:
  void Start() override;

 private:
  float FillAmount() const;
  void SetFill(float value);

  bool m_isFilled = false;
  std::vector<Platform::Ref<BoostingBar>> boosts;
  float lastCharge = 0.0f;
  float elapsedTime = 0.0f;
  float curValue = 0.0f;
};

}  // namespace SKV
