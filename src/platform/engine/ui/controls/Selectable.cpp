/*
 * Works out which state a control is in and shows it through the chosen transition. The pointer
 * and selection handlers each update a flag, then call EvaluateAndTransitionToSelectionState,
 * which passes currentSelectionState to DoStateTransition while the control is active. The event
 * system owns the selection: Select and OnPointerDown ask it for a change, and m_hasSelection
 * follows through OnSelect and OnDeselect. Enabling and disabling apply their state at once,
 * without a fade.
 */
#include "platform/engine/ui/controls/Selectable.hpp"

#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/events/EventSystem.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/ui/Image.hpp"

namespace Platform::UI {

void Selectable::SetInteractable(bool value) {
  if (value == m_interactable) return;
  m_interactable = value;
  // A control that can no longer be used gives up the selection, but only if it holds it, so
  // another object's selection is left alone.
  if (!value)
    if (EventSystem* events = EventSystem::current();
        events && events->currentSelectedGameObject() == &gameObject())
      events->SetSelectedGameObject(nullptr);
  EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
  return m_interactable && CanvasGroup::EffectiveInteractable(gameObject());
}

void Selectable::SetTransition(Transition transition) {
  m_transition = transition;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::SetColors(const ColorBlock& colors) {
  m_colors = colors;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::SetSpriteState(SpriteState state) {
  m_spriteState = std::move(state);
  EvaluateAndTransitionToSelectionState();
}

Graphic* Selectable::targetGraphic() const {
  // The flag tells a graphic set to null from one never set: after SetTargetGraphic(nullptr) there
  // is no fallback to the object's own graphic.
  return m_targetGraphicSet ? m_targetGraphic.Get() : GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  m_targetGraphic = graphic;
  m_targetGraphicSet = true;
  EvaluateAndTransitionToSelectionState();
}

// Null when the target is some other kind of graphic, so SpriteSwap then does nothing.
Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic()); }

// The order of the tests is the priority. A control that is selected and hovered shows Pressed
// while held and Selected after release, not Highlighted.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (m_pointerDown) return SelectionState::Pressed;
  if (m_hasSelection) return SelectionState::Selected;
  if (m_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

bool Selectable::IsPressed() const { return IsActive() && IsInteractable() && m_pointerDown; }

bool Selectable::IsHighlighted() const {
  return IsActive() && IsInteractable() && m_pointerInside && !m_pointerDown && !m_hasSelection;
}

void Selectable::Select() {
  EventSystem* events = EventSystem::current();
  // Keeps a call made during a selection change from starting another one inside it.
  if (!events || events->alreadySelecting()) return;
  events->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  if (IsInteractable() && eventData.eventSystem)
    eventData.eventSystem->SetSelectedGameObject(&gameObject(), &eventData);
  // Recorded even when the control is not interactable. currentSelectionState hides it behind
  // Disabled, and it shows as Pressed if the control becomes interactable while still held.
  m_pointerDown = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  m_pointerDown = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData& eventData) {
  m_pointerInside = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData& eventData) {
  m_pointerInside = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData& eventData) {
  m_hasSelection = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData& eventData) {
  m_hasSelection = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnEnable() {
  // OnDisable cleared the flag, and the object may have been selected meanwhile, so the event
  // system is asked again.
  if (EventSystem* events = EventSystem::current();
      events && events->currentSelectedGameObject() == &gameObject())
    m_hasSelection = true;
  DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
  // A control disabled in mid-press or under the pointer would otherwise come back looking pressed
  // or highlighted.
  m_pointerInside = m_pointerDown = m_hasSelection = false;
  // Called directly because EvaluateAndTransitionToSelectionState does nothing on an inactive
  // control.
  DoStateTransition(SelectionState::Normal, true);
}

void Selectable::EvaluateAndTransitionToSelectionState() {
  // Changes made while inactive stay in the fields, and OnEnable shows them.
  if (!IsActive()) return;
  DoStateTransition(currentSelectionState(), false);
}

// Looks up the state's tint, sprite and trigger together, then uses only the one the transition
// needs. Overrides receive each state change here, with instant asking for no fade.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
  Color tint;
  std::shared_ptr<Sprite> sprite;
  const std::string* trigger = nullptr;
  switch (state) {
    case SelectionState::Normal:
      // No sprite is chosen, so SpriteSwap passes a null override for the normal state.
      tint = m_colors.normalColor, trigger = &m_triggers.normalTrigger;
      break;
    case SelectionState::Highlighted:
      tint = m_colors.highlightedColor, sprite = m_spriteState.highlightedSprite,
      trigger = &m_triggers.highlightedTrigger;
      break;
    case SelectionState::Pressed:
      tint = m_colors.pressedColor, sprite = m_spriteState.pressedSprite,
      trigger = &m_triggers.pressedTrigger;
      break;
    case SelectionState::Selected:
      tint = m_colors.selectedColor, sprite = m_spriteState.selectedSprite,
      trigger = &m_triggers.selectedTrigger;
      break;
    case SelectionState::Disabled:
      tint = m_colors.disabledColor, sprite = m_spriteState.disabledSprite,
      trigger = &m_triggers.disabledTrigger;
      break;
  }
  switch (m_transition) {
    case Transition::None:
      break;
    case Transition::ColorTint:
      if (Graphic* graphic = targetGraphic())
        graphic->CrossFadeColor(tint * m_colors.colorMultiplier, instant ? 0.0f : m_colors.fadeDuration, true,
                                true);
      break;
    case Transition::SpriteSwap:
      if (Image* target = image()) target->SetOverrideSprite(std::move(sprite));
      break;
    case Transition::Animation:
      // Each state above sets trigger, so it is not null here. Other transitions leave the last
      // recorded name as it was.
      m_lastTrigger = *trigger;
      break;
  }
}

}  // namespace Platform::UI
