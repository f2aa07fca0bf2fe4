/*
 * Keeps the boost held by each bar in barBoosts, index for index with the images.
 * FillMostFilledBar spreads a total over the bars, one bar per call, and ends a use in progress;
 * UseBoostBar, called repeatedly, empties one bar by elapsed time. Both work through currentBar,
 * and Start must size barBoosts first.
 */
#include "game/ui/hud/BoostingBarManager.hpp"

#include <cstddef>

#include "game/ui/hud/BoostBarColours.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

void BoostingBarManager::Start() {
  barBoosts.assign(boostBarImgs.size(), 0.0f);
  for (std::size_t i = 0; i < boostBarImgs.size(); ++i)
    if (Platform::UI::Image* bar = Bar(static_cast<int>(i))) bar->SetFillAmount(0.0f);
  currentBar = 0;
  elapsedTime = 0.0f;
}

Platform::UI::Image* BoostingBarManager::Bar(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < boostBarImgs.size() ? boostBarImgs[index].Get() : nullptr;
}

void BoostingBarManager::FillMostFilledBar(float boostAmount) {
  isUsingBoost = false;
  elapsedTime = 0.0f;
  // Without bars, the index 0 used below would be out of range.
  if (barBoosts.empty()) return;
  // The bar furthest along that is not full yet; the first of equals, bar 0 when all are full.
  int chosen = -1;
  for (std::size_t i = 0; i < barBoosts.size(); ++i)
    if (barBoosts[i] < maxBarBoost && (chosen < 0 || barBoosts[i] > barBoosts[static_cast<std::size_t>(chosen)]))
      chosen = static_cast<int>(i);
  currentBar = chosen < 0 ? 0 : chosen;
  float others = 0.0f;
  for (std::size_t i = 0; i < barBoosts.size(); ++i)
    if (static_cast<int>(i) != currentBar) others += barBoosts[i];
  float& value = barBoosts[static_cast<std::size_t>(currentBar)];
  // With 14 held and bars at 10, 0 and 0, bar 1 is chosen, the others hold 10, and it gets 4, a
  // fill of 0.4.
  value = boostAmount - others;
  Platform::UI::Image* bar = Bar(currentBar);
  if (bar) {
    bar->SetFillAmount(value / maxBarBoost);
    BoostBarColours::BlendTowards(*bar, BoostBarColours::Grey());
  }
  // What exceeds a full bar is dropped here and reaches the next bar on the next call: 14 into
  // empty bars first fills bar 0, then puts 4 into bar 1.
  if (value >= maxBarBoost) {
    value = 10.0f;
    if (bar) {
      bar->SetColor(BoostBarColours::Green());
      bar->SetFillAmount(1.0f);
    }
  }
}

void BoostingBarManager::UseBoostBar() {
  // The bar is chosen once per use, because after the first step it is no longer full and a new
  // search would miss it.
  if (!isUsingBoost) {
    int full = -1;
    for (std::size_t i = 0; i < barBoosts.size() && full < 0; ++i)
      if (barBoosts[i] >= maxBarBoost) full = static_cast<int>(i);
    if (full < 0) return;
    currentBar = full;
    isUsingBoost = true;
  }
  Platform::Console::Log("Emptying bar");
  elapsedTime += Platform::Time::deltaTime();
  // With the default 2.5 seconds, half a second leaves a fill of 0.8 and a stored 8; a time of 0
  // empties the bar at once.
  const float fill = timeForBarToGetEmpty > 0.0f ? Platform::Mathf::Clamp01(1.0f - elapsedTime / timeForBarToGetEmpty)
                                                 : 0.0f;
  if (Platform::UI::Image* bar = Bar(currentBar)) bar->SetFillAmount(fill);
  barBoosts[static_cast<std::size_t>(currentBar)] = fill * 10.0f;
}

}  // namespace SKV
