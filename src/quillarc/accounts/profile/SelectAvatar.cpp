/*
 * Saves the avatar picked in the grid as an update of the player's profile. Enabling the tab
 * starts listening and asks for the current public profile, whose avatar id is remembered.
 * SaveAvatarSelection compares the choice with that id and sends an update only when they differ.
 */
#include "quillarc/accounts/profile/SelectAvatar.hpp"

#include "platform/engine/core/Console.hpp"
#include "quillarc/accounts/screens/AccountScreenSupport.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/profile/AvatarSelection.hpp"

namespace Quillarc {

using namespace AccountScreens;
namespace Profiles = Framework::Systems::UserProfile;

void SelectAvatar::OnEnable() {
  QuillarcSdk* root = QuillarcSdk::Instance();
  if (!root) return;
  m_profileSystem = root->SystemRegistry().GetSystemWithInterface<Profiles::IUserProfileSystem>();
  if (!m_profileSystem) return;
  m_profileSystem->AddListener(this);
  auto auth = FindAuthentication();
  auto account = auth ? auth->CurrentActiveAccount() : nullptr;
  // The context marks the request as this component's own; other users of the profile system, such
  // as EditUsername, get their answers through the same callback.
  if (account) m_profileSystem->GetPublic({account->Id()}, Profiles::ProfileReadPreference::Cache, std::any(this));
}

void SelectAvatar::OnDisable() {
  if (m_profileSystem) m_profileSystem->RemoveListener(this);
  m_profileSystem.reset();
}

void SelectAvatar::OnGetPublicCompleted(std::shared_ptr<const Framework::Services::UserProfile::PublicProfilesResult> result,
                                        UserProfileError error, std::optional<std::string> message, std::any context,
                                        Profiles::ProfileDataSource, std::int64_t) {
  const SelectAvatar* const* sender = std::any_cast<SelectAvatar*>(&context);
  // A context of another type gives a null sender, and another SelectAvatar gives a different
  // pointer; both are ignored.
  if (!sender || *sender != this) return;
  if (error != UserProfileError::None) {
    Platform::Console::LogError("SelectAvatar::OnGetPublicCompleted failed. Error: " + Platform::EnumName(error) +
                                ". Message: " + message.value_or(""));
    return;
  }
  if (!result || !result->Profiles || result->Profiles->empty()) {
    Platform::Console::LogError("SelectAvatar::OnGetPublicCompleted failed. Profiles is empty");
    return;
  }
  // Only one id was asked for, so the first profile is taken.
  _currentAvatarId = result->Profiles->front().AvatarId();
}

void SelectAvatar::SaveAvatarSelection() {
  auto* chosen = _avatarChoices ? dynamic_cast<AvatarSelection*>(_avatarChoices->ChosenObject()) : nullptr;
  if (!chosen) return;
  Framework::Services::UserProfile::UpdateUserProfileArgs args;
  args.SetAvatarIdValue(chosen->_avatarID);
  // Until a profile has arrived _currentAvatarId is empty, so a choice with a non-empty id is
  // sent.
  if (args.AvatarId() == _currentAvatarId) {
    Platform::Console::Log("[SelectAvatar] you didn't change avatar, don't need to update");
    return;
  }
  // OnDisable clears the member, so the system is looked up again when there is none.
  auto profiles = m_profileSystem ? m_profileSystem
                                  : QuillarcSdk::FindSystem<Profiles::IUserProfileSystem>();
  if (!profiles || !profiles->UpdateProfile(std::move(args), std::any(this))) PushErrorPopup();
}

}  // namespace Quillarc
