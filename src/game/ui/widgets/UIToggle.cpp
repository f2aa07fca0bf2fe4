/*
 * Routes a button press through UpdateOn, which stores and draws the state and raises its events,
 * and then through onClick. Sound and vibration are themselves an onClick listener.
 */
#include "game/ui/widgets/UIToggle.hpp"

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/managers/IAudioManager.hpp"
#include "game/race/visuals/IMobileVibration.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV {

void UIToggle::Start() {
  const Platform::Ref<UIToggle> self(this);
  onClick.Add([self] {
    if (self) self->OnClickFeedback();
  });
  button = GetComponent<Platform::UI::Button>();
  if (Platform::UI::Button* b = button.Get())
    b->onClick().Add([self] {
      if (!self) return;
      // Flipped before onClick runs, so its listeners read the new state from On().
      self->UpdateOn(!self->on);
      self->onClick.Invoke();
    });
}

void UIToggle::OnClickFeedback() {
  if (auto* audio = GameManager::Get<Managers::IAudioManager>())
    audio->PlaySound(ESoundName::ui_Button_Select, Platform::Vector3::zero);
  if (IMobileVibration* vibration = IMobileVibration::Find()) vibration->UIFeedback();
}

// Raises the events even if the value is unchanged, so a handler calling back without a condition
// would recurse endlessly.
void UIToggle::UpdateOn(bool value) {
  on = value;
  if (m_onButtonImage) m_onButtonImage->SetEnabled(on);
  if (m_offButtonImage) m_offButtonImage->SetEnabled(!on);
  if (Platform::UI::Image* background = backgroundImage.Get()) {
    // Sprites are used only when both exist, untinted by white; otherwise the colour alone tells
    // the states apart.
    if (m_onBackingSprite && m_offBackingSprite) {
      background->SetSprite(on ? m_onBackingSprite : m_offBackingSprite);
      background->SetColor(Platform::Color::white);
    } else {
      background->SetColor(on ? onColor : offColor);
    }
  }
  if (text) text->SetText(on ? "On" : "Off");
  (on ? onEnabled : onDisabled).Invoke();
  ValueChanged(on);
}

}  // namespace SKV
