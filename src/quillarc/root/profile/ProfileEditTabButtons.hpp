#pragma once
// Lays out the tabs of the profile editor's tab bar for the screen's orientation: in
// portrait each tab fits its content and centres it; in landscape each tab is as wide as the
// bar's scroll view and its content sits at the left. Landscape waits two frames for the
// bar's own layout before it measures.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"

namespace Tessarine::UIKit {
class TabGroup;
}

namespace Quillarc {

class ProfileEditTabButtons : public Platform::Behaviour {
 public:
  static bool IsPortrait();

  // Lays the tabs out now.
  void ResetLayout();
  // Lays the tabs out at once in portrait, after two end-of-frame points in landscape.
  void SetupLayout();

 protected:
  void Awake() override;
  void OnEnable() override { SetupLayout(); }

 private:
  Platform::Routine LayoutAfterTwoFrames();

  Platform::Ref<Tessarine::UIKit::TabGroup> _tabGroup;
};

}  // namespace Quillarc
