#pragma once
// The back-end presence service's four operations. Each checks what it needs of the provider
// in a fixed order (provider, session manager, session, client, then the socket for the
// subscriptions), takes the session, client and socket once, and sends its ids in batches:
// 100 per snapshot request, 500 per subscription over the real-time socket. A cancel request
// is looked at before every batch; the first batch that fails ends the operation, those
// already acknowledged stay in effect.

#include <memory>
#include <string>
#include <vector>

#include "quillarc/auth/profiles/IUserPresenceService.hpp"

namespace Quillarc::Providers::HeroicLabs {
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::HeroicLabs::Services::Presence {

using namespace Framework::Services::UserPresence;

class NakamaUserPresenceGetSnapshotsOperation final : public UserPresenceGetSnapshotsOperation {
 public:
  static constexpr std::size_t MaxBatch = 100;

  NakamaUserPresenceGetSnapshotsOperation(HeroicLabsServiceProvider* provider, std::vector<std::string> userIds)
      : _provider(provider), _userIds(std::move(userIds)) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  HeroicLabsServiceProvider* _provider;
  std::vector<std::string> _userIds;
};

class NakamaUserPresenceSendHeartbeatOperation final : public UserPresenceSendHeartbeatOperation {
 public:
  NakamaUserPresenceSendHeartbeatOperation(HeroicLabsServiceProvider* provider, UserPresenceHeartbeatArgs args)
      : _provider(provider), _args(std::move(args)) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  HeroicLabsServiceProvider* _provider;
  UserPresenceHeartbeatArgs _args;
};

class NakamaUserPresenceSubscribeOperation final : public UserPresenceSubscribeOperation {
 public:
  static constexpr std::size_t MaxSubscribeBatch = 500;

  NakamaUserPresenceSubscribeOperation(HeroicLabsServiceProvider* provider, std::vector<std::string> userIds)
      : _provider(provider), _userIds(std::move(userIds)) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  HeroicLabsServiceProvider* _provider;
  std::vector<std::string> _userIds;
};

class NakamaUserPresenceUnsubscribeOperation final : public UserPresenceUnsubscribeOperation {
 public:
  static constexpr std::size_t MaxUnsubscribeBatch = 500;

  NakamaUserPresenceUnsubscribeOperation(HeroicLabsServiceProvider* provider, std::vector<std::string> userIds)
      : _provider(provider), _userIds(std::move(userIds)) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  HeroicLabsServiceProvider* _provider;
  std::vector<std::string> _userIds;
};

// The wire status of a presence status and back: {2, 1, 3, 4, 5} by value minus one; anything
// outside 1 to 5 is 0 either way.
int ToWireStatus(UserPresenceStatus status);
UserPresenceStatus FromWireStatus(int status);
// Unix seconds as a time; out of range: the epoch.
DateTimeOffset FromUnixSeconds(std::int64_t seconds);

}  // namespace Quillarc::Providers::HeroicLabs::Services::Presence
