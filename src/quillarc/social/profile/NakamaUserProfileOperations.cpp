/*
 * Runs the profile calls against the game back-end. ExecuteAsync checks that a provider, session
 * manager, session and client are there, then hands the client and session to the RunAsync of the
 * concrete operation, which builds a request, awaits the server and converts the answer into a
 * shared, read-only result. Expected problems come back as Failure values, while
 * CreateResultOnException turns an exception into one through the error mapper.
 */
#include "quillarc/social/profile/NakamaUserProfileOperations.hpp"

#include <algorithm>
#include <cctype>

#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"
#include "quillarc/protocol/Api.hpp"
#include "quillarc/social/profile/NakamaUserProfileConverters.hpp"
#include "quillarc/social/profile/NakamaUserProfileErrorMapper.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::UserProfile {

using Framework::Log;
using Profiles::UserProfileError;

template <typename TBase>
auto NakamaUserProfileOperation<TBase>::CreateResultOnException(std::exception_ptr exception) -> ResultPtr {
  return Failure(NakamaUserProfileErrorMapper::Map(exception), Framework::ExceptionMessage(exception));
}

// Holds the preconditions shared by the operations, so a RunAsync started from here has a client
// and a session and need not test for them. Only a missing session counts as Unauthorised; a
// missing provider, manager or client is Unavailable.
template <typename TBase>
auto NakamaUserProfileOperation<TBase>::ExecuteAsync() -> Framework::Task<ResultPtr> {
  const std::string prefix = m_logPrefix;
  if (!_provider) {
    Log::Debug(this, prefix + "Provider is null.");
    co_return Failure(UserProfileError::Unavailable, "Provider unavailable");
  }
  auto manager = _provider->NakamaSessionManager();
  if (!manager) {
    Log::Debug(this, prefix + "Session manager is not available.");
    co_return Failure(UserProfileError::Unavailable, "Session manager unavailable");
  }
  // The session is read once and passed on, so a call with several requests uses the same session
  // object throughout, even if the manager's current one changes while it waits.
  auto session = manager->Session().Value();
  if (!session) {
    Log::Debug(this, prefix + "No active session.");
    co_return Failure(UserProfileError::Unauthorised, "No active session");
  }
  auto client = _provider->NakamaClient();
  if (!client) co_return Failure(UserProfileError::Unavailable, "Provider unavailable");
  co_return co_await RunAsync(std::move(client), std::move(session));
}

// The client and session are taken by value on purpose: the coroutine frame then owns a reference
// to each, which keeps them alive across the awaits. The other RunAsync methods rely on the same
// thing.
auto NakamaGetPublicUserProfilesOperation::RunAsync(std::shared_ptr<Platform::Backend::IClient> client,
                                                    std::shared_ptr<Platform::Backend::ISession> session)
    -> Framework::Task<ResultPtr> {
  auto result = std::make_shared<Profiles::PublicProfilesResult>();
  // The list must exist before anything is appended through it below. It also makes an answer
  // without profiles an empty list, not an absent one.
  result->Profiles.emplace();
  // This comes after the checks in ExecuteAsync, so an empty query without a session still fails
  // as Unauthorised.
  if (_userIds.empty()) {
    Log::Info(this, "GetPublicBatch: Empty userIds; returning empty result without RPC.");
    co_return std::make_shared<const ResultType>(std::shared_ptr<const Profiles::PublicProfilesResult>(result));
  }
  GetPublicProfilesRequest request;
  request.SetUserIdsDecoded(_userIds);
  auto response =
      co_await Api::RpcProfilesGetPublicAsync(*client, session, request, CancellationToken()).ConfigureAwait(false);
  // A null response is a success with both lists empty. Otherwise profiles keep the order of the
  // response, which need not be that of the requested ids, and ids the server did not find are
  // reported beside them.
  if (response) {
    for (const IPublicProfile& profile : response->Profiles())
      if (auto converted = NakamaUserProfileConverters::ToSdk(&profile)) result->Profiles->push_back(std::move(*converted));
    for (const std::string& id : response->NotFound()) result->NotFound.push_back(id);
  }
  co_return std::make_shared<const ResultType>(std::shared_ptr<const Profiles::PublicProfilesResult>(result));
}

auto NakamaGetPrivateUserProfileOperation::RunAsync(std::shared_ptr<Platform::Backend::IClient> client,
                                                    std::shared_ptr<Platform::Backend::ISession> session)
    -> Framework::Task<ResultPtr> {
  GetPrivateProfileRequest request;
  // The id comes from the session, not from the caller, so this asks only for the signed-in
  // player's own private profile.
  request.SetUserId(session->UserId());
  auto response =
      co_await Api::RpcProfilesGetPrivateAsync(*client, session, request, CancellationToken()).ConfigureAwait(false);
  // A null response and a response without a profile both become a null message here, and so both
  // end as NotFound.
  auto profile = NakamaUserProfileConverters::ToSdk(response ? response->Profile() : nullptr);
  if (!profile) {
    Log::Debug(this, "GetPrivate: Profile not found for user {0}.", session->UserId());
    co_return Failure(UserProfileError::NotFound, "profile not found");
  }
  co_return std::make_shared<const ResultType>(
      std::shared_ptr<const Profiles::UserPrivateProfile>(std::make_shared<Profiles::UserPrivateProfile>(*profile)));
}

auto NakamaUpdateUserProfileOperation::RunAsync(std::shared_ptr<Platform::Backend::IClient> client,
                                                std::shared_ptr<Platform::Backend::ISession> session)
    -> Framework::Task<ResultPtr> {
  if (!_args) {
    Log::Debug(this, "UpdateProfile: Args are null.");
    co_return Failure(UserProfileError::InvalidArgument, "args required");
  }
  const auto& args = *_args;
  if (!args.SetGamerTag && !args.SetAvatarId && !args.SetSubState && !args.SetInstalledGames) {
    Log::Debug(this, "UpdateProfile: No fields were set for update.");
    co_return Failure(UserProfileError::InvalidArgument, "no fields to update");
  }
  UpdatePrivateProfileRequest request;
  request.SetUserId(session->UserId());
  // A field goes into the request only when its flag is set, so an empty value that was set
  // deliberately differs from one that was never given.
  if (args.SetGamerTag) request.SetGamerTag(args.GamerTag());
  // An empty avatar id with its flag set is sent as the sentinel; with the flag clear, no avatar
  // id is sent.
  if (args.SetAvatarId) request.SetAvatarId(args.AvatarId().empty() ? std::string(AVATAR_DEFAULT_SENTINEL) : args.AvatarId());
  if (args.SetInstalledGames) request.SetInstalledGamesDecoded(args.InstalledGameIds());
  auto response = co_await Api::RpcProfilesUpdatePrivateAsync(*client, session, request, CancellationToken())
                      .ConfigureAwait(false);
  auto result = std::make_shared<Profiles::UpdateUserProfileResult>();
  if (response) {
    result->Public = NakamaUserProfileConverters::ToSdk(response->PublicProfile());
    result->Private = NakamaUserProfileConverters::ToSdk(response->Profile());
  }
  // Both halves are required, so an answer with just one of them fails as a whole. The server has
  // already handled the request by then, so this failure does not prove that the profile is
  // unchanged.
  if (!result->Public || !result->Private) {
    Log::Debug(this, "UpdateProfile: Invalid response payload (publicProfile or privateProfile was null).");
    co_return Failure(UserProfileError::Unknown, "invalid response");
  }
  co_return std::make_shared<const ResultType>(std::shared_ptr<const Profiles::UpdateUserProfileResult>(result));
}

namespace {
// Strips white space from both ends and keeps it inside, so two spaces, A, space, B and a final
// space give A, space, B. For blank text the first search stops at the end and the reverse one at
// the beginning; the comparison turns that inverted range into an empty string instead of building
// from it.
std::string Trimmed(const std::string& text) {
  auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
  auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); }).base();
  return first < last ? std::string(first, last) : std::string();
}
}  // namespace

// Works in two steps: the gamer tag gives the back-end's user id, and a second request turns that
// id into the custom id. The second depends on the first, so they cannot run side by side.
auto NakamaFindUserIdByGamerTagOperation::RunAsync(std::shared_ptr<Platform::Backend::IClient> client,
                                                   std::shared_ptr<Platform::Backend::ISession> session)
    -> Framework::Task<ResultPtr> {
  // Only an absent tag is refused here; a blank one is trimmed and sent as an empty string.
  if (!_gamerTag) {
    Log::Debug(this, "Gamer tag is null.");
    co_return Failure(UserProfileError::InvalidArgument, "Gamer tag is required");
  }
  GamerTagPayload payload;
  payload.SetGamerTag(Trimmed(*_gamerTag));
  payload.SetDataVersion(1);
  auto found =
      co_await Api::RpcFindUserFromGamertagAsync(*client, session, payload, CancellationToken()).ConfigureAwait(false);
  // An answer without an id is reported as Unknown, not as NotFound.
  if (!found || !found->NakamaId()) {
    Log::Debug(this, "Invalid response payload (found user id was null).");
    co_return Failure(UserProfileError::Unknown, "invalid response");
  }
  QueryCustomIDUserID query;
  query.SetUserId(session->UserId());
  query.SetQueryUserId(*found->NakamaId());
  query.SetQuillarc(false);
  auto account = co_await Api::QueryCustomIdAsync(*client, session, query, CancellationToken()).ConfigureAwait(false);
  // A missing custom id does not fail the call: the result then has an empty user id beside a
  // valid back-end id, and callers must allow for that.
  std::string userId = account && account->CustomId() ? *account->CustomId() : std::string();
  // The result carries the tag as the caller gave it, untrimmed, although the trimmed form was
  // searched for.
  co_return std::make_shared<const ResultType>(std::shared_ptr<const Profiles::FindUserIdByGamerTagResult>(
      std::make_shared<Profiles::FindUserIdByGamerTagResult>(userId, *found->NakamaId(), *_gamerTag)));
}

auto NakamaGenerateRandomGamerTagsOperation::RunAsync(std::shared_ptr<Platform::Backend::IClient> client,
                                                      std::shared_ptr<Platform::Backend::ISession> session)
    -> Framework::Task<ResultPtr> {
  GenerateRandomGamerTagRequest request;
  request.SetCount(_count);
  auto response = co_await Api::RpcProfilesGenerateRandomGamertagAsync(*client, session, request, CancellationToken())
                      .ConfigureAwait(false);
  auto result = std::make_shared<Profiles::GenerateRandomGamerTagsResult>();
  // The tags are taken as the server sends them, without comparing their number with the count
  // asked for. A null response gives a success with no tags.
  if (response)
    for (const std::string& tag : response->Gamertags()) result->GamerTags.push_back(tag);
  co_return std::make_shared<const ResultType>(std::shared_ptr<const Profiles::GenerateRandomGamerTagsResult>(result));
}

// The template's methods are defined in this source file, so other translation units can link to
// them only for the types instantiated here. A new operation built on the template needs its own
// line.
template class NakamaUserProfileOperation<Profiles::GetPublicUserProfilesOperation>;
template class NakamaUserProfileOperation<Profiles::GetPrivateUserProfileOperation>;
template class NakamaUserProfileOperation<Profiles::UpdateUserProfileOperation>;
template class NakamaUserProfileOperation<Profiles::FindUserIdByGamerTagOperation>;
template class NakamaUserProfileOperation<Profiles::GenerateRandomGamerTagsOperation>;

}  // namespace Quillarc::Providers::HeroicLabs::Services::UserProfile
