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
#include "quillarc/framework/messaging/IInboxMessage.hpp"
#include "quillarc/framework/registries/IServiceWithListeners.hpp"

namespace Quillarc::Framework::Services::Messaging {

AERORIG_ENUM(MessagingServiceError, std::int32_t, (None, 0), (Error, 1), (Cancelled, 2), (Unauthorised, 3),
             (NotFound, 4));

using Systems::Messaging::IInboxMessage;
using Systems::Messaging::InboxButtonClick;
using Systems::Messaging::InboxPostFactory;

// A message from another player, or from the server, as it arrives on the socket.
struct DirectMessage {
  std::int32_t Code = 0;
  std::string Content;  // the sender's pairs as the server encodes them
  std::string CreateTime;
  std::string Id;
  bool Persistent = false;
  std::string SenderId;  // the sender's back-end user id, stamped by the server
  std::string Subject;
};

class IMessagingServiceListener {
 public:
  virtual ~IMessagingServiceListener() = default;
  virtual void OnDirectMessageReceived(const DirectMessage& message) {}
};

struct MessageListResponse {
  std::vector<std::shared_ptr<IInboxMessage>> Messages;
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
class IMessagingService : public virtual IServiceWithListeners<IMessagingServiceListener> {
 public:
  // How listed posts are made (their blocks) and what their clicks call; until it is given,
  // posts come without blocks and their clicks call nothing.
  virtual void SetPostFactory(InboxPostFactory factory, InboxButtonClick onButtonClick) = 0;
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
