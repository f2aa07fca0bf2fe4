#pragma once
// Toggle: an on/off control. A click flips it; onValueChanged fires with the new value
// (SetIsOnWithoutNotify changes it silently). Its graphic (the checkmark) shows while on,
// through the canvas renderer's alpha. In a group, see ToggleGroup.

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Selectable.hpp"

namespace Platform::UI {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  AERORIG_NESTED_ENUM(ToggleTransition, int, (None, 0), (Fade, 1));

  bool isOn() const noexcept { return m_isOn; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  Event<bool>& onValueChanged() noexcept { return m_onValueChanged; }

  ToggleGroup* group() const noexcept { return m_group.Get(); }
  void SetGroup(ToggleGroup* group);
  Graphic* graphic() const noexcept { return m_graphic.Get(); }
  void SetGraphic(Graphic* graphic);
  ToggleTransition toggleTransition() const noexcept { return m_toggleTransition; }
  void SetToggleTransition(ToggleTransition transition) noexcept { m_toggleTransition = transition; }

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool sendCallback);
  void SetToggleGroup(ToggleGroup* group, bool setMemberValue);
  void PlayEffect();

  bool m_isOn = false;
  Event<bool> m_onValueChanged;
  Ref<ToggleGroup> m_group;
  Ref<Graphic> m_graphic;
  ToggleTransition m_toggleTransition = ToggleTransition::Fade;
};

}  // namespace Platform::UI
