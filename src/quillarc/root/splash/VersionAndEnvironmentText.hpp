#pragma once
// Shows the application's version with the services SDK's, and the three back-end
// environments the build talks to.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"

namespace Quillarc {

class VersionAndEnvironmentText : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::UI::Text> _serverEnvironmentsText;
  Platform::Ref<Platform::UI::Text> _versionNumberText;

 protected:
  void Start() override;
};

}  // namespace Quillarc
