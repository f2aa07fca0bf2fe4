/*
 * Runs friend list reads and single-user changes against the back-end client as coroutines that
 * end in a result object, whether a check refused, a call failed or all went well. Two base
 * templates hold the shared path: check the configuration, the session and the input, make the
 * call, build the result. Subclasses fill in the variable part, Success for a list and Act for a
 * change. Exceptions caught on the way go through one conversion, so both kinds report the same
 * back-end failure as the same error.
 */
#include "quillarc/social/friends/NakamaFriendsOperations.hpp"

#include <chrono>

#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"
#include "quillarc/social/friends/FriendIdLookup.hpp"
#include "quillarc/social/friends/HeroicLabsFriendsErrorMapper.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Friends {

namespace {

template <typename TResult>
std::shared_ptr<const TResult> Failure(FriendsError error, std::string message) {
  return std::make_shared<const TResult>(error, std::optional<std::string>(std::move(message)));
}

// A missing session and an expired one count alike. Nothing here renews a session; the operation
// ends as Unauthenticated.
bool NoSession(const std::shared_ptr<Platform::Backend::ISession>& session) {
  return !session || session->IsExpired();
}

// What escaped a body: the back-end's failures as results, anything else as Unknown with the
// exception's message only (what a listener is shown carries no internals).
template <typename TResult>
std::shared_ptr<const TResult> FromException(const std::exception_ptr& exception) {
  if (auto mapped = HeroicLabsFriendsErrorMapper::Map(exception)) return Failure<TResult>(mapped->first, mapped->second);
  return Failure<TResult>(FriendsError::Unknown, Framework::ExceptionMessage(exception));
}

}  // namespace

// --- lists ----------------------------------------------------------------------------------------

template <typename TBase>
auto NakamaFriendListOperation<TBase>::CreateResultOnException(std::exception_ptr exception) -> ResultPtr {
  // Uses the same conversion as the end of ExecuteAsync, so an exception handed in by the base
  // class reads no differently from one caught there.
  return FromException<ResultType>(exception);
}

// The first check that fails decides the answer: a limit of 0 with an expired session gives
// Unauthenticated, not InvalidArgument. The list is requested only once the checks have passed.
template <typename TBase>
auto NakamaFriendListOperation<TBase>::ExecuteAsync() -> Framework::Task<ResultPtr> {
  if (!_provider) co_return Failure<ResultType>(FriendsError::Server, "Friend service is not configured.");
  auto manager = _provider->NakamaSessionManager();
  auto session = manager ? manager->Session().Value() : nullptr;
  if (NoSession(session)) co_return Failure<ResultType>(FriendsError::Unauthenticated, "No active session.");
  if (auto refused = Check()) co_return Failure<ResultType>(*refused, "Limit must be greater than zero.");
  auto client = _provider->NakamaClient();
  if (!client) co_return Failure<ResultType>(FriendsError::Server, "Friend service is not configured.");
  auto token = this->CancellationToken();
  std::exception_ptr failure;
  try {
    auto list = co_await client->ListFriendsAsync(session, m_state, Limit(), Cursor(), nullptr, token)
                    .ConfigureAwait(false);
    std::vector<FriendId> ids;
    // One lookup at a time, in the list's order.
    for (const auto& entry : list.friends) {
      // Entries without a back-end id, or without an account id to be found, are left out. If 3 of
      // 100 entries do not resolve, the result holds 97 ids, so a short page is no sign that the
      // list has ended.
      if (entry.user.id.empty()) continue;
      // A lookup that throws fails the whole list; the ids collected up to then are dropped with
      // it.
      auto accountId = co_await FriendIdLookup::AccountIdOf(client, session, entry.user.id, token);
      if (!accountId || accountId->empty()) continue;
      ids.emplace_back(_provider, *accountId, entry.user.id, FriendIdLookup::ParseUpdateTime(entry.update_time));
    }
    co_return Success(std::move(ids), std::move(list.cursor));
  } catch (...) {
    failure = std::current_exception();
  }
  co_return FromException<ResultType>(failure);
}

// An unset limit passes, and Limit() then supplies DefaultLimit. A limit of 1 passes, 0 and -5 are
// refused, and a large one goes to the back-end as given.
std::optional<FriendsError> NakamaGetFriendsOperation::Check() const {
  if (_query.Limit && *_query.Limit < 1) return FriendsError::InvalidArgument;
  return std::nullopt;
}

auto NakamaGetFriendsOperation::Success(std::vector<FriendId> ids, std::string cursor) -> ResultPtr {
  auto page = std::make_shared<FriendsPage>();
  page->Ids = std::move(ids);
  // An empty cursor from the back-end leaves NextCursor as it was constructed, so an empty string
  // is never handed on as a position to continue from.
  if (!cursor.empty()) page->NextCursor = std::move(cursor);
  return std::make_shared<const ResultType>(std::shared_ptr<const FriendsPage>(std::move(page)));
}

namespace {
template <typename TResult>
std::shared_ptr<const TResult> IdList(std::vector<FriendId> ids) {
  return std::make_shared<const TResult>(FriendIds(std::make_shared<const std::vector<FriendId>>(std::move(ids))));
}
}  // namespace

// The cursor is ignored here and in the two lists below: their results hold ids only, taken from a
// single request for at most DefaultLimit entries.
auto NakamaGetIncomingRequestsOperation::Success(std::vector<FriendId> ids, std::string) -> ResultPtr {
  return IdList<ResultType>(std::move(ids));
}
auto NakamaGetOutgoingRequestsOperation::Success(std::vector<FriendId> ids, std::string) -> ResultPtr {
  return IdList<ResultType>(std::move(ids));
}
auto NakamaGetBlockedOperation::Success(std::vector<FriendId> ids, std::string) -> ResultPtr {
  return IdList<ResultType>(std::move(ids));
}

// --- one user -------------------------------------------------------------------------------------

template <typename TBase>
auto NakamaFriendUserOperation<TBase>::CreateResultOnException(std::exception_ptr exception) -> ResultPtr {
  return FromException<ResultType>(exception);
}

// The client and the manager were fixed at construction, but the session is read here, so a
// session renewed in between is the one used. Either id of the target is enough; only when both
// are empty is the request refused.
template <typename TBase>
auto NakamaFriendUserOperation<TBase>::ExecuteAsync() -> Framework::Task<ResultPtr> {
  if (!_client || !_sessionManager)
    co_return Failure<ResultType>(FriendsError::Server, "Friend service is not configured.");
  auto session = _sessionManager->Session().Value();
  if (NoSession(session)) co_return Failure<ResultType>(FriendsError::Unauthenticated, "No active session.");
  std::string backendId = _target.BackendId().value_or("");
  if (_target.Id().empty() && backendId.empty())
    co_return Failure<ResultType>(FriendsError::InvalidArgument, "User id is required.");
  std::exception_ptr failure;
  try {
    // A back-end id that came with the target is used as it is and saves the lookup. Otherwise the
    // account id is resolved first, and an account without a match ends as NotFound before Act is
    // reached.
    if (backendId.empty()) {
      auto found = co_await FriendIdLookup::BackendIdOf(_client, session, _target.Id());
      if (!found) co_return Failure<ResultType>(FriendsError::NotFound, "User does not exist.");
      backendId = *found;
    }
    // A null pointer from Act means success. Anything else is already the final result and is
    // returned unchanged.
    if (ResultPtr refused = co_await Act(session, backendId)) co_return refused;
    // The id handed back carries the resolved back-end id, so passing it to a later operation
    // skips the lookup. Its time is the local clock at completion, not a time from the back-end.
    co_return std::make_shared<const ResultType>(
        std::optional<FriendId>(FriendId(_target.Provider(), _target.Id(), backendId, std::chrono::system_clock::now())));
  } catch (...) {
    failure = std::current_exception();
  }
  co_return FromException<ResultType>(failure);
}

auto NakamaSendFriendRequestOperation::Act(SessionPtr session, std::string backendId) -> Framework::Task<ResultPtr> {
  std::vector<std::string> ids{backendId};
  co_await _client->AddFriendsAsync(session, std::move(ids), std::vector<std::string>(), nullptr, CancellationToken())
      .ConfigureAwait(false);
  co_return nullptr;
}

// Adding a user whose request was received makes both friends.
auto NakamaAcceptFriendRequestOperation::Act(SessionPtr session, std::string backendId)
    -> Framework::Task<ResultPtr> {
  std::vector<std::string> ids{backendId};
  co_await _client->AddFriendsAsync(session, std::move(ids), std::vector<std::string>(), nullptr, CancellationToken())
      .ConfigureAwait(false);
  co_return nullptr;
}

// Declining and removing send the same delete call; the existing relation to the user determines
// what it ends.
auto NakamaDeclineFriendRequestOperation::Act(SessionPtr session, std::string backendId)
    -> Framework::Task<ResultPtr> {
  std::vector<std::string> ids{backendId};
  co_await _client->DeleteFriendsAsync(session, std::move(ids), std::vector<std::string>(), nullptr, CancellationToken())
      .ConfigureAwait(false);
  co_return nullptr;
}

auto NakamaRemoveFriendOperation::Act(SessionPtr session, std::string backendId) -> Framework::Task<ResultPtr> {
  std::vector<std::string> ids{backendId};
  co_await _client->DeleteFriendsAsync(session, std::move(ids), std::vector<std::string>(), nullptr, CancellationToken())
      .ConfigureAwait(false);
  co_return nullptr;
}

auto NakamaBlockUserOperation::Act(SessionPtr session, std::string backendId) -> Framework::Task<ResultPtr> {
  std::vector<std::string> ids{backendId};
  co_await _client->BlockFriendsAsync(session, std::move(ids), std::vector<std::string>(), nullptr, CancellationToken())
      .ConfigureAwait(false);
  co_return nullptr;
}

// Deleting the edge lifts the block. No friend request follows: a player who unblocks someone
// has not asked to befriend them.
auto NakamaUnblockUserOperation::Act(SessionPtr session, std::string backendId) -> Framework::Task<ResultPtr> {
  // The state is the same 3 that NakamaGetBlockedOperation lists. The check has to come before the
  // delete, because that call also serves to remove friends: without it, unblocking a friend who
  // was not blocked would end the friendship.
  constexpr int kBlocked = 3, kDefaultLimit = 100;
  auto blocked = co_await _client->ListFriendsAsync(session, kBlocked, kDefaultLimit, {}, nullptr, CancellationToken())
                     .ConfigureAwait(false);
  bool found = false;
  for (const auto& entry : blocked.friends)
    if (!entry.user.id.empty() && entry.user.id == backendId) found = true;
  // Goes back through Act's non-null path, so the caller sees NotFound and nothing is deleted.
  if (!found) co_return Failure<ResultType>(FriendsError::NotFound, "User is not blocked.");
  std::vector<std::string> ids{backendId};
  co_await _client->DeleteFriendsAsync(session, std::move(ids), std::vector<std::string>(), nullptr, CancellationToken())
      .ConfigureAwait(false);
  co_return nullptr;
}

// The template bodies live in this source file, so each base used by an operation is instantiated
// here for other files to link against. An operation on a new base needs a line of its own.
template class NakamaFriendListOperation<GetFriendsOperation>;
template class NakamaFriendListOperation<GetIncomingRequestsOperation>;
template class NakamaFriendListOperation<GetOutgoingRequestsOperation>;
template class NakamaFriendListOperation<GetBlockedOperation>;
template class NakamaFriendUserOperation<SendFriendRequestOperation>;
template class NakamaFriendUserOperation<AcceptFriendRequestOperation>;
template class NakamaFriendUserOperation<DeclineFriendRequestOperation>;
template class NakamaFriendUserOperation<RemoveFriendOperation>;
template class NakamaFriendUserOperation<BlockUserOperation>;
template class NakamaFriendUserOperation<UnblockUserOperation>;

}  // namespace Quillarc::Providers::HeroicLabs::Services::Friends
