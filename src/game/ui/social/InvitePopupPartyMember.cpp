/*
 * Switches one place between a filled and an empty look by turning one group on and the other off,
 * and writes the member into the filled one.
 */
#include "game/ui/social/InvitePopupPartyMember.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV::UI {

void InvitePopupPartyMember::SetData(bool local, const std::string& displayName, std::shared_ptr<Platform::Sprite> avatar,
                                     bool isPartyLeader) {
  // The local player gets the fixed label in place of the name; both texts are switched on each
  // call, because a place may change hands.
  if (auto* label = _txtLocalDisplayName.Get()) label->SetEnabled(local);
  if (auto* name = _txtDisplayName.Get()) {
    name->SetEnabled(!local);
    name->SetText(displayName);
  }
  if (auto* image = _imgAvatar.Get()) image->SetSprite(std::move(avatar));
  if (auto* flag = _imgLeaderFlag.Get()) flag->SetEnabled(isPartyLeader);
  if (auto* active = _groupActive.Get()) active->SetActive(true);
  if (auto* inactive = _groupInactive.Get()) inactive->SetActive(false);
}

void InvitePopupPartyMember::SetInactive() {
  if (auto* inactive = _groupInactive.Get()) inactive->SetActive(true);
  if (auto* active = _groupActive.Get()) active->SetActive(false);
}

bool InvitePopupPartyMember::IsActive() const { return _groupActive && _groupActive->activeSelf(); }

}  // namespace SKV::UI
