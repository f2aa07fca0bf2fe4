/*
 * Takes one banner through showing, waiting and hiding. Load keeps the message's original margin,
 * SetupSequences builds the two slides, and Sync copies the toast given to SetToast into the
 * widgets and starts the timer that Update counts down. A tap and the accept button both just zero
 * that timer, which leaves the hiding to Update.
 */
#include "game/ui/toasts/ToastUI.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV::UI {

using namespace Platform::Tweening;
using Type = Managers::Toast::Type;

void ToastUI::Load() {
  UIElementAnimated::Load();
  // Sync overwrites this margin for a toast without a button, so the original is kept to be
  // restored for one that has a button.
  if (_message) m_messageRightInset = _message->margin().z;
  if (_toastRect) _toastRect->SetAnchoredPosition(_hiddenPosition);
  if (Platform::UI::Button* tap = _toastButton.Get()) {
    const Platform::Ref<ToastUI> self(this);
    tap->onClick().Add([self] {
      if (self) self->DismissToast();
    });
  }
}

void ToastUI::SetupSequences() {
  UIElementAnimated::SetupSequences();
  Platform::UI::RectTransform* rect = _toastRect.Get();
  if (!rect) return;
  const Platform::Ref<Platform::UI::RectTransform> moved(rect);
  const Platform::Vector2 hidden = _hiddenPosition;
  // Starting from the hidden place makes each show slide the whole way, wherever the banner was
  // left.
  showSequence.AppendCallback([moved, hidden] {
    if (moved) moved->SetAnchoredPosition(hidden);
  });
  showSequence.Append(DOAnchorPos(*rect, _shownPosition, _showHideDuration).SetEase(Ease::OutCirc));
  hideSequence.Append(DOAnchorPos(*rect, _hiddenPosition, _showHideDuration).SetEase(Ease::InCirc));
}

void ToastUI::Sync() {
  UIElementAnimated::Sync();
  const Managers::Toast* toast = m_toast.get();
  if (!toast) return;
  const bool hasButton = static_cast<bool>(toast->onAccept);
  if (Platform::UI::Text* message = _message.Get()) {
    Platform::Vector4 margin = message->margin();
    margin.z = hasButton ? m_messageRightInset : RightPaddingMax;
    message->SetMargin(margin);
    message->SetAlignment(hasButton ? Platform::UI::TextAlignmentOptions::Left
                                    : Platform::UI::TextAlignmentOptions::Center);
    message->SetText(toast->message);
  }
  if (Platform::UI::Button* accept = _acceptButton.Get()) {
    // One button serves toast after toast; without the clear, a press would also run the actions
    // of earlier ones.
    accept->onClick().Clear();
    accept->gameObject().SetActive(hasButton);
    accept->SetInteractable(hasButton);
    if (_acceptLabel) _acceptLabel->SetText(toast->dismissText.value_or(""));
    if (hasButton) {
      const Platform::Ref<ToastUI> self(this);
      // A copy, so the press runs the action this Sync saw even if SetToast has replaced the toast
      // since.
      const std::function<void()> action = toast->onAccept;
      accept->onClick().Add([self, action] {
        action();
        if (!self) return;
        self->DismissToast();
        // The banner can still be seen while it slides out, and a second press then must not run
        // the action again.
        if (self->_acceptButton) self->_acceptButton->SetInteractable(false);
      });
    }
  }
  if (Platform::UI::Image* icon = _icon.Get()) {
    switch (toast->type) {
      case Type::DeepLinkFriendRequestError:
      case Type::FriendRequestSent:
      case Type::FriendRequestReceived:
      case Type::FriendRequestAccepted:
      case Type::FriendRequestDeclined:
      case Type::FriendAcceptedRequest: icon->SetSprite(_friendRequestIcon); break;
      case Type::PartyInviteSent:
      case Type::PartyInviteReceived: icon->SetSprite(_partyInviteIcon); break;
      case Type::PartyRemoved: icon->SetSprite(_partyRemovedIcon); break;
      default: icon->SetSprite(_messageIcon); break;
    }
  }
  _displayTimer = toast->duration;
}

void ToastUI::Update() {
  if (!IsVisible()) return;
  _displayTimer -= Platform::Time::deltaTime();
  // Strictly below zero: a dismissed toast sits at exactly 0 and hides at the next update with a
  // positive delta time.
  if (_displayTimer < 0.0f) Hide();
}

}  // namespace SKV::UI
