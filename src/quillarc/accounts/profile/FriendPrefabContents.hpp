#pragma once
// One row of the add-friends list: the candidate's name and picture, the box that selects
// it, which candidate it shows and whether it is selected.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace Quillarc {

class FriendPrefabContents : public Platform::Behaviour {
 public:
  void SetSelected(bool selected) {
    isSelected = selected;
    if (selectedMark) selectedMark->SetActive(selected);
  }

  // --- editor-set ---------------------------------------------------------------------------
  Platform::Ref<Platform::UI::Text> friendName;
  Platform::Ref<Platform::UI::Image> friendProfilePicture;
  Platform::Ref<Platform::UI::Button> boxButton;
  Platform::Ref<Platform::GameObject> selectedMark;
  int fetchedFriendIndex = -1;
  bool isSelected = false;
};

}  // namespace Quillarc
