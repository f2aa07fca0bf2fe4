#pragma once
// One avatar of the profile editor's avatar choice: an entry of the choice group above it.
// When enabled it asks for the signed-in player's public profile and marks itself chosen
// when that profile wears its avatar. A tap asks the group for the choice, which is refused
// while the current entry still plays its selection effect; the chosen entry then plays its
// effect and, a moment later, shows its selected look.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/uikit/controls/IMultiChoiceObject.hpp"
#include "platform/engine/animation/FeedbackPlayer.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace Tessarine::UIKit {
class MultiChoiceManager;
}

namespace Quillarc {

class AvatarSelection : public Platform::Behaviour,
                        public Tessarine::UIKit::IMultiChoiceObject,
                        public Framework::Systems::UserProfile::IUserProfileSystemListener {
 public:
  // How long the selection effect plays before the selected look follows the choice.
  static constexpr float kSelectedLookDelay = 0.375f;

  // --- editor-set ---
  std::string _avatarID;
  std::vector<Platform::Ref<Platform::GameObject>> _selectedObjects;
  Platform::Ref<Platform::FeedbackPlayer> _selectedFeedback;
  Platform::Ref<Platform::FeedbackPlayer> _deselectFeedback;

  // Bound to the avatar's button.
  void RequestSelectPermission();

  bool IsFinished() const override { return !_selectedFeedback || !_selectedFeedback->IsPlaying(); }
  void OnDeselected() override;

  void OnGetPublicCompleted(std::shared_ptr<const Framework::Services::UserProfile::PublicProfilesResult> result,
                            Framework::Systems::UserProfile::UserProfileError error, std::optional<std::string> message,
                            std::any context, Framework::Systems::UserProfile::ProfileDataSource source,
                            std::int64_t freshnessTimestampUtc) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IsCurrentChoice() const;
  void ShowSelected(bool show);
  Platform::Routine AskForOwnProfile();
  Platform::Routine Tick();

  Platform::Ref<Tessarine::UIKit::MultiChoiceManager> _multiChoiceManager;
  std::shared_ptr<Framework::Systems::UserProfile::IUserProfileSystem> m_profiles;  // listened to
};

}  // namespace Quillarc
