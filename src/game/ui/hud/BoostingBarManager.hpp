#pragma once
// A row of boost bars filled from the boost held: the bar that is furthest along takes what the
// full bars do not hold, and a boost empties the first full bar over its running time.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV {

class BoostingBarManager : public Platform::Behaviour {
 public:
  // --- editor settings ---
  int numOfBoostBars = 0;
  float maxBarBoost = 10.0f;  // what a full bar holds
  float timeForBarToGetEmpty = 2.5f;
  std::vector<Platform::Ref<Platform::UI::Image>> boostBarImgs;

  // Ends a boost in use and puts `boostAmount` (all the boost held) into the bars.
  void FillMostFilledBar(float boostAmount);
  // Empties the first full bar over the boost's time; nothing without a full bar.
  void UseBoostBar();

  const std::vector<float>& BarBoosts() const noexcept { return barBoosts; }
  int CurrentBar() const noexcept { return currentBar; }
  bool IsUsingBoost() const noexcept { return isUsingBoost; }

 protected:
  void Start() override;

 private:
  Platform::UI::Image* Bar(int index) const;

  float elapsedTime = 0.0f;
  std::vector<float> barBoosts;
  int currentBar = 0;
  bool isUsingBoost = false;
};

}  // namespace SKV
