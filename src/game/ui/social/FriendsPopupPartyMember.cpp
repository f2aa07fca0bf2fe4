/*
 * Draws one party place from stored data and turns its three buttons into calls on the party,
 * friend and interface managers. SetData only stores; the values reach the screen at the next
 * Sync, which Load and Show also run. Sync asks the managers afresh each time, so leadership,
 * friendship and pending requests are not kept here. Load hooks the click handlers and Free takes
 * them off with the stored handles.
 */
#include "game/ui/social/FriendsPopupPartyMember.hpp"

#include "game/core/managers/LocalizationLookUp.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/managers/IFriendManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/ui/framework/Localize.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/popups/PlayerInfoPopupData.hpp"
#include "game/ui/social/SocialPopupHelpers.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV::UI {

using Term = LocalizationLookUp::Term;

namespace {
constexpr const char* kSocialMenuPlacement = "social_menu";
}

// Draws nothing itself: a caller that changes a visible place has to follow it with Sync. Passing
// nullopt puts the place back into its loading look.
void FriendsPopupPartyMember::SetData(std::string nakamaId, std::optional<PartyMemberData> newData, bool localPlayer) {
  _nakamaId = std::move(nakamaId);
  _data = std::move(newData);
  _isLocalPlayer = localPlayer;
}

void FriendsPopupPartyMember::Load() {
  // Data from before the load is dropped, so the Sync below draws the loading look until SetData
  // and another Sync bring a member.
  _data.reset();
  // Each handler copies this reference and tests it at the click, instead of holding a bare this
  // pointer that could outlive the object.
  const Platform::Ref<FriendsPopupPartyMember> self(this);
  if (auto* kick = _btnKick.Get())
    m_kickHandle = kick->onClick().Add([self] {
      if (self) self->KickButtonPressed();
    });
  if (auto* info = _btnInfo.Get())
    m_infoHandle = info->onClick().Add([self] {
      if (self) self->InfoButtonPressed();
    });
  if (auto* add = _btnAddFriend.Get())
    m_addHandle = add->onClick().Add([self] {
      if (self) self->AddFriendButtonPressed();
    });
  Sync();
  UIElement::Load();
}

void FriendsPopupPartyMember::Show(Completed completed) {
  gameObject().SetActive(true);
  Sync();
  UIElement::Show(std::move(completed));
}

void FriendsPopupPartyMember::Hide(Completed completed) {
  gameObject().SetActive(false);
  UIElement::Hide(std::move(completed));
}

void FriendsPopupPartyMember::Free() {
  if (auto* kick = _btnKick.Get()) kick->onClick().Remove(m_kickHandle);
  if (auto* info = _btnInfo.Get()) info->onClick().Remove(m_infoHandle);
  if (auto* add = _btnAddFriend.Get()) add->onClick().Remove(m_addHandle);
  _data.reset();
  UIElement::Free();
}

void FriendsPopupPartyMember::Sync() {
  const auto* party = Social::Party();
  const auto* friends = Social::Friends();
  // A member whose data came without a username counts as not filled: blank name, loading group
  // on, all three buttons hidden.
  const bool filled = Filled();
  const bool isLeader = party && party->IsPartyLeader(_nakamaId);
  if (auto* leader = _imgLeader.Get()) leader->SetEnabled(isLeader);
  if (auto* name = _txtDisplayName.Get()) name->SetText(filled ? _data->username : std::string());
  if (auto* avatar = _imgAvatar.Get()) avatar->SetSprite(Social::AvatarSprite(filled ? _data->avatarId : ""));
  if (auto* info = _objButtonInfo.Get()) info->SetActive(filled);
  if (auto* loading = _groupLoading.Get()) loading->SetActive(!filled);
  const bool weLead = party && party->IsPartyLeader();
  // With leader A and members B and C, A sees kick on the places of B and C but not on A's own;
  // for B and C weLead is false, so they see it nowhere.
  if (auto* kick = _objButtonKick.Get()) kick->SetActive(filled && !_isLocalPlayer && weLead && !isLeader);
  const bool isFriend = filled && friends && friends->IsFriend(_data->canonicalID);
  if (auto* add = _objButtonAdd.Get()) add->SetActive(filled && !_isLocalPlayer && !isFriend);
  // Someone who already has our request keeps a visible but greyed button, while a friend has no
  // button at all.
  if (auto* add = _btnAddFriend.Get())
    add->SetInteractable(!(filled && friends && friends->HasOutgoingFriendRequest(_data->canonicalID)));
  UIElement::Sync();
}

void FriendsPopupPartyMember::KickButtonPressed() {
  auto* ui = Social::Interface();
  if (!ui) return;
  const std::string name = _data ? _data->username : std::string("Player");
  // The member named in the question, whoever holds the place by the time it is answered.
  const std::string canonicalId = _data ? _data->canonicalID : std::string();
  // The handler runs when the question is answered, so it looks the party up again and checks that
  // the member is still in it. Without data the id is empty and a yes does nothing.
  ui->ConfigureAndShowConfirmationDialogue(Format(Localize(Term::Skvgame_Parties_QUESTION_KICKXXXFROMPARTY), name),
                                           [canonicalId] {
                                             auto* party = Social::Party();
                                             if (party && !canonicalId.empty() && party->IsPartyMember(canonicalId))
                                               party->KickPartyMemberByCanonicalId(canonicalId);
                                           },
                                           {});
}

void FriendsPopupPartyMember::AddFriendButtonPressed() {
  auto* friends = Social::Friends();
  if (!friends || !Filled()) return;
  friends->SendFriendRequest(_data->canonicalID, _data->username, kSocialMenuPlacement, false);
  // Greyed at once against a second press; the next Sync sets it again from
  // HasOutgoingFriendRequest.
  if (auto* add = _btnAddFriend.Get()) add->SetInteractable(false);
}

void FriendsPopupPartyMember::InfoButtonPressed() {
  auto* ui = Social::Interface();
  if (!ui || !_data) return;
  const auto* friends = Social::Friends();
  const auto* party = Social::Party();
  PlayerInfoPopupData info;
  info.AvatarId = _data->avatarId;
  info.CanonicalId = _data->canonicalID;
  info.DisplayName = _data->username;
  info.IsFriend = !_isLocalPlayer && friends && friends->IsFriend(_data->canonicalID);
  info.IsLocalPlayer = _isLocalPlayer;
  info.IsPartyMember = party && party->IsPartyMember(_data->canonicalID);
  info.IsBot = false;
  // Stats may be missing; the popup data then keeps its own defaults for both numbers.
  if (_data->stats) {
    info.Stats.GamesPlayed = _data->stats->GamesPlayed;
    info.Stats.TotalPlacement = _data->stats->TotalPlacement;
  }
  ui->ConfigureAndShowPlayerInfo(info);
}

}  // namespace SKV::UI
