/*
 * Animates a crate's notification and keeps its border in step with the garage. Start records the
 * notification's resting scale, which Update needs for the pulse. The border follows the selected
 * rarity once Init has supplied the garage state.
 */
#include "game/menus/garage/CrateOptionUI.hpp"

#include <cmath>

#include "game/core/states/GarageState.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV::UI {

void CrateOptionUI::Start() {
  m_amount = -1;
  if (Platform::UI::CanvasGroup* group = m_notificationCanvasGroup.Get())
    m_notificationInitScale = group->transform().localScale();
}

void CrateOptionUI::Update() {
  if (m_animateNotification)
    if (Platform::UI::CanvasGroup* group = m_notificationCanvasGroup.Get()) {
      // The pulse is added to the resting scale, not the current one, so it can't build up over
      // frames. Amplitude 0.5 on a rest of 1 swings between 0.5 and 1.5.
      const float pulse = scaleAmplitude * std::sin(Platform::Time::time() * scaleFrequency);
      group->transform().SetLocalScale(m_notificationInitScale + Platform::Vector3(pulse, pulse, pulse));
    }
  if (!m_garageState) return;
  if (Platform::UI::Image* border = m_borderHighlight.Get())
    border->SetEnabled(m_garageState->SelectedRarity().Value() == crateRarity);
}

bool CrateOptionUI::IsNotificationEnabled() const {
  const Platform::UI::CanvasGroup* group = m_notificationCanvasGroup.Get();
  return group && group->alpha() > 0.0f;
}

void CrateOptionUI::DismissNotification() {
  if (Platform::UI::CanvasGroup* group = m_notificationCanvasGroup.Get()) group->SetAlpha(0.0f);
  m_animateNotification = false;
}

void CrateOptionUI::SetComplete(bool value) {
  Platform::UI::Image* tick = m_tickImage.Get();
  if (!tick) return;
  Platform::Color colour = tick->color();
  colour.a = value ? 1.0f : 0.0f;
  tick->SetColor(colour);
}

}  // namespace SKV::UI
