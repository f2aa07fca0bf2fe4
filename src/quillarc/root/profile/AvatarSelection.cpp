/*
 * Ties one avatar entry to the choice group above it and to the player's profile. Enabling
 * registers it as a profile listener and requests the profile; the answer may claim the choice. A
 * tap claims it too, but with an effect and a delayed change of look.
 */
#include "quillarc/root/profile/AvatarSelection.hpp"

#include "kit/uikit/controls/MultiChoiceManager.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc {

using Framework::Systems::Authentication::IAuthenticationSystem;
using Framework::Systems::UserProfile::IUserProfileSystem;
using Framework::Systems::UserProfile::ProfileReadPreference;
using Framework::Systems::UserProfile::UserProfileError;

void AvatarSelection::Awake() {
  _multiChoiceManager = GetComponentInParent<Tessarine::UIKit::MultiChoiceManager>(true);
}

void AvatarSelection::OnEnable() {
  m_profiles = QuillarcSdk::FindSystem<IUserProfileSystem>();
  if (!m_profiles) return;
  m_profiles->AddListener(this);
  StartCoroutine(AskForOwnProfile());
}

void AvatarSelection::OnDisable() {
  // Unregistered through the same pointer it was registered with, before that pointer is released.
  if (m_profiles) m_profiles->RemoveListener(this);
  m_profiles.reset();
}

Platform::Routine AvatarSelection::AskForOwnProfile() {
  co_await Platform::WaitForEndOfFrame{};
  auto auth = QuillarcSdk::FindSystem<IAuthenticationSystem>();
  auto account = auth ? auth->CurrentActiveAccount() : nullptr;
  // Checked again because the component may have been disabled during the wait, which resets the
  // pointer.
  if (!account || !m_profiles) co_return;
  m_profiles->GetPublic({account->Id()}, ProfileReadPreference::Cache, std::any(static_cast<const void*>(this)));
}

void AvatarSelection::OnGetPublicCompleted(
    std::shared_ptr<const Framework::Services::UserProfile::PublicProfilesResult> result, UserProfileError error,
    std::optional<std::string>, std::any context, Framework::Systems::UserProfile::ProfileDataSource, std::int64_t) {
  // Listeners also hear answers to requests made by others, so the context carries the asker's
  // address. This cast yields null for a context of another type instead of throwing, and the
  // stored type must stay exactly const void*.
  const auto* sender = std::any_cast<const void*>(&context);
  if (!sender || *sender != this) return;
  const bool wearsThisAvatar = error == UserProfileError::None && result && result->Profiles &&
                               !result->Profiles->empty() && result->Profiles->front().AvatarId() == _avatarID;
  // The group is asked only when the avatar matches, so other entries do not compete for the
  // choice. If it refuses, the entry shows as unselected.
  ShowSelected(wearsThisAvatar && _multiChoiceManager && _multiChoiceManager->ToggleSelectRequest(*this));
}

void AvatarSelection::RequestSelectPermission() {
  if (!_multiChoiceManager || !_multiChoiceManager->ToggleSelectRequest(*this)) return;
  if (_selectedFeedback) _selectedFeedback->PlayFeedbacks();
  StartCoroutine(Tick());
}

void AvatarSelection::OnDeselected() {
  // While this entry's own selection effect is playing, a deselection is ignored.
  if (!IsFinished()) return;
  if (_deselectFeedback) _deselectFeedback->PlayFeedbacks();
  StartCoroutine(Tick());
}

Platform::Routine AvatarSelection::Tick() {
  co_await Platform::WaitForSecondsRealtime{kSelectedLookDelay};
  // The choice is read after the delay, not before: an entry that lost it within those 0.375
  // seconds shows as unselected.
  ShowSelected(IsCurrentChoice());
}

bool AvatarSelection::IsCurrentChoice() const {
  return _multiChoiceManager && _multiChoiceManager->ChosenObject() == this;
}

void AvatarSelection::ShowSelected(bool show) {
  for (const auto& object : _selectedObjects)
    if (object) object->SetActive(show);
}

}  // namespace Quillarc
