/*
 * Shows one friend and sends the party invite for the stored user id. PushData fills the texts and
 * picture, while Sync works out the button alone, from whether the inbox holds a sent invite for
 * that id. A caller that pushes a new friend into a reused entry must call Sync after it, or the
 * button still speaks for the friend before.
 */
#include "game/ui/social/InvitePopupFriendEntry.hpp"

#include "game/core/managers/LocalizationLookUp.hpp"
#include "game/party/IMessageManager.hpp"
#include "game/ui/framework/Localize.hpp"
#include "game/ui/social/SocialPopupHelpers.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV::UI {

using Term = LocalizationLookUp::Term;

void InvitePopupFriendEntry::Load() {
  if (auto* invite = _btnInvite.Get()) {
    const Platform::Ref<InvitePopupFriendEntry> self(this);
    m_inviteHandle = invite->onClick().Add([self] {
      if (self) self->InvitePressed();
    });
  }
  UIElement::Load();
}

void InvitePopupFriendEntry::Free() {
  if (auto* invite = _btnInvite.Get()) invite->onClick().Remove(m_inviteHandle);
  UIElement::Free();
}

void InvitePopupFriendEntry::PushData(std::string userId, const std::string& displayName,
                                      std::shared_ptr<Platform::Sprite> avatar, const std::string& status,
                                      Platform::Color statusColor) {
  if (auto* image = _imgAvatar.Get()) image->SetSprite(std::move(avatar));
  if (auto* name = _txtDisplayName.Get()) name->SetText(displayName);
  if (auto* text = _txtStatus.Get()) {
    text->SetText(status);
    text->SetColor(statusColor);
  }
  _userId = std::move(userId);
}

void InvitePopupFriendEntry::InvitePressed() {
  // No id means PushData has not yet named a friend, so there is nobody to invite.
  if (_userId.empty()) return;
  if (auto* messages = Social::Messages()) messages->SendPartyInvite(_userId);
  // Greys the button straight away if the invite is already in the inbox; otherwise the popup's
  // inbox event syncs it later.
  Sync();
}

void InvitePopupFriendEntry::Sync() {
  const auto* messages = Social::Messages();
  const bool pending = messages && messages->InboxContains(_userId, Managers::InboxCategory::SentPartyInvite);
  if (auto* invite = _btnInvite.Get()) invite->SetInteractable(!pending);
  if (auto* label = _txtBtnInvite.Get())
    label->SetText(Localize(pending ? Term::Skvgame_Parties_BUTTON_REQUESTSENT : Term::Skvgame_Notifications_BUTTON_INVITE));
}

}  // namespace SKV::UI
