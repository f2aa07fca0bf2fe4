#pragma once
// ToggleGroup: at most one of its toggles on (exactly one unless allowSwitchOff). Turning
// one on turns the others off (their change events fire when the first one's did); with
// switching off disallowed, turning the only one off is refused (it stays on and reports
// true again). When the group starts or is enabled it mends its state: the first toggle on
// when none is and one must be, only the first of several left on.

#include <vector>

#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"

namespace Platform::UI {

class Toggle;

class ToggleGroup : public UIBehaviour {
 public:
  bool allowSwitchOff() const noexcept { return m_allowSwitchOff; }
  void SetAllowSwitchOff(bool value) noexcept { m_allowSwitchOff = value; }

  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  // Turns every other toggle off; the toggle must be of this group (else an error).
  void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  void EnsureValidState();
  const std::vector<Ref<Toggle>>& toggles() const noexcept { return m_toggles; }

 protected:
  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }

 private:
  bool m_allowSwitchOff = false;
  std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace Platform::UI
