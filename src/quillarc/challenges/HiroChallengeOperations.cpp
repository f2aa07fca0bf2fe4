/*
 * Runs the challenge operations as coroutines, each turning one back-end call into a shared,
 * immutable result. Inviting, posting a score, moving an end time and listing first pass SignedIn,
 * which yields a client and a session or the reason there is none; creating makes its own,
 * stricter check. Claiming, refreshing one challenge and reading definitions go straight to the
 * challenges system handed to the constructor. Challenge records that come back are wrapped by
 * Mapped, and CreateResultOnException turns a thrown exception into the operation's own error
 * value.
 */
#include "quillarc/challenges/HiroChallengeOperations.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "quillarc/challenges/HiroChallenge.hpp"
#include "quillarc/challenges/HiroChallengeDefinition.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/economy/economy/IEconomyService.hpp"
#include "quillarc/economy/inventory/IInventoryService.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/protocol/Api.hpp"
#include "quillarc/protocol/RpcId.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Challenges {

namespace Meta = Platform::MetaGame;
using Framework::Log;

namespace {

// These texts go both to the log and into the failed result's message, so rewording one changes
// what callers of the operation receive.
constexpr const char* kNoSessionManager = "Session manager unavailable.";
constexpr const char* kNoSession = "No active session.";
constexpr const char* kNoClient = "Client unavailable.";

// What a call needs of the provider; the first missing piece names the failure.
struct Signed {
  // The values follow the order in which SignedIn checks, and None is the default, so a Signed
  // counts as complete until a check marks it.
  enum class Missing { None, SessionManager, Session, Client };
  Missing missing = Missing::None;
  // Both pointers are set only when missing is None; with Client missing, the session is already
  // filled in. They are shared pointers so that an operation keeps both objects alive while it is
  // suspended.
  std::shared_ptr<Platform::Backend::IClient> client;
  std::shared_ptr<Platform::Backend::ISession> session;
};

// Stops at the first gap, so a caller has to test missing before it touches either pointer. Only
// the presence of a session is tested here, not its expiry. A missing session is logged as a
// warning, the other two gaps as errors.
Signed SignedIn(HeroicLabsServiceProvider* provider, Framework::LogContext context) {
  Signed out;
  // The conditional gives a temporary, which the const reference keeps alive to the end of the
  // function. A null provider becomes a null manager and so takes the same branch.
  const auto& manager = provider ? provider->NakamaSessionManager() : nullptr;
  if (!manager) {
    Log::Error(context, kNoSessionManager);
    out.missing = Signed::Missing::SessionManager;
    return out;
  }
  out.session = manager->Session().Value();
  if (!out.session) {
    Log::Warn(context, kNoSession);
    out.missing = Signed::Missing::Session;
    return out;
  }
  // The provider is not null here, since a null one would have left through the manager check.
  out.client = provider->NakamaClient();
  if (!out.client) {
    Log::Error(context, kNoClient);
    out.missing = Signed::Missing::Client;
  }
  return out;
}

// The failure a missing piece gives, for the operations whose errors have Unavailable and
// Unauthorised.
template <typename Result, typename E>
std::shared_ptr<const Result> Refused(Signed::Missing missing) {
  // Only a missing session means Unauthorised; the other gaps mean Unavailable and differ in their
  // text. Call it only after missing was found not to be None, because None would come out as
  // Unavailable with the client text.
  if (missing == Signed::Missing::Session) return std::make_shared<const Result>(E::Unauthorised, kNoSession);
  return std::make_shared<const Result>(E::Unavailable,
                                        missing == Signed::Missing::SessionManager ? kNoSessionManager : kNoClient);
}

// One of the game's challenge procedures, answering the challenge record.
Framework::Task<Meta::Challenge> CallChallengeProcedure(std::shared_ptr<Platform::Backend::IClient> client,
                                                        std::shared_ptr<Platform::Backend::ISession> session, RpcId id,
                                                        nlohmann::json request, Framework::CancellationToken token) {
  // The parameters are taken by value because the coroutine frame has to own them while the call
  // is pending. Session and token are moved on, as nothing below uses them.
  auto answer = co_await client->RpcAsync(std::move(session), RpcIdExtensions::ToProtoString(id), request.dump(),
                                          nullptr, std::move(token));
  // An empty answer is read as an empty object, because parse throws on empty text. Other
  // malformed text, or a record that does not convert, throws out of the co_await in the calling
  // operation.
  co_return nlohmann::json::parse(answer.payload.empty() ? "{}" : answer.payload).get<Meta::Challenge>();
}

SC::ChallengePtr Mapped(const Meta::Challenge& record) { return std::make_shared<HiroChallenge>(record); }

// Only Result has to be named by the caller, as E is deduced from the error. The log gets the
// exception's text and the result its message, through two different helpers.
template <typename Result, typename E>
std::shared_ptr<const Result> Failed(Framework::LogContext context, const char* what, E error, const std::exception_ptr& exception,
                                     bool debug = false) {
  // With "Create" the line reads "[Challenges] Create failed due to exception: {0}", and the
  // placeholder is filled by the log call.
  const std::string line = std::string("[Challenges] ") + what + " failed due to exception: {0}";
  if (debug)
    Log::Debug(context, line, Framework::ExceptionText(exception));
  else
    Log::Error(context, line, Framework::ExceptionText(exception));
  return std::make_shared<const Result>(error, Framework::ExceptionMessage(exception));
}

}  // namespace

// --- create -----------------------------------------------------------------------------------

HiroChallengeCreateOperationCancellable::HiroChallengeCreateOperationCancellable(
    HeroicLabsServiceProvider* provider, HiroChallengesSystemPtr system, std::string definitionId, std::string name,
    std::string description, std::string category, bool isOpen, std::int32_t maxAttempts, std::int32_t maxParticipants,
    std::int64_t durationSeconds, std::int64_t startDelaySeconds, std::vector<std::string> inviteUserIds,
    std::map<std::string, std::string> metadata)
    : _provider(provider),
      _hiroChallengesSystem(std::move(system)),
      _definitionId(std::move(definitionId)),
      _name(std::move(name)),
      _description(std::move(description)),
      _category(std::move(category)),
      _isOpen(isOpen),
      _maxAttempts(maxAttempts == 0 ? HiroChallenge::s_unlimitedAttemptsMagic : maxAttempts),
      _maxParticipants(maxParticipants),
      _durationSeconds(durationSeconds),
      _startDelaySeconds(startDelaySeconds),
      _inviteUserIds(std::move(inviteUserIds)),
      _metadata(std::move(metadata)) {}

// Not const, because it writes into _metadata; a second call overwrites the same key and so gives
// the same request for the same creator.
Meta::ChallengeCreateRequest HiroChallengeCreateOperationCancellable::Request(const std::string& creatorId) {
  Meta::ChallengeCreateRequest request;
  // The creator is left out of the invitees: with a, b and c invited and b creating, a and c go
  // out. Duplicates in the list are passed on as they are.
  for (const auto& id : _inviteUserIds)
    if (id != creatorId) request.invitees.push_back(id);
  // The attempt limit travels twice, as a number in max_scores and as text in the metadata, so 3
  // goes out as 3 and "3". A caller's own entry under this key is replaced. The constructor has
  // already turned 0 into s_unlimitedAttemptsMagic, so both places carry that value for a
  // challenge without a limit.
  _metadata[HiroChallenge::MaxAttemptsKey] = std::to_string(_maxAttempts);
  request.template_id = _definitionId;
  request.name = _name;
  request.description = _description;
  request.open = _isOpen;
  request.max_scores = _maxAttempts;
  request.start_delay_sec = _startDelaySeconds;
  request.duration_sec = _durationSeconds;
  request.max_participants = _maxParticipants;
  request.category = _category;
  request.metadata = _metadata;
  return request;
}

Framework::Task<HiroChallengeCreateOperationCancellable::ResultPtr> HiroChallengeCreateOperationCancellable::ExecuteAsync() {
  const auto& manager = _provider ? _provider->NakamaSessionManager() : nullptr;
  // Held as its own pointer, so the user id and the call below use the same session even if the
  // manager changes its current one meanwhile.
  auto session = manager ? manager->Session().Value() : nullptr;
  // Stricter than SignedIn: an expired session counts as none. A null provider, a missing manager
  // and a missing session all end here too, with one error and one text.
  if (!session || session->IsExpired())
    co_return std::make_shared<const ResultType>(FC::CreateChallengeError::Unauthenticated, kNoSession);
  // Built only after the check, since the request needs the user id of the session to leave the
  // creator out. The assignment converts the request struct to JSON.
  nlohmann::json request = Request(session->UserId());
  Meta::Challenge record = co_await CallChallengeProcedure(_provider->NakamaClient(), session, RpcId::RpcChallengeCreate,
                                                           std::move(request), CancellationToken());
  co_return std::make_shared<const ResultType>(Mapped(record));
}

HiroChallengeCreateOperationCancellable::ResultPtr HiroChallengeCreateOperationCancellable::CreateResultOnException(
    std::exception_ptr exception) {
  // Makes no difference between kinds of exception: whatever arrives here becomes Error. Only the
  // definitions operation sets cancellation apart.
  return Failed<ResultType>(this, "Create", FC::CreateChallengeError::Error, exception);
}

// --- invite -----------------------------------------------------------------------------------

Framework::Task<HiroChallengeInviteOperationCancellable::ResultPtr> HiroChallengeInviteOperationCancellable::ExecuteAsync() {
  Signed signedIn = SignedIn(_provider, this);
  // Leaves before a request is built, so nothing is sent without a session and a client.
  if (signedIn.missing != Signed::Missing::None) co_return Refused<ResultType, FC::InviteError>(signedIn.missing);
  // Filled by position, so the order here has to follow the order of the fields in
  // ChallengeInviteRequest.
  Meta::ChallengeInviteRequest request{_challengeId, _inviteeUserIds};
  Meta::Challenge record = co_await CallChallengeProcedure(signedIn.client, signedIn.session, RpcId::RpcChallengeInvite,
                                                           request, CancellationToken());
  co_return std::make_shared<const ResultType>(Mapped(record));
}

HiroChallengeInviteOperationCancellable::ResultPtr HiroChallengeInviteOperationCancellable::CreateResultOnException(
    std::exception_ptr exception) {
  return Failed<ResultType>(this, "Invite", FC::InviteError::Error, exception);
}

// --- submit score -----------------------------------------------------------------------------

Framework::Task<HiroChallengeSubmitScoreOperationCancellable::ResultPtr>
HiroChallengeSubmitScoreOperationCancellable::ExecuteAsync() {
  Signed signedIn = SignedIn(_provider, this);
  if (signedIn.missing != Signed::Missing::None) co_return Refused<ResultType, FC::SubmitScoreError>(signedIn.missing);
  Meta::ChallengeSubmitScoreRequest request;
  request.challenge_id = _challengeId;
  request.score = _score;
  request.metadata = _metadata;
  // The answer is the challenge record itself, so the result can be made from it without a second
  // read.
  Meta::Challenge record = co_await CallChallengeProcedure(signedIn.client, signedIn.session,
                                                           RpcId::RpcChallengeSubmitScore, request, CancellationToken());
  co_return std::make_shared<const ResultType>(Mapped(record));
}

HiroChallengeSubmitScoreOperationCancellable::ResultPtr HiroChallengeSubmitScoreOperationCancellable::CreateResultOnException(
    std::exception_ptr exception) {
  return Failed<ResultType>(this, "Submit score", FC::SubmitScoreError::Error, exception);
}

// --- end time ---------------------------------------------------------------------------------

Framework::Task<HiroChallengeDebugSetEndTimeOperationCancellable::ResultPtr>
HiroChallengeDebugSetEndTimeOperationCancellable::ExecuteAsync() {
  Signed signedIn = SignedIn(_provider, this);
  if (signedIn.missing != Signed::Missing::None) co_return Refused<ResultType, FC::DebugSetEndTimeError>(signedIn.missing);
  ChallengeSetEndTimeRequest request;
  // Without an SDK root the game name is sent as an empty string instead of the operation failing
  // here.
  QuillarcSdk* root = QuillarcSdk::Instance();
  request.SetGameName(root ? root->GameName() : std::string());
  request.SetChallengeId(_challengeId);
  // Sent as decimal text in whole seconds since the clock's epoch; the cast drops the fraction, so
  // 90.9 seconds becomes "90".
  request.SetEndTimeDecoded(std::to_string(std::chrono::duration_cast<std::chrono::seconds>(_endTime.time_since_epoch()).count()));
  // The client can be dereferenced because missing was None. The answer is not used: finishing
  // without an exception is the success, and the result carries no challenge.
  co_await Api::RpcChallengeSetEndTimeAsync(*signedIn.client, signedIn.session, request, CancellationToken());
  co_return std::make_shared<const ResultType>();
}

HiroChallengeDebugSetEndTimeOperationCancellable::ResultPtr
HiroChallengeDebugSetEndTimeOperationCancellable::CreateResultOnException(std::exception_ptr exception) {
  return Failed<ResultType>(this, "DebugSetEndTime", FC::DebugSetEndTimeError::Error, exception);
}

// --- claim ------------------------------------------------------------------------------------

Framework::Task<HiroChallengeClaimRewardOperationCancellable::ResultPtr>
HiroChallengeClaimRewardOperationCancellable::ExecuteAsync() {
  // No SignedIn here, as the call needs neither client nor session from this class. The system
  // pointer is used untested; the service creates this operation only when it has one.
  Meta::Challenge record = co_await _hiroChallengesSystem->ClaimChallengeAsync(_challengeId, CancellationToken());
  // Mapped before the refreshes, so the result no longer depends on anything they do.
  auto claimed = Mapped(record);
  // The claim moved the wallet and maybe the items: both are read again; a failed read leaves
  // the claim a success.
  try {
    if (_provider) {
      // The refreshes are started but not awaited, so the claim's result can arrive before the new
      // items and balances do. A service that is absent, or that gives no refresh operation, is
      // skipped.
      if (auto inventory = _provider->GetService<Framework::Services::Inventory::IInventoryService>())
        if (auto refresh = inventory->RefreshAsync()) refresh->Start();
      if (auto economy = _provider->GetService<Framework::Services::IEconomyService>())
        if (auto refresh = economy->RefreshAsync()) refresh->Start();
    }
  } catch (const std::exception& error) {
    Log::Warn(this, "[Challenges] Refresh after a claim failed: {0}", std::string(error.what()));
  }
  co_return std::make_shared<const ResultType>(std::move(claimed));
}

HiroChallengeClaimRewardOperationCancellable::ResultPtr HiroChallengeClaimRewardOperationCancellable::CreateResultOnException(
    std::exception_ptr exception) {
  return Failed<ResultType>(this, "Claim reward", FC::ClaimRewardError::Error, exception);
}

// --- one challenge ----------------------------------------------------------------------------

Framework::Task<HiroChallengeRefreshChallengeOperationCancellable::ResultPtr>
HiroChallengeRefreshChallengeOperationCancellable::ExecuteAsync() {
  // The record goes into a new challenge object, so objects handed out earlier keep the state they
  // had.
  Meta::Challenge record = co_await _hiroChallengesSystem->GetChallengeAsync(_challengeId, true, CancellationToken());
  co_return std::make_shared<const ResultType>(Mapped(record));
}

HiroChallengeRefreshChallengeOperationCancellable::ResultPtr
HiroChallengeRefreshChallengeOperationCancellable::CreateResultOnException(std::exception_ptr exception) {
  return Failed<ResultType>(this, "Refresh challenge", FC::GetChallengeError::Error, exception);
}

// --- the list ---------------------------------------------------------------------------------

Framework::Task<HiroChallengeGetChallengeListOperationCancellable::ResultPtr>
HiroChallengeGetChallengeListOperationCancellable::ExecuteAsync() {
  Signed signedIn = SignedIn(_provider, this);
  if (signedIn.missing != Signed::Missing::None) co_return Refused<ResultType, FC::GetChallengeListError>(signedIn.missing);
  std::vector<Meta::Challenge> records =
      co_await Meta::ListChallengesAsync(signedIn.client, signedIn.session, {}, true, CancellationToken());
  // Keeps the order of the answer. An empty answer gives an empty list and still counts as a
  // success.
  auto list = std::make_shared<std::vector<SC::ChallengePtr>>();
  for (const auto& record : records) list->push_back(Mapped(record));
  co_return std::make_shared<const ResultType>(FC::ChallengeList(std::move(list)));
}

HiroChallengeGetChallengeListOperationCancellable::ResultPtr
HiroChallengeGetChallengeListOperationCancellable::CreateResultOnException(std::exception_ptr exception) {
  // The last argument logs this failure at debug level, where the other operations using Failed
  // log an error.
  return Failed<ResultType>(this, "Refresh list", FC::GetChallengeListError::Error, exception, true);
}

// --- definitions ------------------------------------------------------------------------------

Framework::Task<HiroChallengeGetDefinitionsOperationCancellable::ResultPtr>
HiroChallengeGetDefinitionsOperationCancellable::ExecuteAsync() {
  auto templates = co_await _hiroChallengesSystem->GetTemplatesAsync(CancellationToken());
  auto list = std::make_shared<std::vector<std::shared_ptr<SC::ChallengeDefinition>>>();
  // The key of each entry becomes the identifier of the definition, so it is passed on beside the
  // template.
  for (const auto& [id, challengeTemplate] : templates)
    list->push_back(std::make_shared<HiroChallengeDefinition>(id, challengeTemplate));
  co_return std::make_shared<const ResultType>(FC::DefinitionList(std::move(list)));
}

HiroChallengeGetDefinitionsOperationCancellable::ResultPtr
HiroChallengeGetDefinitionsOperationCancellable::CreateResultOnException(std::exception_ptr exception) {
  try {
    // An exception_ptr tells its type only when rethrown. Cancellation returns from its handler
    // without a log line; everything else falls through the empty handler to the error below.
    std::rethrow_exception(exception);
  } catch (const Framework::OperationCanceledException&) {
    return std::make_shared<const ResultType>(FC::GetDefinitionsError::Cancelled,
                                              "Operation cancelled: " + Framework::ExceptionText(exception));
  } catch (...) {
  }
  Log::Error(this, "[Challenges] Refresh definitions failed due to exception: {0}", Framework::ExceptionText(exception));
  // The result carries the longer ExceptionText here, whereas Failed puts ExceptionMessage into
  // its results.
  return std::make_shared<const ResultType>(FC::GetDefinitionsError::Error, Framework::ExceptionText(exception));
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Challenges
