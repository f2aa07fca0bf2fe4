#pragma once
// The settings' language choice: a drop-down of the game term table's languages, in the order
// of the settings' language index. Picking one makes it current, stores its index and raises
// OnLanguageChanged, so screens that list translated names refresh them.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Dropdown.hpp"

namespace SKV::UI {

class ChangeLanguageDropdown : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Dropdown> m_dropdown;

  // Raised after a pick, whether or not the language changed; one per device.
  static Platform::Event<>& OnLanguageChanged();

  void OnValueChanged(int index);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetLanguageAt(int index);

  Platform::EventHandle m_subscription;
};

}  // namespace SKV::UI
