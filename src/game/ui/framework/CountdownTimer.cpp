#include "game/ui/framework/CountdownTimer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace SKV::UI {

void CountdownTimer::SetTime(float seconds) { SetTime(static_cast<int>(std::ceil(seconds))); }

void CountdownTimer::SetTime(int seconds) {
  seconds = std::max(seconds, 0);
  if (seconds == m_shown) return;
  m_shown = seconds;
  if (Platform::UI::Text* label = text.Get()) label->SetText(std::to_string(seconds));
}

}  // namespace SKV::UI
