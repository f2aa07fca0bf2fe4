/*
 * Shows one place in the party: empty, the local player, or another member. Configuring a member
 * fills in what the friend list or the party already knows, then asks the profile system for the
 * public profile, whose answer overwrites the picture and name. m_configuration and the stored
 * presence tell VisualUpdate whose leadership the flag stands for. Awake registers for the answers
 * and OnDestroy unregisters, so the profile system isn't left calling a destroyed slot.
 */
#include "game/ui/lobby/InviteFriendsPartySlot.hpp"

#include <utility>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/managers/IFriendManager.hpp"
#include "game/ui/framework/RichTextEscape.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV {

using namespace Quillarc::Framework::Systems::UserProfile;
namespace Services = Quillarc::Framework::Services;

namespace {

std::shared_ptr<Platform::Sprite> Avatar(const std::string& avatarId) {
  const Quillarc::QuillarcSdk* services = Quillarc::QuillarcSdk::Instance();
  // Null without the SDK instance.
  return services ? services->GetAvatarSprite(avatarId) : nullptr;
}

}  // namespace

void InviteFriendsPartySlot::Awake() {
  if (Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance())
    m_profiles = root->SystemRegistry().GetSystemWithInterface<IUserProfileSystem>();
  if (m_profiles) m_profiles->AddListener(this);
}

void InviteFriendsPartySlot::OnDestroy() {
  if (m_profiles) m_profiles->RemoveListener(this);
}

void InviteFriendsPartySlot::SetAvatarSprite(std::shared_ptr<Platform::Sprite> sprite) {
  if (Platform::UI::Image* icon = m_iconImage.Get()) {
    Platform::UI::RectTransform& rect = icon->rectTransform();
    // Has to be read before the move below empties sprite. The empty icon is recognised by being
    // the same object, not by its looks, and only the height changes with it.
    const float height = sprite == m_emptyIconSprite ? m_notActiveHeight : m_activeHeight;
    rect.SetSizeDelta({rect.sizeDelta().x, height});
    icon->SetSprite(std::move(sprite));
  }
}

void InviteFriendsPartySlot::SetUsernameText(const std::string& text) {
  if (m_usernameText && m_usernameText->text() != text) m_usernameText->SetText(text);
}

void InviteFriendsPartySlot::Clear() {
  SetAvatarSprite(m_emptyIconSprite);
  SetUsernameText(m_emptyUsernameText);
  // Set before VisualUpdate, which hides the flag for a slot configured to nobody.
  m_configuration = Configuration::None;
  VisualUpdate();
}

void InviteFriendsPartySlot::ConfigureToLocalPlayer() {
  std::shared_ptr<Platform::Sprite> avatar;
  PartyMemberData self;
  // The party is asked only once it knows our own id; otherwise avatar stays null.
  if (const IPartySystem* party = GameManager::GetPartySystem();
      party && !party->SelfUserId().empty() && party->TryGetMember(party->SelfUserId(), self))
    avatar = Avatar(self.avatarId);
  // Never a former member's picture: without one of our own the slot shows the empty icon.
  SetAvatarSprite(avatar ? avatar : m_emptyIconSprite);
  SetUsernameText(m_localPlayerUsernameText);
  // The local player's leadership is asked without an id, so no member's presence is kept.
  m_partyMemberUserPresence = {};
  m_configuration = Configuration::LocalPlayer;
  VisualUpdate();
}

void InviteFriendsPartySlot::ConfigureToPartyMember(const PartyPresence& presence) {
  const auto* friends = GameManager::Get<Managers::IFriendManager>();
  Managers::FriendData friendData;
  PartyMemberData member;
  // The friend list is tried first and the party's own record second.
  if (friends && friends->TryGetFriend(presence.UserId, friendData)) {
    SetAvatarSprite(Avatar(friendData.AvatarId));
    // Names come from other players, so they are escaped to keep markup in them from being read as
    // formatting.
    SetUsernameText(UI::EscapeRichText(friendData.DisplayName));
  } else if (const IPartySystem* party = GameManager::GetPartySystem();
             party && party->TryGetMember(presence.UserId, member)) {
    SetAvatarSprite(Avatar(member.avatarId));
    SetUsernameText(UI::EscapeRichText(member.username));
  }
  // Stored before the request below, so an answer that arrives during the call already finds the
  // right member when VisualUpdate reads it.
  m_partyMemberUserPresence = presence;
  m_configuration = Configuration::PartyMember;
  // The context carries this slot's address. Every slot listens to the same profile system, and
  // this is how the answer finds its asker.
  if (m_profiles) m_profiles->GetPublic({presence.UserId}, ProfileReadPreference::Auto, OperationContext{this});
}

void InviteFriendsPartySlot::VisualUpdate() {
  if (!m_flagGameobject) return;
  const IPartySystem* party = GameManager::GetPartySystem();
  // Stays false without a party or a configuration, so the flag is hidden in those cases.
  bool leads = false;
  if (party && m_configuration == Configuration::PartyMember)
    leads = party->IsPartyLeader(m_partyMemberUserPresence.UserId);
  else if (party && m_configuration == Configuration::LocalPlayer)
    leads = party->IsPartyLeader();
  // Touches the flag only when its state has to change.
  if (m_flagGameobject->activeSelf() != leads) m_flagGameobject->SetActive(leads);
}

void InviteFriendsPartySlot::ApplyProfile(const Services::UserProfile::UserPublicProfile& profile) {
  SetAvatarSprite(Avatar(profile.AvatarId()));
  SetUsernameText(UI::EscapeRichText(profile.GamerTag()));
  VisualUpdate();
}

void InviteFriendsPartySlot::OnGetPublicCompleted(std::shared_ptr<const Services::UserProfile::PublicProfilesResult> result,
                                                  UserProfileError, std::optional<std::string>, std::any context,
                                                  ProfileDataSource, std::int64_t) {
  // Only an answer to this slot's own request, with a profile in it, counts.
  const auto* ours = std::any_cast<OperationContext>(&context);
  if (!ours || ours->Owner != this || !result || !result->Profiles || result->Profiles->empty()) return;
  // The request named a single user, so the first profile is the one asked for.
  ApplyProfile(result->Profiles->front());
}

}  // namespace SKV
