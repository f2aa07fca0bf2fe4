#pragma once
// An inbox list a menu embeds: post cards in place (unread first, featured posts left out),
// each opening its post in the inbox screen, and the news section shown while it has cards.

#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "quillarc/challenges/inbox/system/IMessagingSystem.hpp"
#include "quillarc/challenges/inbox/ui/InboxMessageCard.hpp"

namespace Quillarc::UI::Inbox {

class InboxList final : public Platform::Behaviour, public Framework::Systems::Messaging::IMessagingSystemListener {
 public:
  static constexpr const char* kFeatureKey = "Feature";

  // Editor-set.
  Platform::Template _messageCard;
  Platform::Ref<Platform::GameObject> _loading;
  Platform::Ref<Platform::Transform> _contentParent;
  Platform::Ref<Platform::GameObject> _newsTitle;
  Platform::Ref<Platform::GameObject> _newsBody;

  void ActivateNewsSection(bool active);
  void DisplayLoading();
  void ShowMessagePopup();
  std::vector<InboxMessageCard*> Cards() const;

  void OnGetMessageList(const std::any& context, bool success,
                        const std::shared_ptr<const Framework::Systems::Messaging::MessageListResponse>& response) override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  std::shared_ptr<Framework::Systems::Messaging::IMessagingSystem> m_messaging;
  std::vector<std::shared_ptr<Framework::Systems::Messaging::IInboxMessage>> m_featured;
  std::vector<Platform::Ref<InboxMessageCard>> m_cards;
  // The post view slides in half a second after the screen shows the post.
  double m_slideInAt = -1.0;
};

// Turns clockwise on unscaled time, also while an overlay has stopped the game's time.
class LoadingCircle final : public Platform::Behaviour {
 public:
  float _rotationSpeed = 250.0f;  // degrees a second

 protected:
  void Update() override;
};

}  // namespace Quillarc::UI::Inbox
