#include "game/ui/framework/FinishAnimation.hpp"

namespace SKV::UI {

void FinishAnimation::Activate(const std::string& shown) {
  if (m_running) return;
  m_running = true;
  if (Platform::UI::Text* label = text.Get()) {
    label->SetText(shown);
    label->gameObject().SetActive(true);
  }
}

void FinishAnimation::Deactivate() {
  m_running = false;
  if (Platform::UI::Text* label = text.Get()) label->SetText("");
}

}  // namespace SKV::UI
