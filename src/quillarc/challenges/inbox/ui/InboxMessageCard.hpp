#pragma once
// One post in a list of the inbox: its thumbnail, its category or date, its subject and the
// unread mark. It carries the templates the post view makes its blocks from.

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/ui/RawImage.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/framework/messaging/IInboxMessage.hpp"

namespace Quillarc {

class InboxMessageCard : public Platform::Behaviour {
 public:
  static constexpr const char* kCategoriesKey = "Categories";

  // Editor-set.
  Platform::Ref<Platform::GameObject> _thumbnail;
  Platform::Ref<Platform::UI::Text> _dateLabel;
  Platform::Ref<Platform::UI::Text> _subjectLabel;
  Platform::Ref<Platform::GameObject> _unreadIcon;
  Platform::Template _subjectTemplate, _richTextTemplate, _imageTemplate, _buttonTemplate;

  void SetPost(std::shared_ptr<Framework::Systems::Messaging::IInboxMessage> post);
  const std::shared_ptr<Framework::Systems::Messaging::IInboxMessage>& InboxPost() const { return m_post; }
  // The link of the post's last button; none when it has none or it is empty.
  const std::optional<std::string>& GetUrlButton() const { return m_urlButton; }
  void ShowUnread(bool unread);

 protected:
  void Start() override;

 private:
  void ShowLabels();

  std::shared_ptr<Framework::Systems::Messaging::IInboxMessage> m_post;
  std::optional<std::string> m_urlButton;
  bool m_started = false;
};

}  // namespace Quillarc
