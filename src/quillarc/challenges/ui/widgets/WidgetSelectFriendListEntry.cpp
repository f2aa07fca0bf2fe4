/*
 * Fills one row from a profile and an optional presence, and reports toggle changes through the
 * callback given to Setup. Bind attaches to the toggle once, while Setup may run again with other
 * data.
 */
#include "quillarc/challenges/ui/widgets/WidgetSelectFriendListEntry.hpp"

#include "quillarc/challenges/ui/widgets/ChallengeUIParts.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc::UI::Challenges {

void WidgetSelectFriendListEntry::Bind() {
  Platform::UI::Toggle* control = toggle.Get();
  // The flag is set only once a toggle exists, so a call from Awake without one leaves the binding
  // to Start.
  if (m_bound || !control) return;
  m_bound = true;
  // The callback is looked up at each change, so Setup can replace it without binding again.
  control->onValueChanged().Add([this](bool on) {
    if (_onSelectionToggle) _onSelectionToggle(*this, on);
  });
}

bool WidgetSelectFriendListEntry::Online() const {
  return _userPresence && _userPresence->Status == Framework::Services::UserPresence::UserPresenceStatus::Online;
}

void WidgetSelectFriendListEntry::Setup(bool isSelected, bool isLocked, const Profile& profile, const Presence* presence,
                                        OnToggle onSelectionToggle) {
  m_userId = profile.BackendId();
  // Kept as a copy: Update redraws from it, and a newer status needs another Setup.
  if (presence)
    _userPresence = *presence;
  else
    _userPresence.reset();
  m_locked = isLocked;
  if (Platform::UI::Text* name = nameTxt.Get()) name->SetText(profile.InternalDisplayName());
  if (Platform::UI::Image* picture = avatar.Get())
    if (QuillarcSdk* root = QuillarcSdk::Instance()) picture->SetSprite(root->GetAvatarSprite(profile.AvatarId()));
  _onSelectionToggle = std::move(onSelectionToggle);
  Show(onlineIndicator, Online());
  if (Platform::UI::Toggle* control = toggle.Get()) {
    // Without notification, so that filling the row is not reported as a choice by the player.
    control->SetIsOnWithoutNotify(isSelected);
    control->SetInteractable(!isLocked);
  }
}

void WidgetSelectFriendListEntry::Update() { Show(onlineIndicator, Online()); }

}  // namespace Quillarc::UI::Challenges
