#pragma once
// A post of the rich inbox with its body cut, once, into image, rich-text and button blocks.
// Everything inside a link belongs to its button; text after a button or a picture starts a
// new text block; every picture carries the link of the post's last button. A body the parser
// refuses gives a post without blocks.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "quillarc/challenges/inbox/post/InboxPlaceholders.hpp"
#include "quillarc/framework/messaging/IInboxMessage.hpp"

namespace Quillarc::Framework::Systems::Messaging {

class InboxMessage final : public IInboxMessage, public std::enable_shared_from_this<InboxMessage> {
 public:
  // A body longer than this is not cut into blocks: the post keeps its title and says why.
  // Real posts are a few kilobytes; the bound keeps one post from stalling the screen.
  static constexpr std::size_t kMaxBodyBytes = 128 * 1024;

  // handleOpenUrl: whether its buttons open their link themselves before reporting the click.
  static std::shared_ptr<InboxMessage> Create(InboxPostFields fields, bool handleOpenUrl,
                                              std::shared_ptr<const InboxPlaceholders> placeholders = nullptr,
                                              InboxButtonClick onButtonClick = {});

  const std::string& Id() const override { return m_fields.Id; }
  const std::string& Title() const override { return m_fields.Title; }
  const std::string& Text() const override { return m_fields.Text; }
  const std::string& ImageUrl() const override { return m_fields.ImageUrl; }
  const std::map<std::string, std::string>& Metadata() const override { return m_fields.Metadata; }
  const std::string& CreateTime() const override { return m_fields.CreateTime; }
  const std::string& ReadTime() const override { return m_fields.ReadTime; }
  const std::string& SendTime() const override { return m_fields.SendTime; }
  const std::vector<std::shared_ptr<IInboxPostBlock>>& Blocks() const override { return m_blocks; }
  const InboxButtonClick& OnButtonClick() const override { return m_onButtonClick; }
  void SetOnButtonClick(InboxButtonClick handler) override { m_onButtonClick = std::move(handler); }

  struct Private {};
  InboxMessage(Private, InboxPostFields fields, InboxButtonClick onButtonClick)
      : m_fields(std::move(fields)), m_onButtonClick(std::move(onButtonClick)) {}

 private:
  void BuildBlocks(bool handleOpenUrl, const std::shared_ptr<const InboxPlaceholders>& placeholders);

  InboxPostFields m_fields;
  InboxButtonClick m_onButtonClick;
  std::vector<std::shared_ptr<IInboxPostBlock>> m_blocks;
};

}  // namespace Quillarc::Framework::Systems::Messaging
