#pragma once
// The inbox and player-message contracts: the operations a messaging service hands the inbox
// system (list, mark read, delete, send a direct message), their error and the records they
// fill. Every operation carries its caller's context back untouched.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValueCancellable.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"
#include "quillarc/framework/registries/IService.hpp"

namespace Quillarc::Framework::Services::Messaging {

AERORIG_ENUM(MessagingServiceError, std::int32_t, (None, 0), (Error, 1), (Cancelled, 2), (Unauthorised, 3),
             (NotFound, 4));

// One inbox post. Times are Unix seconds as the service wrote them (empty: never).
class InboxMessage {
 public:
  using OpenUrlHandler = std::function<void(const InboxMessage& message, const std::string& url)>;

  InboxMessage(std::string id, std::string title, std::string text, std::string imageUrl,
               std::map<std::string, std::string> metadata, std::string createTime, std::string readTime,
               std::string sendTime, OpenUrlHandler handleOpenUrl)
      : Id(std::move(id)),
        Title(std::move(title)),
        Text(std::move(text)),
        ImageUrl(std::move(imageUrl)),
        Metadata(std::move(metadata)),
        CreateTime(std::move(createTime)),
        ReadTime(std::move(readTime)),
        SendTime(std::move(sendTime)),
        OnButtonClick(std::move(handleOpenUrl)) {}

  std::string Id, Title, Text, ImageUrl;
  std::map<std::string, std::string> Metadata;
  std::string CreateTime, ReadTime, SendTime;
  // What a post's button calls; none when no inbox system handles links.
  OpenUrlHandler OnButtonClick;
};

struct MessageListResponse {
  std::vector<std::shared_ptr<const InboxMessage>> Messages;
  std::string NextCursor;
  std::string PrevCursor;
};

class MessagingOperationCancellable : public AsyncOperationNoValueCancellable<MessagingServiceError> {
 public:
  MessagingOperationCancellable(std::any context, std::vector<std::string> ids)
      : Context(std::move(context)), Ids(std::move(ids)) {}
  std::any Context;
  std::vector<std::string> Ids;
};

class MessagingGetOperationCancellable
    : public AsyncOperationWithValueCancellable<std::shared_ptr<const MessageListResponse>, MessagingServiceError> {
 public:
  explicit MessagingGetOperationCancellable(std::any context) : Context(std::move(context)) {}
  std::any Context;
};

class MessagingSendDirectOperationCancellable : public AsyncOperationNoValueCancellable<MessagingServiceError> {};

// The messaging service as the inbox system finds it. Operations come unstarted; none when
// the service cannot serve now.
class IMessagingService : public virtual IService {
 public:
  virtual std::shared_ptr<MessagingGetOperationCancellable> GetMessageListAsync(std::any context, int limit,
                                                                                 bool oldestToNewest,
                                                                                 std::string cursor) = 0;
  virtual std::shared_ptr<MessagingOperationCancellable> MarkMessageReadAsync(std::any context, std::string id) = 0;
  virtual std::shared_ptr<MessagingOperationCancellable> DeleteMessagesAsync(std::any context,
                                                                             std::vector<std::string> ids) = 0;
  // content: the pairs in the order given.
  virtual std::shared_ptr<MessagingSendDirectOperationCancellable> SendDirectMessageAsync(
      std::string targetUserId, std::string subject, std::int32_t code,
      std::vector<std::pair<std::string, std::string>> content, bool persistent) = 0;
};

}  // namespace Quillarc::Framework::Services::Messaging
