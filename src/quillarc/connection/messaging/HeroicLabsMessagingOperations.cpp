#include "quillarc/connection/messaging/HeroicLabsMessagingOperations.hpp"

#include <chrono>

#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/protocol/Api.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Messaging {

using Framework::Log;

namespace {

bool IsCancellation(const std::exception_ptr& exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const Framework::OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

template <typename Result>
std::shared_ptr<const Result> ResultOnException(Framework::LogContext context, const char* line,
                                                const std::exception_ptr& exception) {
  if (IsCancellation(exception))
    return std::make_shared<const Result>(MessagingServiceError::Cancelled, "Operation cancelled by SDK");
  Log::Error(context, line, Framework::ExceptionText(exception));
  return std::make_shared<const Result>(MessagingServiceError::Error, Framework::ExceptionMessage(exception));
}

// The live-operations preconditions, in order; none when all hold.
template <typename Result>
std::shared_ptr<const Result> Missing(Framework::LogContext context, const std::string& prefix,
                                      const std::shared_ptr<Platform::MetaGame::LiveOpsSystem>& system,
                                      const std::shared_ptr<SatoriSessionManager>& sessions) {
  if (!system) {
    Log::Error(context, prefix + "Satori System is null.");
    return std::make_shared<const Result>(MessagingServiceError::Unauthorised, "Provider unavailable");
  }
  if (!sessions) {
    Log::Warn(context, prefix + "Session manager is not available.");
    return std::make_shared<const Result>(MessagingServiceError::Unauthorised, "Session manager unavailable");
  }
  if (!sessions->Session().Value()) {
    Log::Warn(context, prefix + "No active session.");
    return std::make_shared<const Result>(MessagingServiceError::Unauthorised, "No active session");
  }
  return nullptr;
}

}  // namespace

// --- list ----------------------------------------------------------------------------------------

Framework::Task<SatoriMessagingGetMessageListOperationCancellable::ResultPtr>
SatoriMessagingGetMessageListOperationCancellable::ExecuteAsync() {
  if (auto missing = Missing<ResultType>(this, "GetMessageList: ", _satoriSystem, _satoriSessionManager))
    co_return missing;
  auto list = co_await _satoriSystem->Client()->GetMessageListAsync(_satoriSessionManager->Session().Value(), _limit,
                                                                    _oldestToNewest, _cursor, CancellationToken());
  auto response = std::make_shared<MessageListResponse>();
  for (auto& message : list.messages) {
    Framework::Systems::Messaging::InboxPostFields fields{message.id,          message.title,
                                                          message.text,        message.image_url,
                                                          message.metadata,    message.create_time,
                                                          message.read_time,   message.send_time};
    std::shared_ptr<IInboxMessage> post =
        m_postFactory ? m_postFactory(std::move(fields), true)
                      : std::make_shared<Framework::Systems::Messaging::PlainInboxMessage>(std::move(fields));
    // Set after the post is made: its blocks keep the callback the post had then.
    if (post) {
      post->SetOnButtonClick(m_onButtonClick);
      response->Messages.push_back(std::move(post));
    }
  }
  response->NextCursor = list.next_cursor;
  response->PrevCursor = list.prev_cursor;
  co_return std::make_shared<const ResultType>(std::shared_ptr<const MessageListResponse>(std::move(response)));
}

SatoriMessagingGetMessageListOperationCancellable::ResultPtr
SatoriMessagingGetMessageListOperationCancellable::CreateResultOnException(std::exception_ptr exception) {
  return ResultOnException<ResultType>(this, "[Messaging] Get Message List failed due to exception: {0}", exception);
}

// --- read and delete -----------------------------------------------------------------------------

Framework::Task<SatoriMessagingReadMessageOperationCancellable::ResultPtr>
SatoriMessagingReadMessageOperationCancellable::ExecuteAsync() {
  if (auto missing = Missing<ResultType>(this, "ReadMessage: ", _satoriSystem, _satoriSessionManager))
    co_return missing;
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  auto session = _satoriSessionManager->Session().Value();
  for (const auto& id : Ids)
    co_await _satoriSystem->Client()->UpdateMessageAsync(session, id, now, now, CancellationToken());
  co_return std::make_shared<const ResultType>();
}

SatoriMessagingReadMessageOperationCancellable::ResultPtr
SatoriMessagingReadMessageOperationCancellable::CreateResultOnException(std::exception_ptr exception) {
  return ResultOnException<ResultType>(this, "[Messaging] Mark Read failed due to exception: {0}", exception);
}

Framework::Task<SatoriMessagingDeleteMessageOperationCancellable::ResultPtr>
SatoriMessagingDeleteMessageOperationCancellable::ExecuteAsync() {
  if (auto missing = Missing<ResultType>(this, "DeleteMessage: ", _satoriSystem, _satoriSessionManager))
    co_return missing;
  auto session = _satoriSessionManager->Session().Value();
  for (const auto& id : Ids) co_await _satoriSystem->Client()->DeleteMessageAsync(session, id, CancellationToken());
  co_return std::make_shared<const ResultType>();
}

SatoriMessagingDeleteMessageOperationCancellable::ResultPtr
SatoriMessagingDeleteMessageOperationCancellable::CreateResultOnException(std::exception_ptr exception) {
  return ResultOnException<ResultType>(this, "[Messaging] delete message failed due to exception: {0}", exception);
}

// --- direct message ------------------------------------------------------------------------------

Framework::Task<NakamaMessagingSendDirectOperationCancellable::ResultPtr>
NakamaMessagingSendDirectOperationCancellable::ExecuteAsync() {
  if (!_nakamaSessionManager) {
    Log::Error(this, "Nakama session manager is not available.");
    co_return std::make_shared<const ResultType>(MessagingServiceError::Unauthorised, "Nakama client unavailable");
  }
  auto session = _nakamaSessionManager->Session().Value();
  if (!session) {
    Log::Warn(this, "No active session.");
    co_return std::make_shared<const ResultType>(MessagingServiceError::Unauthorised, "No active session");
  }
  Platform::Backend::IClient& client = _nakamaSessionManager->Client();
  const std::string target = _message.TargetUserId().value_or("");
  LinkIDsRequest lookup;
  LinkID link;
  link.SetLinkId(target);
  link.SetType(0);
  lookup.SetLinkIdsDecoded(std::vector<LinkID>{link});
  lookup.SetCursor(std::string());
  lookup.SetQuillarc(false);
  auto answer = co_await Api::GetNakamaIdsFromLinkIdsAsync(client, session, lookup);
  std::string backendId;
  if (answer)
    for (const auto& entry : answer->LinkIds()) {
      const ILinkID* id = entry.LinkId();
      if (!id || id->LinkId().value_or("") != target) continue;
      backendId = entry.NakamaId().value_or("");
      break;
    }
  if (target.empty() || backendId.empty())
    co_return std::make_shared<const ResultType>(MessagingServiceError::NotFound, "Target user does not exist.");
  _message.SetUserId(session->UserId());
  _message.SetQuillarc(true);
  _message.SetTargetUserId(backendId);
  co_await Api::RpcSendNotificationAsync(client, session, _message, CancellationToken());
  co_return std::make_shared<const ResultType>();
}

NakamaMessagingSendDirectOperationCancellable::ResultPtr
NakamaMessagingSendDirectOperationCancellable::CreateResultOnException(std::exception_ptr exception) {
  return ResultOnException<ResultType>(this, "Send direct message failed due to exception: {0}", exception);
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Messaging
