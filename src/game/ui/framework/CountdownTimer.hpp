#pragma once
// A countdown read-out: whole seconds, the remaining time rounded up, never below 0.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV::UI {

class CountdownTimer : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Text> text;

  void SetTime(float seconds);
  void SetTime(int seconds);
  int Shown() const noexcept { return m_shown; }

 private:
  int m_shown = -1;
};

}  // namespace SKV::UI
