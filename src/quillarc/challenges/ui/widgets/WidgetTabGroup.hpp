#pragma once
// Tabs of which one is selected: each shows its button while not selected and its active
// look while it is; selecting raises OnSelectionChanged, also for the tab already selected.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace Quillarc::UI::Challenges {

class WidgetTabGroup final : public Platform::Behaviour {
 public:
  struct TabHeader {
    Platform::Ref<Platform::UI::Button> inactiveState;
    Platform::Ref<Platform::GameObject> activeState;
  };

  std::vector<TabHeader> tabs;
  Platform::Event<int> OnSelectionChanged;

  int Selection() const noexcept { return _selection; }
  void SetSelection(int value) { ChangeSelection(value); }
  void ChangeSelection(int newSelection);
  void OnInactiveStateClicked(int index) { ChangeSelection(index); }

 protected:
  void Start() override;

 private:
  int _selection = 0;
};

}  // namespace Quillarc::UI::Challenges
