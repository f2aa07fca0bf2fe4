#pragma once
// The finish banner: a text shown over the race while it runs.

#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV::UI {

class FinishAnimation : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Text> text;

  // Starts the banner with the text, unless it already runs.
  void Activate(const std::string& shown);
  // Stops it and clears its text.
  void Deactivate();
  bool IsRunning() const noexcept { return m_running; }

 private:
  bool m_running = false;
};

}  // namespace SKV::UI
