#pragma once
// Buttons of the profile views that open account screens: the profile editor on its avatar
// tab, and the view of one of the signed-in profile's trophies.

#include "platform/engine/core/Behaviour.hpp"

namespace Quillarc {

class ShowAvatarSelectScreen : public Platform::Behaviour {
 public:
  void ShowAvatarSelect();
};

class TrophyInspectionEntryPoint : public Platform::Behaviour {
 public:
  int TrophyIndex = -1;  // set by the list that shows the trophies

  // Nothing without the profiles data source or for an index outside its trophies.
  void EnterTrophyInspectScreen();
};

}  // namespace Quillarc
