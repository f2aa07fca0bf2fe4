#pragma once
// The unread badge the services root places on the hub: the number of unread posts, with the
// hand that points at it, and a click that opens the inbox.

#include <functional>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/challenges/inbox/system/IMessagingSystem.hpp"
#include "quillarc/root/ProfileButtons.hpp"

namespace Quillarc::UI::Inbox {

class InboxNotification final : public Quillarc::InboxNotification,
                                public Framework::Systems::Messaging::IMessagingSystemListener {
 public:
  // Editor-set.
  Platform::Ref<Platform::UI::Button> _button;
  Platform::Ref<Platform::GameObject> _shadow;
  Platform::Ref<Platform::GameObject> _countObject;
  Platform::Ref<Platform::UI::Text> _countLabel;
  Platform::Ref<Platform::GameObject> _hand;

  bool ShadowActive() const { return m_shadowActive; }
  void SetShadowActive(bool active) override;
  void SetOnClickListener(std::function<void()> action) override;
  // What the badge shows now, as the player reads it.
  int ShownCount() const { return m_shown; }

  void OnUnreadCountChanged(int unreadCount) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool m_shadowActive = false;
  int m_shown = 0;
  bool m_listening = false;
};

}  // namespace Quillarc::UI::Inbox
