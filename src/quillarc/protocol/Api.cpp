/*
 * Sends typed requests to named backend procedures through a caller-supplied client and session,
 * and turns the answers into typed messages. The public methods only pair a procedure id with a
 * request and an answer type; the work is in three helpers. Call writes the request as JSON and
 * parses the answer, Fetch sends no request but parses the answer, and Send writes a request and
 * drops the answer's body. All three hand the call to the client before they return, then wrap its
 * task in a small coroutine that finishes the job. No state is kept between calls.
 */
#include "quillarc/protocol/Api.hpp"

#include <string>
#include <utility>

#include "quillarc/protocol/wire/JsonReader.hpp"

namespace Quillarc {

namespace {

// An answer of null, or none at all, is no message.
template <typename Response>
std::shared_ptr<Response> ParseAnswer(const std::string& payload) {
  // Catches an empty payload as well as one made only of the four JSON whitespace characters: for
  // "" and for " \r\n" the search finds nothing and yields npos, so the result is a null pointer
  // and the reader is not run on text that holds no JSON value. The four-letter text "null" does
  // get past this test and is left to ReadJson.
  if (payload.find_first_not_of(" \t\r\n") == std::string::npos) return nullptr;
  return Wire::ReadJson<Response>(payload);
}

// Takes the task by value, so the coroutine frame owns it for as long as the wait lasts; a
// reference could dangle once Call or Fetch has returned. Nothing is caught here, so an exception
// from the await or from parsing goes to the returned task and is met by whoever awaits it, not by
// the code that made the call.
template <typename Response>
Framework::Task<std::shared_ptr<Response>> ParseWhenAnswered(
    Framework::Task<Platform::Backend::ApiRpc> call) {
  // Kept as a named local because ParseAnswer takes the payload by reference: the answer stays in
  // the coroutine frame until parsing is done. The await is a plain one, unlike the one in
  // Completion, which passes ConfigureAwait(false); parsing follows on wherever this await
  // resumes.
  Platform::Backend::ApiRpc answer = co_await call;
  co_return ParseAnswer<Response>(answer.payload);
}

// Reduces a call with an answer to one that only reports its end. The ApiRpc that the await yields
// is discarded unread, so a malformed or unexpected body cannot make a Send fail, while an
// exception rethrown by the await still passes to the returned task. As in ParseWhenAnswered, the
// task is held by value to outlive the function that created it.
Framework::Task<void> Completion(Framework::Task<Platform::Backend::ApiRpc> call) {
  co_await call.ConfigureAwait(false);
}

}  // namespace

// A plain function rather than a coroutine, and that matters: `request` is a reference, and it is
// fully written out before this returns, so the caller may destroy or change the request while the
// answer is still pending. It also means that an exception from WriteJson reaches the caller
// directly instead of through the task. The template is defined in this source file, ahead of its
// uses, so implicit instantiation works only here; a new method that needs it belongs here too.
template <typename Response>
Framework::Task<std::shared_ptr<Response>> Api::Call(Platform::Backend::IClient& client,
                                                     std::shared_ptr<Platform::Backend::ISession> session,
                                                     const char* id, const IWireMessage& request,
                                                     Framework::CancellationToken canceller) {
  // Passed by its IWireMessage base address, so one helper serves all the request types; a new
  // request type has to derive from that interface to be accepted.
  std::string json = Wire::WriteJson(&request);
  // Response appears in no parameter of ParseWhenAnswered, so it can't be deduced and has to be
  // named. The canceller goes to the client alone: this code does not test it, so even with a
  // token cancelled beforehand the request is written and RpcAsync is called.
  return ParseWhenAnswered<Response>(
      client.RpcAsync(std::move(session), id, std::move(json), nullptr, std::move(canceller)));
}

// For procedures that take no request. It says nothing about whether the procedure changes
// anything on the server: RpcClaimDailyRewardAsync uses it as well as the plain getters.
template <typename Response>
Framework::Task<std::shared_ptr<Response>> Api::Fetch(Platform::Backend::IClient& client,
                                                      std::shared_ptr<Platform::Backend::ISession> session,
                                                      const char* id,
                                                      Framework::CancellationToken canceller) {
  // Picks the RpcAsync overload without a payload argument, which has four parameters where the
  // one used by Call and Send has five. Adding an empty string here would select the other
  // overload and send a payload, which is not the same request.
  return ParseWhenAnswered<Response>(client.RpcAsync(std::move(session), id, nullptr, std::move(canceller)));
}

// Not a template, since no answer type is involved. The caller learns that the call ended, or
// failed by exception, and nothing else; a procedure whose body matters has to go through Call.
Framework::Task<void> Api::Send(Platform::Backend::IClient& client,
                                std::shared_ptr<Platform::Backend::ISession> session, const char* id,
                                const IWireMessage& request, Framework::CancellationToken canceller) {
  // Written before the client is called, for the same lifetime reason as in Call: once Send
  // returns, nothing refers to `request` any more.
  std::string json = Wire::WriteJson(&request);
  // The session pointer was taken by value and is moved along, so the caller's own copy, if it
  // kept one, stays valid.
  return Completion(client.RpcAsync(std::move(session), id, std::move(json), nullptr, std::move(canceller)));
}

// The ids follow the method names. A name without the Rpc prefix has an id starting with RPC_ID_,
// as AddFriendsAsync has RPC_ID_ADD_FRIENDS, while a name with it has just RPC_, as
// RpcAddGameAsync has RPC_ADD_GAME. The id is what selects the procedure, so renaming a method
// must leave its string alone.
Framework::Task<void> Api::AddFriendsAsync(Platform::Backend::IClient& client,
                                           std::shared_ptr<Platform::Backend::ISession> session,
                                           const AddFriendsRequest& request,
                                           Framework::CancellationToken canceller) {
  return Send(client, std::move(session), "RPC_ID_ADD_FRIENDS", request, std::move(canceller));
}

// A null result means that the answer held no message, which is different from a FriendList
// without entries. The same holds for each method here that yields a shared_ptr: test the pointer
// before reading through it.
Framework::Task<std::shared_ptr<FriendList>> Api::ListFriendsAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const ListFriendsRequest& request, Framework::CancellationToken canceller) {
  return Call<FriendList>(client, std::move(session), "RPC_ID_LIST_FRIENDS", request, std::move(canceller));
}

// The answer is dropped, so the caller isn't told which entries were removed; a fresh list has to
// come from ListFriendsAsync.
Framework::Task<void> Api::DeleteFriendsAsync(Platform::Backend::IClient& client,
                                              std::shared_ptr<Platform::Backend::ISession> session,
                                              const DeleteFriendsRequest& request,
                                              Framework::CancellationToken canceller) {
  return Send(client, std::move(session), "RPC_ID_DELETE_FRIENDS", request, std::move(canceller));
}

// Takes the same UserMetadata type as AddMetadataAsync and writes it the same way. Only the id
// tells the two apart, so the difference in effect lies wholly with the server, and the compiler
// cannot notice if they are mixed up.
Framework::Task<void> Api::SetMetadataAsync(Platform::Backend::IClient& client,
                                            std::shared_ptr<Platform::Backend::ISession> session,
                                            const UserMetadata& request,
                                            Framework::CancellationToken canceller) {
  return Send(client, std::move(session), "RPC_ID_SET_METADATA", request, std::move(canceller));
}

// Shares its answer type with RpcQueryNakamaIdFromLinkIdAsync but not its request type, so the
// kind of id being looked up is fixed by the request passed in.
Framework::Task<std::shared_ptr<NakamaUserID>> Api::RpcQueryNakamaIdAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const QueryNakamaUserID& request, Framework::CancellationToken canceller) {
  return Call<NakamaUserID>(client, std::move(session), "RPC_QUERY_NAKAMA_ID", request, std::move(canceller));
}

// Completing without an exception is the only sign of success; any text the server puts in the
// body is not looked at. This goes for the deletion and the record submission below as well.
Framework::Task<void> Api::RpcRegisterLeaderboardAsync(Platform::Backend::IClient& client,
                                                       std::shared_ptr<Platform::Backend::ISession> session,
                                                       const RegisterLeaderboard& request,
                                                       Framework::CancellationToken canceller) {
  return Send(client, std::move(session), "RPC_REGISTER_LEADERBOARD", request, std::move(canceller));
}

Framework::Task<void> Api::RpcDeleteLeaderboardAsync(Platform::Backend::IClient& client,
                                                     std::shared_ptr<Platform::Backend::ISession> session,
                                                     const DeleteLeaderboard& request,
                                                     Framework::CancellationToken canceller) {
  return Send(client, std::move(session), "RPC_DELETE_LEADERBOARD", request, std::move(canceller));
}

// One call carries one LeaderboardRecord and is sent as soon as the method is called; nothing here
// queues, merges or repeats records.
Framework::Task<void> Api::RpcRegisterLeaderboardRecordAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const LeaderboardRecord& request, Framework::CancellationToken canceller) {
  return Send(client, std::move(session), "RPC_REGISTER_LEADERBOARD_RECORD", request, std::move(canceller));
}

Framework::Task<void> Api::RpcSendNotificationAsync(Platform::Backend::IClient& client,
                                                    std::shared_ptr<Platform::Backend::ISession> session,
                                                    const NotificationPayload& request,
                                                    Framework::CancellationToken canceller) {
  return Send(client, std::move(session), "RPC_SEND_NOTIFICATION", request, std::move(canceller));
}

// Reads the answer as MyUserID, not as the NakamaUserID that the neighbouring lookups give, so the
// results are not interchangeable.
Framework::Task<std::shared_ptr<MyUserID>> Api::QueryCustomIdAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const QueryCustomIDUserID& request, Framework::CancellationToken canceller) {
  return Call<MyUserID>(client, std::move(session), "RPC_ID_QUERY_CUSTOM_ID", request, std::move(canceller));
}

Framework::Task<std::shared_ptr<NakamaUserID>> Api::RpcQueryNakamaIdFromLinkIdAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const QueryNakamaUserIDFromLinkID& request, Framework::CancellationToken canceller) {
  return Call<NakamaUserID>(client, std::move(session), "RPC_QUERY_NAKAMA_ID_FROM_LINK_ID", request,
                            std::move(canceller));
}

// The counterpart of SetMetadataAsync, with an identical signature: a given UserMetadata produces
// the same JSON in both, and only the id differs.
Framework::Task<void> Api::AddMetadataAsync(Platform::Backend::IClient& client,
                                            std::shared_ptr<Platform::Backend::ISession> session,
                                            const UserMetadata& request,
                                            Framework::CancellationToken canceller) {
  return Send(client, std::move(session), "RPC_ID_ADD_METADATA", request, std::move(canceller));
}

// Sends and forgets the body, in contrast to RpcPresenceHeartbeatAsync, which parses what comes
// back.
Framework::Task<void> Api::RpcSendPresenceUpdateAsync(Platform::Backend::IClient& client,
                                                      std::shared_ptr<Platform::Backend::ISession> session,
                                                      const SendPresenceUpdatePayload& request,
                                                      Framework::CancellationToken canceller) {
  return Send(client, std::move(session), "RPC_SEND_PRESENCE_UPDATE", request, std::move(canceller));
}

// One request and one answer cover the whole set of link ids, where
// RpcQueryNakamaIdFromLinkIdAsync makes a call for each request it is given.
Framework::Task<std::shared_ptr<LinkIDsNakamaIdsResponse>> Api::GetNakamaIdsFromLinkIdsAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const LinkIDsRequest& request, Framework::CancellationToken canceller) {
  return Call<LinkIDsNakamaIdsResponse>(client, std::move(session), "RPC_ID_GET_NAKAMA_IDS_FROM_LINK_IDS",
                                        request, std::move(canceller));
}

// Accepts the ILoginPayload interface, so different payload classes can be passed. The caller's
// object need only live until this method returns, as the JSON is complete by then.
Framework::Task<std::shared_ptr<LoginResult>> Api::RpcLoginAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const ILoginPayload& request, Framework::CancellationToken canceller) {
  return Call<LoginResult>(client, std::move(session), "RPC_LOGIN", request, std::move(canceller));
}

// This method and the next two take the same request type and give the same answer type. Their ids
// alone decide between checking a tag, finding a user by it and setting it, so a swapped string
// would still compile.
Framework::Task<std::shared_ptr<GamerTagResult>> Api::RpcValidateGamertagAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const IGamerTagPayload& request, Framework::CancellationToken canceller) {
  return Call<GamerTagResult>(client, std::move(session), "RPC_VALIDATE_GAMERTAG", request,
                              std::move(canceller));
}

Framework::Task<std::shared_ptr<GamerTagResult>> Api::RpcFindUserFromGamertagAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const IGamerTagPayload& request, Framework::CancellationToken canceller) {
  return Call<GamerTagResult>(client, std::move(session), "RPC_FIND_USER_FROM_GAMERTAG", request,
                              std::move(canceller));
}

// Validation and setting travel as one request, so the caller does not need a separate
// RpcValidateGamertagAsync call between which and this one the answer could go out of date.
Framework::Task<std::shared_ptr<GamerTagResult>> Api::RpcValidateAndSetGamertagAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const IGamerTagPayload& request, Framework::CancellationToken canceller) {
  return Call<GamerTagResult>(client, std::move(session), "RPC_VALIDATE_AND_SET_GAMERTAG", request,
                              std::move(canceller));
}

// Answers with LoginResult like RpcLoginAsync, but asks for the concrete LoginPayload rather than
// the interface.
Framework::Task<std::shared_ptr<LoginResult>> Api::RpcLocalTestAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const LoginPayload& request, Framework::CancellationToken canceller) {
  return Call<LoginResult>(client, std::move(session), "RPC_LOCAL_TEST", request, std::move(canceller));
}

Framework::Task<std::shared_ptr<PresenceResult>> Api::RpcGetPresenceAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const PresencePayload& request, Framework::CancellationToken canceller) {
  return Call<PresenceResult>(client, std::move(session), "RPC_GET_PRESENCE", request, std::move(canceller));
}

Framework::Task<void> Api::RpcAddGameAsync(Platform::Backend::IClient& client,
                                           std::shared_ptr<Platform::Backend::ISession> session,
                                           const AddGamePayload& request,
                                           Framework::CancellationToken canceller) {
  return Send(client, std::move(session), "RPC_ADD_GAME", request, std::move(canceller));
}

// The answer is read as a PresenceResult, the type that RpcGetPresenceAsync uses; there is no
// answer type of its own.
Framework::Task<std::shared_ptr<PresenceResult>> Api::RpcTestAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const TestPayload& request, Framework::CancellationToken canceller) {
  return Call<PresenceResult>(client, std::move(session), "RPC_TEST", request, std::move(canceller));
}

// Yields no data. Stored values are read back through RpcGetPushDataAsync, which has separate
// request and answer types.
Framework::Task<void> Api::RpcStorePushDataAsync(Platform::Backend::IClient& client,
                                                 std::shared_ptr<Platform::Backend::ISession> session,
                                                 const PushNotificationPayload& request,
                                                 Framework::CancellationToken canceller) {
  return Send(client, std::move(session), "RPC_STORE_PUSH_DATA", request, std::move(canceller));
}

Framework::Task<std::shared_ptr<PushNotificationTokensResponse>> Api::RpcGetPushDataAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const PushNotificationTokensRequest& request, Framework::CancellationToken canceller) {
  return Call<PushNotificationTokensResponse>(client, std::move(session), "RPC_GET_PUSH_DATA", request,
                                              std::move(canceller));
}

Framework::Task<std::shared_ptr<AccountList>> Api::RpcFindAccountAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const FindAccountPayload& request, Framework::CancellationToken canceller) {
  return Call<AccountList>(client, std::move(session), "RPC_FIND_ACCOUNT", request, std::move(canceller));
}

// The result has three outcomes to handle: a null pointer when no message came back, a message
// carrying the server's verdict, or an exception from the awaited task. Null must not be taken for
// a "no".
Framework::Task<std::shared_ptr<IsExistingEmailAccountResult>> Api::IsExistingEmailAccountAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const IsExistingEmailAccountPayload& request, Framework::CancellationToken canceller) {
  return Call<IsExistingEmailAccountResult>(client, std::move(session), "RPC_ID_IS_EXISTING_EMAIL_ACCOUNT",
                                            request, std::move(canceller));
}

// Sends no payload, so the session and the id are all that the server gets to tell whose data is
// wanted.
Framework::Task<std::shared_ptr<AccountData>> Api::RpcGetQlIdAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    Framework::CancellationToken canceller) {
  return Fetch<AccountData>(client, std::move(session), "RPC_GET_QL_ID", std::move(canceller));
}

// Gives back AccountData, the same type as RpcGetQlIdAsync, so code that handles the one answer
// can handle the other.
Framework::Task<std::shared_ptr<AccountData>> Api::RpcSetQlIdAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const SetQlIdPayload& request, Framework::CancellationToken canceller) {
  return Call<AccountData>(client, std::move(session), "RPC_SET_QL_ID", request, std::move(canceller));
}

// Adding and removing a device share both their payload and their answer type; the id is the only
// thing that separates them.
Framework::Task<std::shared_ptr<UserDevicesResponse>> Api::AddDeviceToAccountAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const UserDevicesPayload& request, Framework::CancellationToken canceller) {
  return Call<UserDevicesResponse>(client, std::move(session), "RPC_ID_ADD_DEVICE_TO_ACCOUNT", request,
                                   std::move(canceller));
}

Framework::Task<std::shared_ptr<UserDevicesResponse>> Api::RemoveDeviceToAccountAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const UserDevicesPayload& request, Framework::CancellationToken canceller) {
  return Call<UserDevicesResponse>(client, std::move(session), "RPC_ID_REMOVE_DEVICE_TO_ACCOUNT", request,
                                   std::move(canceller));
}

// The request and the answer are Hiro types, yet they pass through the same Call as the rest,
// since the request also converts to IWireMessage. Submitting, creating and inviting all give back
// a Hiro::Challenge.
Framework::Task<std::shared_ptr<Hiro::Challenge>> Api::RpcChallengeSubmitScoreAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const Hiro::ChallengeSubmitScoreRequest& request, Framework::CancellationToken canceller) {
  return Call<Hiro::Challenge>(client, std::move(session), "RPC_CHALLENGE_SUBMIT_SCORE", request,
                               std::move(canceller));
}

Framework::Task<std::shared_ptr<Hiro::Challenge>> Api::RpcChallengeCreateAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const Hiro::ChallengeCreateRequest& request, Framework::CancellationToken canceller) {
  return Call<Hiro::Challenge>(client, std::move(session), "RPC_CHALLENGE_CREATE", request, std::move(canceller));
}

Framework::Task<std::shared_ptr<Hiro::Challenge>> Api::RpcChallengeInviteAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const Hiro::ChallengeInviteRequest& request, Framework::CancellationToken canceller) {
  return Call<Hiro::Challenge>(client, std::move(session), "RPC_CHALLENGE_INVITE", request, std::move(canceller));
}

// Unlike the three challenge calls above, this one yields no Challenge, so a copy the caller
// already holds is not brought up to date by it.
Framework::Task<void> Api::RpcChallengeSetEndTimeAsync(Platform::Backend::IClient& client,
                                                       std::shared_ptr<Platform::Backend::ISession> session,
                                                       const ChallengeSetEndTimeRequest& request,
                                                       Framework::CancellationToken canceller) {
  return Send(client, std::move(session), "RPC_CHALLENGE_SET_END_TIME", request, std::move(canceller));
}

// The three profile calls have a request and an answer type each, so passing a private-profile
// request here fails to compile instead of reaching the wrong procedure.
Framework::Task<std::shared_ptr<GetPublicProfilesResponse>> Api::RpcProfilesGetPublicAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const GetPublicProfilesRequest& request, Framework::CancellationToken canceller) {
  return Call<GetPublicProfilesResponse>(client, std::move(session), "RPC_PROFILES_GET_PUBLIC", request,
                                         std::move(canceller));
}

Framework::Task<std::shared_ptr<GetPrivateProfileResponse>> Api::RpcProfilesGetPrivateAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const GetPrivateProfileRequest& request, Framework::CancellationToken canceller) {
  return Call<GetPrivateProfileResponse>(client, std::move(session), "RPC_PROFILES_GET_PRIVATE", request,
                                         std::move(canceller));
}

Framework::Task<std::shared_ptr<UpdatePrivateProfileResponse>> Api::RpcProfilesUpdatePrivateAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const UpdatePrivateProfileRequest& request, Framework::CancellationToken canceller) {
  return Call<UpdatePrivateProfileResponse>(client, std::move(session), "RPC_PROFILES_UPDATE_PRIVATE",
                                            request, std::move(canceller));
}

Framework::Task<std::shared_ptr<GetPresenceSnapshotResponse>> Api::RpcPresenceGetSnapshotAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const GetPresenceSnapshotRequest& request, Framework::CancellationToken canceller) {
  return Call<GetPresenceSnapshotResponse>(client, std::move(session), "RPC_PRESENCE_GET_SNAPSHOT", request,
                                           std::move(canceller));
}

// Sends a single heartbeat. There is no timer or repeat in this code, so keeping up a rhythm is
// the caller's task.
Framework::Task<std::shared_ptr<PresenceHeartbeatResponse>> Api::RpcPresenceHeartbeatAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const PresenceHeartbeatRequest& request, Framework::CancellationToken canceller) {
  return Call<PresenceHeartbeatResponse>(client, std::move(session), "RPC_PRESENCE_HEARTBEAT", request,
                                         std::move(canceller));
}

// Makes a request and parses its answer, no more: no record of the subscription is kept here, so
// the caller has to remember what to pass to RpcPresenceUnsubscribeAsync later.
Framework::Task<std::shared_ptr<PresenceSubscribeResponse>> Api::RpcPresenceSubscribeAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const PresenceSubscribeRequest& request, Framework::CancellationToken canceller) {
  return Call<PresenceSubscribeResponse>(client, std::move(session), "RPC_PRESENCE_SUBSCRIBE", request,
                                         std::move(canceller));
}

Framework::Task<std::shared_ptr<PresenceUnsubscribeResponse>> Api::RpcPresenceUnsubscribeAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const PresenceUnsubscribeRequest& request, Framework::CancellationToken canceller) {
  return Call<PresenceUnsubscribeResponse>(client, std::move(session), "RPC_PRESENCE_UNSUBSCRIBE", request,
                                           std::move(canceller));
}

// Nothing is cached, so each call is a new round trip to the client; a caller that needs the
// configuration often should hold on to the answer.
Framework::Task<std::shared_ptr<CardSystemConfigResponse>> Api::RpcGetCardSystemConfigAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    Framework::CancellationToken canceller) {
  return Fetch<CardSystemConfigResponse>(client, std::move(session), "RPC_GET_CARD_SYSTEM_CONFIG",
                                         std::move(canceller));
}

Framework::Task<std::shared_ptr<RewardPackageResponse>> Api::RpcOpenCardPackAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const CardsOpenPackPayload& request, Framework::CancellationToken canceller) {
  return Call<RewardPackageResponse>(client, std::move(session), "RPC_OPEN_CARD_PACK", request,
                                     std::move(canceller));
}

// Crushing and forging have the same signature, down to the CardsCardPayload they take, but are
// different procedures. Check the id with care when copying either one, because the types will not
// reveal a mistake.
Framework::Task<std::shared_ptr<RewardPackageResponse>> Api::RpcCrushCardAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const CardsCardPayload& request, Framework::CancellationToken canceller) {
  return Call<RewardPackageResponse>(client, std::move(session), "RPC_CRUSH_CARD", request,
                                     std::move(canceller));
}

Framework::Task<std::shared_ptr<RewardPackageResponse>> Api::RpcForgeCardAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const CardsCardPayload& request, Framework::CancellationToken canceller) {
  return Call<RewardPackageResponse>(client, std::move(session), "RPC_FORGE_CARD", request,
                                     std::move(canceller));
}

Framework::Task<std::shared_ptr<RewardPackageResponse>> Api::RpcUpgradeCardAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const CardsUpgradeCardPayload& request, Framework::CancellationToken canceller) {
  return Call<RewardPackageResponse>(client, std::move(session), "RPC_UPGRADE_CARD", request,
                                     std::move(canceller));
}

// Has its own payload type, so it is not a drop-in replacement for RpcUpgradeCardAsync even though
// both give a RewardPackageResponse.
Framework::Task<std::shared_ptr<RewardPackageResponse>> Api::RpcDebugUpgradeCardAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const CardsDebugUpgradeCardPayload& request, Framework::CancellationToken canceller) {
  return Call<RewardPackageResponse>(client, std::move(session), "RPC_DEBUG_UPGRADE_CARD", request,
                                     std::move(canceller));
}

Framework::Task<std::shared_ptr<AddEnrichmentResponse>> Api::RpcAddEnrichmentAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const AddEnrichmentPayload& request, Framework::CancellationToken canceller) {
  return Call<AddEnrichmentResponse>(client, std::move(session), "RPC_ADD_ENRICHMENT", request,
                                     std::move(canceller));
}

Framework::Task<std::shared_ptr<GenerateRandomGamerTagResponse>> Api::RpcProfilesGenerateRandomGamertagAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const GenerateRandomGamerTagRequest& request, Framework::CancellationToken canceller) {
  return Call<GenerateRandomGamerTagResponse>(
      client, std::move(session), "RPC_PROFILES_GENERATE_RANDOM_GAMERTAG", request, std::move(canceller));
}

Framework::Task<std::shared_ptr<ShortenUrlResponse>> Api::RpcShortenUrlAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const ShortenUrlRequest& request, Framework::CancellationToken canceller) {
  return Call<ShortenUrlResponse>(client, std::move(session), "RPC_SHORTEN_URL", request,
                                  std::move(canceller));
}

// The answer type carries a V2 suffix although neither the method nor the id does; in the season
// pass calls below, the ids contain V2 themselves.
Framework::Task<std::shared_ptr<GetTierInfoResponseV2>> Api::RpcGetTierInfoAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const GetTierInfoParams& request, Framework::CancellationToken canceller) {
  return Call<GetTierInfoResponseV2>(client, std::move(session), "RPC_GET_TIER_INFO", request,
                                     std::move(canceller));
}

Framework::Task<std::shared_ptr<ClaimEnrichmentResponse>> Api::RpcClaimEnrichmentRewardAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const ClaimEnrichmentRewardPayload& request, Framework::CancellationToken canceller) {
  return Call<ClaimEnrichmentResponse>(client, std::move(session), "RPC_CLAIM_ENRICHMENT_REWARD", request,
                                       std::move(canceller));
}

// Uses Fetch because there is no request to write. A null result says only that the answer had no
// message in it; it does not say whether the reward was granted.
Framework::Task<std::shared_ptr<ClaimDailyRewardResponse>> Api::RpcClaimDailyRewardAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    Framework::CancellationToken canceller) {
  return Fetch<ClaimDailyRewardResponse>(client, std::move(session), "RPC_CLAIM_DAILY_REWARD",
                                         std::move(canceller));
}

Framework::Task<std::shared_ptr<GetSeasonPassResponseV2>> Api::RpcV2GetSeasonPassAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const GetSeasonPassRequestV2& request, Framework::CancellationToken canceller) {
  return Call<GetSeasonPassResponseV2>(client, std::move(session), "RPC_V2_GET_SEASON_PASS", request,
                                       std::move(canceller));
}

// The answer type differs from those of the season pass and progress queries, so a caller that
// shows either of them has to request it again to see the state after a claim.
Framework::Task<std::shared_ptr<ClaimSeasonPassRewardsResponse>> Api::RpcV2ClaimRewardsAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const ClaimSeasonPassRewardsRequest& request, Framework::CancellationToken canceller) {
  return Call<ClaimSeasonPassRewardsResponse>(client, std::move(session), "RPC_V2_CLAIM_REWARDS", request,
                                              std::move(canceller));
}

Framework::Task<std::shared_ptr<GetSeasonPassProgressResponse>> Api::RpcV2GetProgressAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const GetSeasonPassProgressRequest& request, Framework::CancellationToken canceller) {
  return Call<GetSeasonPassProgressResponse>(client, std::move(session), "RPC_V2_GET_PROGRESS", request,
                                             std::move(canceller));
}

// The one season pass call that drops its answer: after it completes, the new state has to be
// asked for, for instance with RpcV2GetProgressAsync.
Framework::Task<void> Api::RpcV2DebugResetSeasonPassAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const DebugResetSeasonPassRequest& request, Framework::CancellationToken canceller) {
  return Send(client, std::move(session), "RPC_V2_DEBUG_RESET_SEASON_PASS", request, std::move(canceller));
}

Framework::Task<std::shared_ptr<DebugEarnSeasonPassXPResponse>> Api::RpcV2DebugEarnXpAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const DebugEarnSeasonPassXPRequest& request, Framework::CancellationToken canceller) {
  return Call<DebugEarnSeasonPassXPResponse>(client, std::move(session), "RPC_V2_DEBUG_EARN_XP", request,
                                             std::move(canceller));
}

// Kept apart from RpcV2DebugEarnXpAsync by both request and answer type, so the two cannot be
// exchanged by accident.
Framework::Task<std::shared_ptr<EarnXPFromGameEventResponse>> Api::RpcV2EarnXpFromGameEventAsync(
    Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
    const EarnXPFromGameEventRequest& request, Framework::CancellationToken canceller) {
  return Call<EarnXPFromGameEventResponse>(client, std::move(session), "RPC_V2_EARN_XP_FROM_GAME_EVENT",
                                           request, std::move(canceller));
}

}  // namespace Quillarc
