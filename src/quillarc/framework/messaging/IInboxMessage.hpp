#pragma once
// One post of the rich inbox as the messaging contract carries it: the fields the
// live-operations service gives, and the body cut into blocks that the inbox screens render.
// Who makes the blocks is the inbox's business; a messaging service makes posts through the
// factory the inbox gives it, and plain posts without blocks when it has none.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class GameObject;
}

namespace Quillarc::Framework::Systems::Messaging {

class IInboxMessage;

// A piece of a post's body that fills one interface object made from the screen's template.
class IInboxPostBlock {
 public:
  virtual ~IInboxPostBlock() = default;
  virtual void Render(Platform::GameObject& displayObject) = 0;
};

using InboxButtonClick = std::function<void(IInboxMessage& post, const std::string& url)>;

// What the service gives of a post. Times are Unix seconds in decimal; an empty read time
// means unread.
struct InboxPostFields {
  std::string Id, Title, Text, ImageUrl;
  std::map<std::string, std::string> Metadata;
  std::string CreateTime, ReadTime, SendTime;
};

class IInboxMessage {
 public:
  virtual ~IInboxMessage() = default;
  virtual const std::string& Id() const = 0;
  virtual const std::string& Title() const = 0;
  virtual const std::string& Text() const = 0;
  virtual const std::string& ImageUrl() const = 0;
  virtual const std::map<std::string, std::string>& Metadata() const = 0;
  virtual const std::string& CreateTime() const = 0;
  virtual const std::string& ReadTime() const = 0;
  virtual const std::string& SendTime() const = 0;
  bool IsRead() const { return !ReadTime().empty(); }
  virtual const std::vector<std::shared_ptr<IInboxPostBlock>>& Blocks() const = 0;
  virtual const InboxButtonClick& OnButtonClick() const = 0;
  virtual void SetOnButtonClick(InboxButtonClick handler) = 0;
};

// handleOpenUrl: whether the post's buttons open their link themselves.
using InboxPostFactory = std::function<std::shared_ptr<IInboxMessage>(InboxPostFields fields, bool handleOpenUrl)>;

// A post without blocks, for a service that no inbox has given a factory.
class PlainInboxMessage final : public IInboxMessage {
 public:
  explicit PlainInboxMessage(InboxPostFields fields) : m_fields(std::move(fields)) {}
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

 private:
  InboxPostFields m_fields;
  std::vector<std::shared_ptr<IInboxPostBlock>> m_blocks;
  InboxButtonClick m_onButtonClick;
};

}  // namespace Quillarc::Framework::Systems::Messaging
