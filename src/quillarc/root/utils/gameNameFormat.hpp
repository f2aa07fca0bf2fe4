#pragma once
// A label that names the game: on its first frame its text becomes the GAMENAME term's
// format filled with the application's product name.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/localization/LocalizedString.hpp"

namespace Quillarc {

class gameNameFormat : public Platform::Behaviour {
 public:
  // --- editor-set ---------------------------------------------------------------------------
  Platform::LocalizedString GAMENAME{"Quillarc/GAMENAME"};

 protected:
  void Start() override;
};

}  // namespace Quillarc
