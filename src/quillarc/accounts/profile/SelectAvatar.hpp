#pragma once
// The avatar tab of the profile editor: the player picks one of the avatars and saves it.
// Saving the avatar already worn sends nothing; the new avatar shows once the profile update
// reaches the profiles data source.
//
// Listens to the profile system while enabled. Main thread only.

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "kit/uikit/controls/MultiChoiceManager.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace Quillarc {

class SelectAvatar : public Platform::Behaviour, public Framework::Systems::UserProfile::IUserProfileSystemListener {
 public:
  using UserProfileError = Framework::Services::UserProfile::UserProfileError;

  void SaveAvatarSelection();

  void OnGetPublicCompleted(std::shared_ptr<const Framework::Services::UserProfile::PublicProfilesResult> result,
                            UserProfileError error, std::optional<std::string> message, std::any context,
                            Framework::Systems::UserProfile::ProfileDataSource source,
                            std::int64_t freshnessTimestampUtc) override;

  const std::string& CurrentAvatarId() const noexcept { return _currentAvatarId; }

  // --- editor-set ---------------------------------------------------------------------------
  Platform::Ref<Tessarine::UIKit::MultiChoiceManager> _avatarChoices;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Framework::Systems::UserProfile::IUserProfileSystem> m_profileSystem;
  std::string _currentAvatarId;
};

}  // namespace Quillarc
