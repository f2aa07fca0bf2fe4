/*
 * Keeps a badge in step with the messaging system's unread count. Start shows the current count
 * and then listens for changes, and OnDestroy stops listening. Both the first count and later ones
 * go through OnUnreadCountChanged, so the number, its object and the hand agree.
 */
#include "quillarc/challenges/inbox/ui/InboxNotificationBadge.hpp"

#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc::UI::Inbox {

using Framework::Systems::Messaging::IMessagingSystem;

void InboxNotification::SetShadowActive(bool active) {
  m_shadowActive = active;
  if (Platform::GameObject* shadow = _shadow.Get()) shadow->SetActive(active);
}

void InboxNotification::SetOnClickListener(std::function<void()> action) {
  Platform::UI::Button* button = _button.Get();
  if (!button) return;
  // Clearing first makes a new action replace the old one; an empty action leaves the button
  // without a handler.
  button->onClick().Clear();
  if (action) button->onClick().Add(std::move(action));
}

void InboxNotification::Start() {
  if (Platform::GameObject* count = _countObject.Get()) count->SetActive(false);
  if (auto messaging = QuillarcSdk::FindSystem<IMessagingSystem>()) {
    OnUnreadCountChanged(messaging->UnreadCount());
    messaging->AddListener(this);
    m_listening = true;
  }
}

void InboxNotification::OnDestroy() {
  // Start may not have run, or may have found no system; then there is nothing to remove.
  if (!m_listening) return;
  if (auto messaging = QuillarcSdk::FindSystem<IMessagingSystem>()) messaging->RemoveListener(this);
}

void InboxNotification::OnUnreadCountChanged(int unreadCount) {
  m_shown = unreadCount;
  if (Platform::UI::Text* label = _countLabel.Get()) label->SetText(std::to_string(unreadCount));
  // At zero the label still gets "0", but its object and the hand are hidden.
  if (Platform::GameObject* count = _countObject.Get()) count->SetActive(unreadCount > 0);
  if (Platform::GameObject* hand = _hand.Get()) hand->SetActive(unreadCount > 0);
}

}  // namespace Quillarc::UI::Inbox
