#pragma once
// A link of a post's body, shown as a button that opens it.

#include <memory>
#include <string>

#include "quillarc/challenges/inbox/post/InboxPostBlock.hpp"

namespace Quillarc::Framework::Systems::Messaging {

class ButtonBlock final : public InboxPostBlock {
 public:
  // Throws std::invalid_argument for any node but an "a" element.
  ButtonBlock(xmlNodePtr node, std::weak_ptr<IInboxMessage> post, bool handleOpenUrl);

  const std::string& Url() const { return m_url; }
  const std::string& GetUrl() const { return m_url; }
  // The link's text, entities decoded.
  const std::string& Label() const { return m_label; }
  InboxBlockType BlockType() const override { return InboxBlockType::ButtonBlock; }
  void Render(Platform::GameObject& displayObject) override;

 private:
  std::string m_url;
  std::string m_label;
  std::weak_ptr<IInboxMessage> m_post;
  bool m_handleOpenUrl;
};

}  // namespace Quillarc::Framework::Systems::Messaging
