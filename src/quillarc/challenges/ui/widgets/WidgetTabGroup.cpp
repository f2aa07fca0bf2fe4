/*
 * Switches both looks of every tab on each selection, whether it comes from a click bound in Start
 * or from a caller.
 */
#include "quillarc/challenges/ui/widgets/WidgetTabGroup.hpp"

#include "quillarc/challenges/ui/widgets/ChallengeUIParts.hpp"

namespace Quillarc::UI::Challenges {

void WidgetTabGroup::Start() {
  for (std::size_t i = 0; i < tabs.size(); ++i)
    if (Platform::UI::Button* button = tabs[i].inactiveState.Get())
      button->onClick().Add([this, index = static_cast<int>(i)] { ChangeSelection(index); });
  // Sets the first look and also raises the event, so listeners added before Start hear of tab 0.
  ChangeSelection(0);
}

void WidgetTabGroup::ChangeSelection(int newSelection) {
  // An index that matches no tab leaves all of them inactive, yet is still stored and raised.
  for (std::size_t j = 0; j < tabs.size(); ++j) {
    const bool selected = static_cast<int>(j) == newSelection;
    Show(tabs[j].inactiveState, !selected);
    Show(tabs[j].activeState, selected);
  }
  _selection = newSelection;
  OnSelectionChanged.Invoke(newSelection);
}

}  // namespace Quillarc::UI::Challenges
