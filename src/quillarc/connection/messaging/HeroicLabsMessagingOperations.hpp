/*
 * Four cancellable calls that the messaging service builds and hands back to its caller.
 * Construction only stores the arguments; the work belongs to ExecuteAsync, while
 * CreateResultOnException turns an exception into a result. Both are protected, so a caller drives
 * an operation through its base class. Shared ownership of the session manager, and of the
 * live-operations system for the inbox calls, keeps these objects alive as long as the operation,
 * even if the service that made it has gone.
 */
#pragma once
// The inbox calls to the live-operations service (list, mark read, delete) and the direct
// message to another player, a back-end notification. The direct message names its target by
// account id; the back-end tells which of its users that is, and stamps the sender from the
// session, whatever the payload says.

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/metagame/LiveOpsSystem.hpp"
#include "quillarc/connection/sessions/NakamaSessionManager.hpp"
#include "quillarc/connection/sessions/SatoriSessionManager.hpp"
#include "quillarc/framework/messaging/MessagingContracts.hpp"
#include "quillarc/protocol/messages/NotificationMessages.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Messaging {

using namespace Framework::Services::Messaging;

// Limit, direction and cursor are stored just as the caller gave them. The constructor checks no
// range, so a zero limit or an empty cursor reaches ExecuteAsync unchanged.
class SatoriMessagingGetMessageListOperationCancellable final : public MessagingGetOperationCancellable {
 public:
  SatoriMessagingGetMessageListOperationCancellable(std::shared_ptr<Platform::MetaGame::LiveOpsSystem> system,
                                                    std::shared_ptr<SatoriSessionManager> sessions, std::any context,
                                                    int limit, bool oldestToNewest, std::string cursor,
                                                    InboxPostFactory postFactory, InboxButtonClick onButtonClick)
      : MessagingGetOperationCancellable(std::move(context)),
        _satoriSystem(std::move(system)),
        _satoriSessionManager(std::move(sessions)),
        _limit(limit),
        _oldestToNewest(oldestToNewest),
        _cursor(std::move(cursor)),
        m_postFactory(std::move(postFactory)),
        m_onButtonClick(std::move(onButtonClick)) {}

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  std::shared_ptr<Platform::MetaGame::LiveOpsSystem> _satoriSystem;
  // The manager is held rather than a session, so the session can be looked up when the call runs
  // instead of being fixed at construction.
  std::shared_ptr<SatoriSessionManager> _satoriSessionManager;
  int _limit;
  bool _oldestToNewest;
  std::string _cursor;
  // This operation's own copies of the service's callbacks: a SetPostFactory call made after it
  // was created does not alter it. Both are default-constructed if none had been set by then.
  InboxPostFactory m_postFactory;
  InboxButtonClick m_onButtonClick;
};

// The ids are handed to the base class, which is why no id member appears here. The service passes
// a vector of one id, though the constructor takes several.
class SatoriMessagingReadMessageOperationCancellable final : public MessagingOperationCancellable {
 public:
  SatoriMessagingReadMessageOperationCancellable(std::shared_ptr<Platform::MetaGame::LiveOpsSystem> system,
                                                 std::shared_ptr<SatoriSessionManager> sessions, std::any context,
                                                 std::vector<std::string> ids)
      : MessagingOperationCancellable(std::move(context), std::move(ids)),
        _satoriSystem(std::move(system)),
        _satoriSessionManager(std::move(sessions)) {}

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  std::shared_ptr<Platform::MetaGame::LiveOpsSystem> _satoriSystem;
  std::shared_ptr<SatoriSessionManager> _satoriSessionManager;
};

// Takes the caller's whole list in one operation. An empty list or repeated ids are not filtered
// out by the constructor.
class SatoriMessagingDeleteMessageOperationCancellable final : public MessagingOperationCancellable {
 public:
  SatoriMessagingDeleteMessageOperationCancellable(std::shared_ptr<Platform::MetaGame::LiveOpsSystem> system,
                                                   std::shared_ptr<SatoriSessionManager> sessions, std::any context,
                                                   std::vector<std::string> ids)
      : MessagingOperationCancellable(std::move(context), std::move(ids)),
        _satoriSystem(std::move(system)),
        _satoriSessionManager(std::move(sessions)) {}

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  std::shared_ptr<Platform::MetaGame::LiveOpsSystem> _satoriSystem;
  std::shared_ptr<SatoriSessionManager> _satoriSessionManager;
};

// Needs only the back-end session manager and a finished payload, and unlike the inbox operations
// it passes no context to its base.
class NakamaMessagingSendDirectOperationCancellable final : public MessagingSendDirectOperationCancellable {
 public:
  NakamaMessagingSendDirectOperationCancellable(std::shared_ptr<NakamaSessionManager> sessions,
                                                NotificationPayload message)
      : _nakamaSessionManager(std::move(sessions)), _message(std::move(message)) {}

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  std::shared_ptr<NakamaSessionManager> _nakamaSessionManager;
  // Held by value, so the strings the caller supplied need not outlive the request.
  NotificationPayload _message;
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Messaging
