#pragma once
// Fills the account data sources when the overlay's scene starts (the avatars from the
// avatar settings asset, then the profiles) and has the profiles source follow the services
// until the manager goes; the season pass source listens from then on, and follows the
// language and the clock every frame.

#include <memory>

#include "platform/engine/core/Behaviour.hpp"
#include "quillarc/root/utils/SocialScriptable.hpp"

namespace Quillarc::DataSources {

class DataSourceManager : public Platform::Behaviour {
 public:
  // --- editor-set ---------------------------------------------------------------------------
  std::shared_ptr<const SocialScriptable> _socialScriptable;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace Quillarc::DataSources
