#pragma once
// The back-end friends adapter's operations: four list reads (friends, requests either way,
// blocked) and six changes of one user (request, accept, decline, remove, block, unblock).
// Each checks what it needs in a fixed order and fails with a fixed message for the first
// thing missing; the back-end's failures become friend errors.

#include <memory>

#include "platform/backend/IClient.hpp"
#include "quillarc/auth/profiles/IFriendService.hpp"
#include "quillarc/connection/sessions/NakamaSessionManager.hpp"

namespace Quillarc::Providers::HeroicLabs {
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::HeroicLabs::Services::Friends {

using namespace Framework::Services::Friends;

// The four lists; the provider's client and session are read when the operation runs.
template <typename TBase>
class NakamaFriendListOperation : public TBase {
 public:
  using typename TBase::ResultPtr;
  using typename TBase::ResultType;
  static constexpr int DefaultLimit = 100;

 protected:
  NakamaFriendListOperation(HeroicLabsServiceProvider* provider, int state) : _provider(provider), m_state(state) {}

  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  // The value made of the collected ids and the reply's cursor.
  virtual ResultPtr Success(std::vector<FriendId> ids, std::string cursor) = 0;
  // The limit and cursor of the page to ask for; none: refused before any call.
  virtual std::optional<FriendsError> Check() const { return std::nullopt; }
  virtual int Limit() const { return DefaultLimit; }
  virtual std::string Cursor() const { return {}; }

  HeroicLabsServiceProvider* _provider;

 private:
  int m_state;
};

class NakamaGetFriendsOperation final : public NakamaFriendListOperation<GetFriendsOperation> {
 public:
  NakamaGetFriendsOperation(HeroicLabsServiceProvider* provider, FriendListQuery query)
      : NakamaFriendListOperation(provider, 0), _query(std::move(query)) {}

 private:
  ResultPtr Success(std::vector<FriendId> ids, std::string cursor) override;
  std::optional<FriendsError> Check() const override;
  int Limit() const override { return _query.Limit.value_or(DefaultLimit); }
  std::string Cursor() const override { return _query.Cursor.value_or(""); }
  FriendListQuery _query;
};

class NakamaGetIncomingRequestsOperation final : public NakamaFriendListOperation<GetIncomingRequestsOperation> {
 public:
  explicit NakamaGetIncomingRequestsOperation(HeroicLabsServiceProvider* provider)
      : NakamaFriendListOperation(provider, 2) {}

 private:
  ResultPtr Success(std::vector<FriendId> ids, std::string) override;
};

class NakamaGetOutgoingRequestsOperation final : public NakamaFriendListOperation<GetOutgoingRequestsOperation> {
 public:
  explicit NakamaGetOutgoingRequestsOperation(HeroicLabsServiceProvider* provider)
      : NakamaFriendListOperation(provider, 1) {}

 private:
  ResultPtr Success(std::vector<FriendId> ids, std::string) override;
};

class NakamaGetBlockedOperation final : public NakamaFriendListOperation<GetBlockedOperation> {
 public:
  explicit NakamaGetBlockedOperation(HeroicLabsServiceProvider* provider) : NakamaFriendListOperation(provider, 3) {}

 private:
  ResultPtr Success(std::vector<FriendId> ids, std::string) override;
};

// One user's change. The client and the session manager are taken when the service is asked.
template <typename TBase>
class NakamaFriendUserOperation : public TBase {
 public:
  using typename TBase::ResultPtr;
  using typename TBase::ResultType;
  using SessionPtr = std::shared_ptr<Platform::Backend::ISession>;

 protected:
  NakamaFriendUserOperation(std::shared_ptr<Platform::Backend::IClient> client,
                            std::shared_ptr<NakamaSessionManager> sessionManager, FriendId target)
      : _client(std::move(client)), _sessionManager(std::move(sessionManager)), _target(std::move(target)) {}

  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  // The back-end call or calls with the resolved back-end id; a failure result ends it there.
  virtual Framework::Task<ResultPtr> Act(SessionPtr session, std::string backendId) = 0;

  std::shared_ptr<Platform::Backend::IClient> _client;
  std::shared_ptr<NakamaSessionManager> _sessionManager;
  FriendId _target;
};

#define AERORIG_FRIEND_USER_OPERATION(Name, Base)                                                      \
  class Name final : public NakamaFriendUserOperation<Base> {                                          \
   public:                                                                                              \
    Name(std::shared_ptr<Platform::Backend::IClient> client, std::shared_ptr<NakamaSessionManager> manager, \
         FriendId target)                                                                               \
        : NakamaFriendUserOperation(std::move(client), std::move(manager), std::move(target)) {}       \
                                                                                                        \
   private:                                                                                             \
    Framework::Task<ResultPtr> Act(SessionPtr session, std::string backendId) override;                \
  };

AERORIG_FRIEND_USER_OPERATION(NakamaSendFriendRequestOperation, SendFriendRequestOperation)
AERORIG_FRIEND_USER_OPERATION(NakamaAcceptFriendRequestOperation, AcceptFriendRequestOperation)
AERORIG_FRIEND_USER_OPERATION(NakamaDeclineFriendRequestOperation, DeclineFriendRequestOperation)
AERORIG_FRIEND_USER_OPERATION(NakamaRemoveFriendOperation, RemoveFriendOperation)
AERORIG_FRIEND_USER_OPERATION(NakamaBlockUserOperation, BlockUserOperation)
// Lifts the block only, after checking the first page of blocked users holds the user.
AERORIG_FRIEND_USER_OPERATION(NakamaUnblockUserOperation, UnblockUserOperation)

#undef AERORIG_FRIEND_USER_OPERATION

}  // namespace Quillarc::Providers::HeroicLabs::Services::Friends
