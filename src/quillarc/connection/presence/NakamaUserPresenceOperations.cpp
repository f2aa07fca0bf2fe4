/*
 * Runs the presence requests as coroutines that report failures as result objects. Each
 * ExecuteAsync begins with Gather, whose Pieces carry the session, client and socket through the
 * later awaits. Snapshots and heartbeats go through the client's API calls, while subscribing and
 * unsubscribing share SendBatches over the socket. An exception raised by a request is caught in
 * the operation and turned into a result by NakamaUserPresenceErrorMapper. Small conversions
 * translate statuses and times between the wire and the local types.
 */
#include "quillarc/connection/presence/NakamaUserPresenceOperations.hpp"

#include <algorithm>
#include <limits>

#include "quillarc/connection/presence/NakamaUserPresenceErrorMapper.hpp"
#include "quillarc/connection/presence/UserIdsPayload.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/protocol/Api.hpp"
#include "quillarc/protocol/wire/JsonReader.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Presence {

using Framework::Log;

namespace {

// Indexed by the local status value minus one. Only the first two entries differ from the local
// values: local 1 is wire 2 and local 2 is wire 1, while 3 to 5 are the same on both sides.
constexpr int kToWire[] = {2, 1, 3, 4, 5};

// What every operation takes once, at its start.
struct Pieces {
  // Shared ownership keeps these objects alive while an operation is suspended, even if the
  // provider replaces its own meanwhile.
  std::shared_ptr<Platform::Backend::ISession> session;
  std::shared_ptr<Platform::Backend::IClient> client;
  // Stays null when Gather is told that no socket is needed, as for snapshots and heartbeats.
  std::shared_ptr<Platform::Backend::ISocket> socket;
  UserPresenceError error = UserPresenceError::None;
  std::string message;
  // Test this before using the pointers: after a failed Gather, those past the failing check are
  // still null.
  explicit operator bool() const { return error == UserPresenceError::None; }
};

// Each check guards the dereference in the next one, so the order can't be changed freely. The
// first missing piece ends the walk and decides the error and message the caller reports.
Pieces Gather(Framework::LogContext context, HeroicLabsServiceProvider* provider, bool needsSocket) {
  Pieces pieces;
  auto fail = [&](UserPresenceError error, const char* message) {
    Log::Debug(context, message);
    pieces.error = error;
    pieces.message = message;
    return pieces;
  };
  if (!provider) return fail(UserPresenceError::Unavailable, "Provider unavailable.");
  const auto& sessions = provider->NakamaSessionManager();
  if (!sessions) return fail(UserPresenceError::Unavailable, "Session manager unavailable.");
  pieces.session = sessions->Session().Value();
  // The one failure here that isn't Unavailable: the services exist, but nobody is signed in.
  if (!pieces.session) return fail(UserPresenceError::Unauthorised, "No active session.");
  pieces.client = provider->NakamaClient();
  if (!pieces.client) return fail(UserPresenceError::Unavailable, "Client unavailable.");
  if (!needsSocket) return pieces;
  const auto& connection = provider->ConnectionManager();
  if (!connection) return fail(UserPresenceError::Unavailable, "Connection manager unavailable.");
  pieces.socket = connection->Socket().Value();
  if (!pieces.socket) return fail(UserPresenceError::Unavailable, "Socket unavailable.");
  if (!pieces.socket->IsConnected()) return fail(UserPresenceError::Unavailable, "Socket not connected.");
  return pieces;
}

template <typename Result>
std::shared_ptr<const Result> Failure(UserPresenceError error, std::string message) {
  return std::make_shared<const Result>(error, std::optional<std::string>(std::move(message)));
}

template <typename Result>
std::shared_ptr<const Result> Mapped(const std::exception_ptr& exception) {
  auto [error, message] = NakamaUserPresenceErrorMapper::Map(exception);
  return Failure<Result>(error, std::move(message));
}

std::vector<std::string> Batch(const std::vector<std::string>& ids, std::size_t start, std::size_t size) {
  // Clips the last batch to what is left: with 1,200 ids, start 1000 and size 500, the end is 1200
  // and the batch holds 200. The start must not lie past the end of ids, which the callers' loop
  // conditions ensure.
  const std::size_t end = std::min(ids.size(), start + size);
  return {ids.begin() + static_cast<std::ptrdiff_t>(start), ids.begin() + static_cast<std::ptrdiff_t>(end)};
}

// Sends the ids over the socket procedure in batches; the first refused batch ends it.
template <typename Response, typename Result>
Framework::Task<std::shared_ptr<const Result>> SendBatches(Framework::LogContext context,
                                                           std::function<bool()> cancelRequested, Pieces pieces,
                                                           const std::vector<std::string>& ids, const char* procedure,
                                                           const char* batchLine, const char* failure,
                                                           const char* doneLine) {
  // ids is a reference held across the awaits, so the caller's vector must outlive this task. Both
  // callers pass their own _userIds member and await the task at once.
  std::size_t batches = 0;
  // Batches go one after another, each waiting for the reply to the one before: 1,200 ids make
  // batches of 500, 500 and 200, and the final log line reports 3.
  for (std::size_t start = 0; start < ids.size(); start += 500) {
    if (cancelRequested()) co_return Failure<Result>(UserPresenceError::Cancelled, "Cancelled.");
    UserIdsPayload payload(Batch(ids, start, 500));
    const std::size_t size = payload.user_ids->size();
    // An exception from the call or from reading the reply isn't caught here. It passes to the
    // awaiting operation, which maps it.
    auto reply = co_await pieces.socket->RpcAsync(procedure, Wire::WriteJson(&payload));
    std::shared_ptr<Response> response = Wire::ReadJson<Response>(reply.payload);
    // An unreadable reply that yields null counts as a refusal, just like one whose Ok is false.
    if (!response || !response->Ok()) {
      Log::Error(context, batchLine, size);
      co_return Failure<Result>(UserPresenceError::Unknown, failure);
    }
    ++batches;
  }
  Log::Info(context, doneLine, ids.size(), batches);
  co_return std::make_shared<const Result>();
}

}  // namespace

int ToWireStatus(UserPresenceStatus status) {
  const int value = static_cast<int>(status);
  // The range test keeps the index within the five entries of kToWire.
  return value >= 1 && value <= 5 ? kToWire[value - 1] : 0;
}

UserPresenceStatus FromWireStatus(int status) {
  // Searches the same table backwards, so the two directions can't drift apart: wire 2 is found at
  // value 1, while wire 9 matches nothing and gives Unknown.
  for (int value = 1; value <= 5; ++value)
    if (kToWire[value - 1] == status) return static_cast<UserPresenceStatus>(value);
  return UserPresenceStatus::Unknown;
}

DateTimeOffset FromUnixSeconds(std::int64_t seconds) {
  // Far enough either way that the clock's count cannot overflow.
  constexpr std::int64_t kLimit = 253402300799;  // the end of year 9999
  if (seconds > kLimit || seconds < -kLimit) return DateTimeOffset{};
  return DateTimeOffset{std::chrono::seconds(seconds)};
}

// --- snapshots -----------------------------------------------------------------------------------

Framework::Task<NakamaUserPresenceGetSnapshotsOperation::ResultPtr>
NakamaUserPresenceGetSnapshotsOperation::ExecuteAsync() {
  Pieces pieces = Gather(this, _provider, false);
  if (!pieces) co_return Failure<ResultType>(pieces.error, pieces.message);
  // Checked after Gather, so an empty list without a session is reported as Unauthorised and not
  // as InvalidArgument.
  if (_userIds.empty()) co_return Failure<ResultType>(UserPresenceError::InvalidArgument, "At least one user id is required.");
  auto result = std::make_shared<UserPresenceSnapshotsResult>();
  result->Snapshots.reserve(_userIds.size());
  try {
    // Both lists grow across the batches: 250 ids are asked for as 100, 100 and 50 and come back
    // as one result.
    for (std::size_t start = 0; start < _userIds.size(); start += MaxBatch) {
      if (IsCancelRequested()) co_return Failure<ResultType>(UserPresenceError::Cancelled, "Cancelled.");
      GetPresenceSnapshotRequest request;
      request.SetUserIdsDecoded(Batch(_userIds, start, MaxBatch));
      // The token passed is an empty one, so a cancel request doesn't cut this call short. It
      // takes effect at the check after the await.
      auto reply = co_await Api::RpcPresenceGetSnapshotAsync(*pieces.client, pieces.session, request, CancellationToken());
      // A cancel made while the call was under way discards this reply and the snapshots gathered
      // from earlier batches.
      if (IsCancelRequested()) co_return Failure<ResultType>(UserPresenceError::Cancelled, "Cancelled.");
      // A batch without a reply adds to neither list, and the loop goes on with the next one.
      if (!reply) continue;
      for (const auto& snapshot : reply->Presence()) {
        auto presence = std::make_shared<UserPresence>();
        presence->Provider = _provider;
        // Text fields absent from the reply become empty strings.
        presence->UserId = snapshot.UserId().value_or("");
        presence->BackendUserId = snapshot.NakamaUserId().value_or("");
        presence->Status = FromWireStatus(static_cast<int>(snapshot.Status()));
        presence->ActiveGame = snapshot.ActiveGame().value_or("");
        presence->ActivePlatform = snapshot.ActivePlatform().value_or("");
        presence->Sessions = snapshot.Sessions();
        presence->SubState = snapshot.SubState().value_or("");
        // Negative times are raised to 0 first and so come out as the epoch.
        presence->LastSeen = FromUnixSeconds(std::max<std::int64_t>(0, snapshot.LastSeen()));
        presence->LastProfileUpdate = FromUnixSeconds(std::max<std::int64_t>(0, snapshot.LastProfileUpdate()));
        result->Snapshots.push_back(std::move(presence));
      }
      for (const auto& id : reply->NotFound()) result->NotFound.push_back(id);
    }
  } catch (...) {
    // A failure in a later batch drops what earlier ones gathered: the caller gets the mapped
    // error and no partial list.
    auto failure = std::current_exception();
    Log::Debug(this, "GetSnapshots failed: {0}", Framework::ExceptionText(failure));
    co_return Mapped<ResultType>(failure);
  }
  Log::Info(this, "Fetched presence snapshots: {0} found, {1} not found.", result->Snapshots.size(),
            result->NotFound.size());
  // The result is shared as const from here on, and the move hands over the pointer without
  // copying the lists.
  co_return std::make_shared<const ResultType>(std::shared_ptr<const UserPresenceSnapshotsResult>(std::move(result)));
}

NakamaUserPresenceGetSnapshotsOperation::ResultPtr NakamaUserPresenceGetSnapshotsOperation::CreateResultOnException(
    std::exception_ptr exception) {
  // Uses the same mapping as the catch in ExecuteAsync, so an exception gives the same error
  // whichever of the two handles it.
  return Mapped<ResultType>(exception);
}

// --- heartbeat -----------------------------------------------------------------------------------

Framework::Task<NakamaUserPresenceSendHeartbeatOperation::ResultPtr>
NakamaUserPresenceSendHeartbeatOperation::ExecuteAsync() {
  Pieces pieces = Gather(this, _provider, false);
  if (!pieces) co_return Failure<ResultType>(pieces.error, pieces.message);
  if (IsCancelRequested()) co_return Failure<ResultType>(UserPresenceError::Cancelled, "Cancelled.");
  PresenceHeartbeatRequest request;
  // The user id is taken from the session that also authorises the call, so the two agree.
  request.SetUserId(pieces.session->UserId());
  // Only fields the caller has set go into the request. A set but empty ActiveGame is still sent,
  // which keeps it distinct from one left unset.
  if (_args.Status) request.SetUserStatus(ToWireStatus(*_args.Status));
  if (_args.ActiveGame) request.SetActiveGame(*_args.ActiveGame);
  if (_args.SubState) request.SetSubState(*_args.SubState);
  if (_args.ActivePlatform) request.SetActivePlatform(*_args.ActivePlatform);
  // Declared outside the try because the reply is judged after it.
  std::shared_ptr<PresenceHeartbeatResponse> reply;
  try {
    reply = co_await Api::RpcPresenceHeartbeatAsync(*pieces.client, pieces.session, request, CancellationToken());
  } catch (...) {
    co_return Mapped<ResultType>(std::current_exception());
  }
  // The call has already returned here, so Cancelled doesn't mean that the back-end ignored the
  // heartbeat.
  if (IsCancelRequested()) co_return Failure<ResultType>(UserPresenceError::Cancelled, "Cancelled.");
  if (reply && reply->Ok()) co_return std::make_shared<const ResultType>();
  co_return Failure<ResultType>(UserPresenceError::Unknown, "Heartbeat not acknowledged.");
}

NakamaUserPresenceSendHeartbeatOperation::ResultPtr NakamaUserPresenceSendHeartbeatOperation::CreateResultOnException(
    std::exception_ptr exception) {
  return Mapped<ResultType>(exception);
}

// --- subscriptions -------------------------------------------------------------------------------

Framework::Task<NakamaUserPresenceSubscribeOperation::ResultPtr> NakamaUserPresenceSubscribeOperation::ExecuteAsync() {
  Pieces pieces = Gather(this, _provider, true);
  if (!pieces) co_return Failure<ResultType>(pieces.error, pieces.message);
  if (_userIds.empty()) co_return Failure<ResultType>(UserPresenceError::InvalidArgument, "At least one user id is required");
  try {
    // The co_await has to stay inside the try: it is what makes an exception from SendBatches
    // surface here, where the catch can map it.
    co_return co_await SendBatches<PresenceSubscribeResponse, ResultType>(
        this, [this] { return IsCancelRequested(); }, pieces, _userIds, "RPC_PRESENCE_SUBSCRIBE",
        "Subscribe batch failed: size={0}", "Request to subscribe failed",
        "Subscribed to {0} user ids in {1} batch(es).");
  } catch (...) {
    co_return Mapped<ResultType>(std::current_exception());
  }
}

NakamaUserPresenceSubscribeOperation::ResultPtr NakamaUserPresenceSubscribeOperation::CreateResultOnException(
    std::exception_ptr exception) {
  return Mapped<ResultType>(exception);
}

Framework::Task<NakamaUserPresenceUnsubscribeOperation::ResultPtr>
NakamaUserPresenceUnsubscribeOperation::ExecuteAsync() {
  Pieces pieces = Gather(this, _provider, true);
  if (!pieces) co_return Failure<ResultType>(pieces.error, pieces.message);
  if (_userIds.empty()) co_return Failure<ResultType>(UserPresenceError::InvalidArgument, "At least one user id is required.");
  try {
    // Takes the same path as subscribing and differs only in the reply type, the procedure name
    // and the texts.
    co_return co_await SendBatches<PresenceUnsubscribeResponse, ResultType>(
        this, [this] { return IsCancelRequested(); }, pieces, _userIds, "RPC_PRESENCE_UNSUBSCRIBE",
        "Unsubscribe batch failed: size={0}", "Request to unsubscribe failed",
        "Unsubscribed from {0} user ids in {1} batch(es).");
  } catch (...) {
    co_return Mapped<ResultType>(std::current_exception());
  }
}

NakamaUserPresenceUnsubscribeOperation::ResultPtr NakamaUserPresenceUnsubscribeOperation::CreateResultOnException(
    std::exception_ptr exception) {
  return Mapped<ResultType>(exception);
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Presence
