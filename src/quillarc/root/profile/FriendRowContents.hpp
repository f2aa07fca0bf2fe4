#pragma once
// One row of a list of friends to pick: the friend's name and picture, the box that selects
// the row, and the two looks of the row and of its check box, selected and not.

#include <cstdint>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace Quillarc {

class FriendRowContents : public Platform::Behaviour {
 public:
  bool IsSelected() const noexcept { return isSelected; }
  // Shows the selected look and box exactly when selected, the other two exactly when not.
  void SetSelected(bool selected) {
    isSelected = selected;
    for (auto* shown : {friendSelected.Get(), checkboxSelected.Get()})
      if (shown) shown->SetActive(selected);
    for (auto* shown : {friendUnselected.Get(), checkboxUnselected.Get()})
      if (shown) shown->SetActive(!selected);
  }

  // --- editor-set ---------------------------------------------------------------------------
  Platform::Ref<Platform::UI::Text> friendName;
  Platform::Ref<Platform::UI::Image> friendProfilePicture;
  Platform::Ref<Platform::UI::Button> boxButton;
  Platform::Ref<Platform::GameObject> friendSelected, friendUnselected, checkboxSelected, checkboxUnselected;
  std::int32_t fetchedFriendIndex = 0;  // set by the list

 private:
  bool isSelected = false;
};

}  // namespace Quillarc
