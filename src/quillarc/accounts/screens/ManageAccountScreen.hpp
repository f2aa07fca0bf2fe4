#pragma once
// The account management screen's fixed texts: the deployments in use (identity, game
// back-end, live operations) and the application and services versions.

#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/root/SDKScreen.hpp"

namespace Quillarc {

class ManageAccountScreen : public SDKScreen {
 public:
  // --- editor-set ---------------------------------------------------------------------------
  Platform::Ref<Platform::UI::Text> _serverEnvironmentsText;
  Platform::Ref<Platform::UI::Text> _versionNumberText;

 protected:
  void Start() override;
};

}  // namespace Quillarc
