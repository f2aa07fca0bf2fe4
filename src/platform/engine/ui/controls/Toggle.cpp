/*
 * Keeps an on/off state in step with an optional group: state changes go through Set, where the
 * group can overrule them before the graphic and the event follow. Enabling joins the group and
 * disabling leaves it.
 */
#include "platform/engine/ui/controls/Toggle.hpp"

#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/ui/controls/ToggleGroup.hpp"

namespace Platform::UI {

void Toggle::Set(bool value, bool sendCallback) {
  if (value == m_isOn) return;
  m_isOn = value;
  ToggleGroup* group = m_group.Get();
  if (group && group->isActiveAndEnabled() && IsActive()) {
    // When the only toggle that is on is switched off and the group forbids that, no toggle is on
    // any more, so this one goes back to true. m_isOn is already written above because
    // AnyTogglesOn reads it.
    if (m_isOn || (!group->AnyTogglesOn() && !group->allowSwitchOff())) {
      m_isOn = true;
      group->NotifyToggleOn(*this, sendCallback);
    }
  }
  PlayEffect();
  if (sendCallback) m_onValueChanged.Invoke(m_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
  SetToggleGroup(group, true);
  PlayEffect();
}

void Toggle::SetToggleGroup(ToggleGroup* group, bool setMemberValue) {
  if (ToggleGroup* old = m_group.Get()) old->UnregisterToggle(*this);
  if (setMemberValue) m_group = group;
  if (group && IsActive()) {
    group->RegisterToggle(*this);
    if (m_isOn) group->NotifyToggleOn(*this);
  }
}

void Toggle::SetGraphic(Graphic* graphic) {
  m_graphic = graphic;
  PlayEffect();
}

void Toggle::PlayEffect() {
  if (Graphic* checkmark = m_graphic.Get()) checkmark->CrossFadeAlpha(m_isOn ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
  SetIsOn(!m_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  SetToggleGroup(m_group.Get(), false);
  PlayEffect();
}

void Toggle::OnDisable() {
  // Passing false keeps m_group, so OnEnable can register with the same group again.
  SetToggleGroup(nullptr, false);
  Selectable::OnDisable();
}

}  // namespace Platform::UI
