/*
 * Turns a typed name into a full gamer tag and has the profile system save it. The work runs in
 * two asynchronous steps: SubmitNewUsername asks for the player's public profile, and
 * OnGetPublicCompleted joins the name to the extension found there and sends the update. Both
 * requests carry this object as context, which is how the callbacks tell their own answers from
 * those of other callers. m_enteredName holds the name between the steps, while the entry is
 * hidden and the wheel turns until a result or Fail ends the wait.
 */
#include "quillarc/accounts/profile/EditUsername.hpp"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "platform/engine/core/Console.hpp"
#include "quillarc/accounts/screens/AccountScreenSupport.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc {

using namespace AccountScreens;
namespace Profiles = Framework::Systems::UserProfile;

namespace {

// As a 32-bit integer reads in invariant rules: blanks around, one leading sign, digits.
bool ReadsAsInt32(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // from_chars takes a leading minus but no plus, so the plus is dropped by hand.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so the end is checked too: "12a45" reads
  // as 12 and is refused here.
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<std::string> EditUsername::GamerTagExtension(const std::optional<std::string>& gamerTag) {
  if (!gamerTag) return std::nullopt;
  const std::size_t hash = gamerTag->rfind('#');
  // For "Ann#00421" the hash is at 3 and the size is 9, so 9 - 3 - 1 = 5 characters follow and
  // "00421" is returned.
  if (hash == std::string::npos || hash == 0 || gamerTag->size() - hash - 1 != 5) return std::nullopt;
  std::string extension = gamerTag->substr(hash + 1);
  if (!ReadsAsInt32(extension)) return std::nullopt;
  return extension;
}

void EditUsername::OnEnable() {
  if (_usernameEntryParent) _usernameEntryParent->SetActive(true);
  if (_usernameSuccessfulParent) _usernameSuccessfulParent->SetActive(false);
  if (_inputField) _inputField->SetText("");
  _authenticationSystem = FindAuthentication();
  _profileSystem = QuillarcSdk::FindSystem<Profiles::IUserProfileSystem>();
  // The system is handed a raw pointer to this component, so OnDisable has to take it back.
  if (_profileSystem) _profileSystem->AddListener(this);
}

void EditUsername::OnDisable() {
  if (_profileSystem) _profileSystem->RemoveListener(this);
}

bool EditUsername::IsMine(const std::any& context) const {
  // The pointer form of any_cast gives null for another type instead of throwing. The type must
  // match exactly: a context made from a const EditUsername* would not be recognised.
  const EditUsername* const* sender = std::any_cast<EditUsername*>(&context);
  return sender && *sender == this;
}

void EditUsername::OnUsernameEndEdit(const std::string& text, bool endedByDoneKey) {
  if (endedByDoneKey && !text.empty()) SubmitNewUsername();
}

void EditUsername::SubmitNewUsername() {
  // Kept in a member because the tag is built only when the profile arrives; the field is not read
  // again.
  m_enteredName = _inputField ? _inputField->text() : std::string();
  if (m_enteredName.empty()) {
    Platform::Console::LogWarning("EditUsername: Empty username can not be submitted");
    return;
  }
  if (_usernameEntryParent) _usernameEntryParent->SetActive(false);
  Wheel(true);
  auto account = _authenticationSystem ? _authenticationSystem->CurrentActiveAccount() : nullptr;
  // A request that cannot start would leave the wheel turning over a hidden entry.
  if (!account || !_profileSystem ||
      !_profileSystem->GetPublic({account->Id()}, Profiles::ProfileReadPreference::Cache, std::any(this)))
    Fail(true);
}

void EditUsername::OnGetPublicCompleted(std::shared_ptr<const Framework::Services::UserProfile::PublicProfilesResult> result,
                                        UserProfileError error, std::optional<std::string> message, std::any context,
                                        Profiles::ProfileDataSource, std::int64_t) {
  if (!IsMine(context)) return;
  // The account is looked up afresh, and the profile must carry its id: an answer for an account
  // that is no longer the active one finds no match and ends in Fail.
  auto account = _authenticationSystem ? _authenticationSystem->CurrentActiveAccount() : nullptr;
  const Framework::Services::UserProfile::UserPublicProfile* current = nullptr;
  if (error == UserProfileError::None && result && result->Profiles && account)
    for (const auto& profile : *result->Profiles)
      if (profile.UserId() == account->Id()) current = &profile;
  if (!current) {
    Platform::Console::LogError("Failed to get user current gamer tag. " + Platform::EnumName(error) + " " +
                                message.value_or(""));
    Fail(true);
    return;
  }
  const std::optional<std::string> extension = GamerTagExtension(current->GamerTag());
  Platform::Console::Log("[++Presence] Extension is: " + extension.value_or(""));
  // "Bob" typed by the owner of "Ann#00421" gives "Bob#00421".
  const std::string newTag = m_enteredName + "#" + extension.value_or("00000");
  // An unchanged tag is not an error: the entry comes back without a popup and nothing is sent.
  if (newTag == current->GamerTag()) {
    Fail(false);
    return;
  }
  Framework::Services::UserProfile::UpdateUserProfileArgs args;
  args.SetGamerTagValue(newTag);
  // Once the update has started the wheel keeps turning; OnUpdateProfileCompleted stops it.
  if (!_profileSystem || !_profileSystem->UpdateProfile(std::move(args), std::any(this))) Fail(true);
}

// Undoes what SubmitNewUsername did to the panel, so the player can try again with the text still
// in the field.
void EditUsername::Fail(bool withPopup) {
  if (_confirmButton) _confirmButton->transform().SetLocalScale(Platform::Vector3::one);
  if (_usernameEntryParent) _usernameEntryParent->SetActive(true);
  Wheel(false);
  if (withPopup) PushErrorPopup();
}

void EditUsername::OnUpdateProfileCompleted(
    std::shared_ptr<const Framework::Services::UserProfile::UpdateUserProfileResult> result, UserProfileError error,
    std::optional<std::string>, std::any context) {
  if (!IsMine(context)) return;
  Wheel(false);
  if (error == UserProfileError::None) {
    if (_usernameSuccessfulParent) _usernameSuccessfulParent->SetActive(true);
    // Shows the name from the server's answer, not the typed one; an answer without a public
    // profile leaves the label as it was.
    if (_newUsernameLabel && result && result->Public) _newUsernameLabel->SetText(result->Public->DisplayName());
    return;
  }
  if (_confirmButton) _confirmButton->transform().SetLocalScale(Platform::Vector3::one);
  if (_usernameEntryParent) _usernameEntryParent->SetActive(true);
  ShowVerdict(error);
}

void EditUsername::ShowVerdict(UserProfileError error) {
  // A pointer to the manager's text member, so the switch only picks which text to show. Codes
  // without a case of their own keep the unknown-error text.
  Platform::LocalizedString ScreenManager::*text = &ScreenManager::GAMERTAG_INVALID_ERROR_MSG_UNKNOWN;
  switch (error) {
    case UserProfileError::Unauthorised:
    case UserProfileError::Unavailable:
    case UserProfileError::Cancelled:
    case UserProfileError::Network:
    case UserProfileError::RateLimited:
    case UserProfileError::Timeout:
      // These codes say nothing about the name itself, so they get the general error popup.
      PushErrorPopup();
      return;
    case UserProfileError::GamerTagInvalidChars:
      text = &ScreenManager::GAMERTAG_INVALID_ERROR_MSG_INVALID_CHARS;
      break;
    case UserProfileError::GamerTagInvalidLength:
      text = &ScreenManager::GAMERTAG_INVALID_ERROR_MSG_INVALID_LENGTH;
      break;
    case UserProfileError::GamerTagProfanity:
      text = &ScreenManager::GAMERTAG_INVALID_ERROR_MSG_INVALID_PROFANE;
      break;
    case UserProfileError::GamerTagReserved:
      text = &ScreenManager::GAMERTAG_INVALID_ERROR_MSG_INVALID_RESERVED;
      break;
    default:
      break;
  }
  PushInfoPopup({Text(&ScreenManager::GAMERTAG_INVALID_TITLE), Text(text), Text(&ScreenManager::OK), std::string(),
                 [] { Pop(); }, nullptr, "error", "username_update"});
}

}  // namespace Quillarc
