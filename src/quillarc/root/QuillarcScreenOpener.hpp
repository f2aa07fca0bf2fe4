#pragma once
// A button's way into the overlay: opens its one configured screen type, without a
// parameter, on top of whatever is open.

#include "platform/engine/core/Behaviour.hpp"
#include "quillarc/root/ScreenType.hpp"

namespace Quillarc {

class QuillarcScreenOpener : public Platform::Behaviour {
 public:
  // Bound to the button's click.
  void OpenScreen();

  ScreenType _screenType = ScreenType::None;  // editor-set
};

}  // namespace Quillarc
