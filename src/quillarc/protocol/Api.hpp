/*
 * Pairs each back-end procedure with its request and answer types, so callers never handle id
 * texts or JSON. The public calls come in three shapes: request and answer, answer without a
 * request, and request without an answer. The private helpers Call, Fetch and Send have those same
 * shapes and take the procedure's id text as an extra argument. No state is shared between calls,
 * so nothing here puts them in order: a caller whose second call depends on the first awaits the
 * first. A returned message is a shared pointer that can be null, so it is tested before use.
 */
#pragma once
// The typed client of the back-end's own remote procedures: one call per procedure id. A call
// writes its request as JSON at once (later changes to the request do not reach the server),
// calls the procedure by its id with the session, and parses the answer into the response
// message. Api holds nothing, decides nothing, retries nothing itself (the client's global
// retry settings apply), logs nothing and catches nothing:
//   - a server error, a transport failure or a time-out fails the task with the client's
//     exception; a cancelled token cancels it; an answer that does not read as the response
//     fails it with Wire::JsonException;
//   - an answer of null (or nothing) completes with a null message;
//   - the forms that answer nothing complete when the client's call does.
// The answer is parsed on the caller's synchronisation context: the main thread when the
// call was made there.
//
// The client is used only while the call is made; the session is kept until it completes.

#include <memory>

#include "platform/backend/IClient.hpp"
#include "platform/backend/ISession.hpp"
#include "platform/tasks/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"
#include "quillarc/protocol/messages/AccountMessages.hpp"
#include "quillarc/protocol/messages/CardMessages.hpp"
#include "quillarc/protocol/messages/ChallengeMessages.hpp"
#include "quillarc/protocol/messages/FriendMessages.hpp"
#include "quillarc/protocol/messages/GamerTagMessages.hpp"
#include "quillarc/protocol/messages/HiroChallengeMessages.hpp"
#include "quillarc/protocol/messages/LeaderboardMessages.hpp"
#include "quillarc/protocol/messages/LegacyPresenceMessages.hpp"
#include "quillarc/protocol/messages/LoginMessages.hpp"
#include "quillarc/protocol/messages/NotificationMessages.hpp"
#include "quillarc/protocol/messages/PresenceMessages.hpp"
#include "quillarc/protocol/messages/ProfileMessages.hpp"
#include "quillarc/protocol/messages/PushMessages.hpp"
#include "quillarc/protocol/messages/RewardPackageResponse.hpp"
#include "quillarc/protocol/messages/SeasonPassMessages.hpp"
#include "quillarc/protocol/messages/ShortUrlMessages.hpp"
#include "quillarc/protocol/messages/TierMessages.hpp"

namespace Quillarc {

// A new procedure needs a public function here and the id text that RpcIdExtensions::ToProtoString
// gives for its number. The function's name shows which form of id applies: a name that starts
// with Rpc goes with a text such as RPC_LOGIN, a name without it with a text such as
// RPC_ID_ADD_FRIENDS.
class Api {
 public:
  // The members are all static, so an object would carry nothing; deleting the constructor makes
  // an attempt to create one a compile error.
  Api() = delete;

  // The parameters follow one pattern in all the calls. The session comes by value, so the task
  // can hold its own share of it. The request comes by const reference and is written out at once,
  // so a temporary will do. With Task<void>, completion is the only sign of success, and a refusal
  // shows only as a failed task.
  static Framework::Task<void> AddFriendsAsync(Platform::Backend::IClient& client,
                                               std::shared_ptr<Platform::Backend::ISession> session,
                                               const AddFriendsRequest& request,
                                               Framework::CancellationToken canceller = {});
  // A completed task does not prove that a list came back: a null answer gives a null FriendList
  // pointer, which is not the same as a list without friends.
  static Framework::Task<std::shared_ptr<FriendList>> ListFriendsAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const ListFriendsRequest& request, Framework::CancellationToken canceller = {});
  // No list comes back, so one fetched earlier with ListFriendsAsync is out of date once this
  // completes.
  static Framework::Task<void> DeleteFriendsAsync(Platform::Backend::IClient& client,
                                                  std::shared_ptr<Platform::Backend::ISession> session,
                                                  const DeleteFriendsRequest& request,
                                                  Framework::CancellationToken canceller = {});
  // Takes the same UserMetadata message as AddMetadataAsync. Nothing in the message says which of
  // the two is meant; the procedure id alone does, so calling the wrong one compiles and sends a
  // well-formed request.
  static Framework::Task<void> SetMetadataAsync(Platform::Backend::IClient& client,
                                                std::shared_ptr<Platform::Backend::ISession> session,
                                                const UserMetadata& request,
                                                Framework::CancellationToken canceller = {});
  // Goes from a custom id to a Nakama id: the request carries user_id and custom_id, the answer
  // the single field nakama_id. QueryCustomIdAsync goes the other way, and
  // RpcQueryNakamaIdFromLinkIdAsync starts from a link id and its type.
  static Framework::Task<std::shared_ptr<NakamaUserID>> RpcQueryNakamaIdAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const QueryNakamaUserID& request, Framework::CancellationToken canceller = {});
  // Easily confused with RpcRegisterLeaderboardRecordAsync, which sends a record and not a board.
  // The two are independent tasks, so a caller that needs the board in place before the first
  // record awaits this one first.
  static Framework::Task<void> RpcRegisterLeaderboardAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const RegisterLeaderboard& request, Framework::CancellationToken canceller = {});
  static Framework::Task<void> RpcDeleteLeaderboardAsync(Platform::Backend::IClient& client,
                                                         std::shared_ptr<Platform::Backend::ISession> session,
                                                         const DeleteLeaderboard& request,
                                                         Framework::CancellationToken canceller = {});
  // Completes without a value, so the standing after the new record cannot be read from this task.
  static Framework::Task<void> RpcRegisterLeaderboardRecordAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const LeaderboardRecord& request, Framework::CancellationToken canceller = {});
  // Completion means that the procedure was answered, not that the notification reached anyone.
  static Framework::Task<void> RpcSendNotificationAsync(Platform::Backend::IClient& client,
                                                        std::shared_ptr<Platform::Backend::ISession> session,
                                                        const NotificationPayload& request,
                                                        Framework::CancellationToken canceller = {});
  // The request has separate user_id and query_user_id fields, and swapping them still gives a
  // well-formed request. The answer holds custom_id alone.
  static Framework::Task<std::shared_ptr<MyUserID>> QueryCustomIdAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const QueryCustomIDUserID& request, Framework::CancellationToken canceller = {});
  // Looks up a single link id: query_id holds the id and type says what kind it is, so both have
  // to be filled. GetNakamaIdsFromLinkIdsAsync takes several ids in one request.
  static Framework::Task<std::shared_ptr<NakamaUserID>> RpcQueryNakamaIdFromLinkIdAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const QueryNakamaUserIDFromLinkID& request, Framework::CancellationToken canceller = {});
  static Framework::Task<void> AddMetadataAsync(Platform::Backend::IClient& client,
                                                std::shared_ptr<Platform::Backend::ISession> session,
                                                const UserMetadata& request,
                                                Framework::CancellationToken canceller = {});
  static Framework::Task<void> RpcSendPresenceUpdateAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const SendPresenceUpdatePayload& request, Framework::CancellationToken canceller = {});
  // Request and answer each have a cursor. One call makes one request and Api keeps no position,
  // so a caller that wants to go on copies the answer's cursor into its next request, and has to
  // await each answer before it can do so. An entry of the answer names both the link id and the
  // Nakama id, so match results by the link id in the entry, not by position.
  static Framework::Task<std::shared_ptr<LinkIDsNakamaIdsResponse>> GetNakamaIdsFromLinkIdsAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const LinkIDsRequest& request, Framework::CancellationToken canceller = {});
  // The session is an input here and the answer is a LoginResult, not a session, so the caller
  // already holds a session when it makes this call.
  static Framework::Task<std::shared_ptr<LoginResult>> RpcLoginAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const ILoginPayload& request, Framework::CancellationToken canceller = {});
  // Shares its payload and result types with the next two calls. Validating and setting are
  // separate requests, so a gamertag found good here may no longer be so when a later call sets
  // it; RpcValidateAndSetGamertagAsync covers both steps in one request.
  static Framework::Task<std::shared_ptr<GamerTagResult>> RpcValidateGamertagAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const IGamerTagPayload& request, Framework::CancellationToken canceller = {});
  // Differs from the validating calls in its id alone, so how a GamerTagResult is to be read
  // depends on the call it came from.
  static Framework::Task<std::shared_ptr<GamerTagResult>> RpcFindUserFromGamertagAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const IGamerTagPayload& request, Framework::CancellationToken canceller = {});
  static Framework::Task<std::shared_ptr<GamerTagResult>> RpcValidateAndSetGamertagAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const IGamerTagPayload& request, Framework::CancellationToken canceller = {});
  // Gives the same LoginResult type as RpcLoginAsync under its own id, RPC_LOCAL_TEST, so the
  // result alone does not show which procedure produced it.
  static Framework::Task<std::shared_ptr<LoginResult>> RpcLocalTestAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const LoginPayload& request, Framework::CancellationToken canceller = {});
  // Gives a single reading: the task completes once, and seeing a later change takes another call.
  static Framework::Task<std::shared_ptr<PresenceResult>> RpcGetPresenceAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const PresencePayload& request, Framework::CancellationToken canceller = {});
  static Framework::Task<void> RpcAddGameAsync(Platform::Backend::IClient& client,
                                               std::shared_ptr<Platform::Backend::ISession> session,
                                               const AddGamePayload& request,
                                               Framework::CancellationToken canceller = {});
  static Framework::Task<std::shared_ptr<PresenceResult>> RpcTestAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const TestPayload& request, Framework::CancellationToken canceller = {});
  static Framework::Task<void> RpcStorePushDataAsync(Platform::Backend::IClient& client,
                                                     std::shared_ptr<Platform::Backend::ISession> session,
                                                     const PushNotificationPayload& request,
                                                     Framework::CancellationToken canceller = {});
  // The reading side of RpcStorePushDataAsync. To read back what was just stored, await the store
  // first, since two pending calls may be handled in either order.
  static Framework::Task<std::shared_ptr<PushNotificationTokensResponse>> RpcGetPushDataAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const PushNotificationTokensRequest& request, Framework::CancellationToken canceller = {});
  // A list without accounts and a null answer are two different results, and the caller has to
  // handle both.
  static Framework::Task<std::shared_ptr<AccountList>> RpcFindAccountAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const FindAccountPayload& request, Framework::CancellationToken canceller = {});
  // The yes or no is the isExisting field of the message. A null message is neither, and reading
  // it as no would confuse a missing account with a missing answer.
  static Framework::Task<std::shared_ptr<IsExistingEmailAccountResult>> IsExistingEmailAccountAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const IsExistingEmailAccountPayload& request, Framework::CancellationToken canceller = {});
  // Has no request, so the session is all that tells the server whose data is wanted. The answer
  // type is that of RpcSetQlIdAsync, so one handler can serve both reading and setting.
  static Framework::Task<std::shared_ptr<AccountData>> RpcGetQlIdAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      Framework::CancellationToken canceller = {});
  static Framework::Task<std::shared_ptr<AccountData>> RpcSetQlIdAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const SetQlIdPayload& request, Framework::CancellationToken canceller = {});
  // The answer carries one flag, canAddDeviceToAccount. A task can complete with the flag false,
  // so completion alone does not settle the question; read the flag.
  static Framework::Task<std::shared_ptr<UserDevicesResponse>> AddDeviceToAccountAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const UserDevicesPayload& request, Framework::CancellationToken canceller = {});
  // Uses the payload and answer types of AddDeviceToAccountAsync, so the flag is called
  // canAddDeviceToAccount after a removal too. The word To is part of the procedure's id,
  // RPC_ID_REMOVE_DEVICE_TO_ACCOUNT, and has to stay in it.
  static Framework::Task<std::shared_ptr<UserDevicesResponse>> RemoveDeviceToAccountAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const UserDevicesPayload& request, Framework::CancellationToken canceller = {});
  // Answers with a Hiro::Challenge, as creating and inviting do, so the caller can replace its own
  // copy with the answer. If several of these calls on one challenge are pending together, their
  // answers may arrive in any order and an older state may overwrite a newer one; await one before
  // making the next.
  static Framework::Task<std::shared_ptr<Hiro::Challenge>> RpcChallengeSubmitScoreAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const Hiro::ChallengeSubmitScoreRequest& request, Framework::CancellationToken canceller = {});
  static Framework::Task<std::shared_ptr<Hiro::Challenge>> RpcChallengeCreateAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const Hiro::ChallengeCreateRequest& request, Framework::CancellationToken canceller = {});
  static Framework::Task<std::shared_ptr<Hiro::Challenge>> RpcChallengeInviteAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const Hiro::ChallengeInviteRequest& request, Framework::CancellationToken canceller = {});
  // Gives no challenge back, unlike the three Hiro calls above, so a Hiro::Challenge the caller
  // already holds does not pick up the new end time.
  static Framework::Task<void> RpcChallengeSetEndTimeAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const ChallengeSetEndTimeRequest& request, Framework::CancellationToken canceller = {});
  static Framework::Task<std::shared_ptr<GetPublicProfilesResponse>> RpcProfilesGetPublicAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const GetPublicProfilesRequest& request, Framework::CancellationToken canceller = {});
  static Framework::Task<std::shared_ptr<GetPrivateProfileResponse>> RpcProfilesGetPrivateAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const GetPrivateProfileRequest& request, Framework::CancellationToken canceller = {});
  // Reading the private profile and updating it are separate requests and nothing here locks the
  // profile between them, so an update built on an earlier read may rest on values that have
  // changed since.
  static Framework::Task<std::shared_ptr<UpdatePrivateProfileResponse>> RpcProfilesUpdatePrivateAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const UpdatePrivateProfileRequest& request, Framework::CancellationToken canceller = {});
  static Framework::Task<std::shared_ptr<GetPresenceSnapshotResponse>> RpcPresenceGetSnapshotAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const GetPresenceSnapshotRequest& request, Framework::CancellationToken canceller = {});
  // Sends one heartbeat for each call. Api has no timer, so repeating it, and stopping, is the
  // caller's work.
  static Framework::Task<std::shared_ptr<PresenceHeartbeatResponse>> RpcPresenceHeartbeatAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const PresenceHeartbeatRequest& request, Framework::CancellationToken canceller = {});
  // A task completes once, so this one brings the server's answer to the subscription and not the
  // presence changes that follow. Dropping the task or cancelling its token afterwards does not
  // end the subscription; RpcPresenceUnsubscribeAsync is the call for that.
  static Framework::Task<std::shared_ptr<PresenceSubscribeResponse>> RpcPresenceSubscribeAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const PresenceSubscribeRequest& request, Framework::CancellationToken canceller = {});
  static Framework::Task<std::shared_ptr<PresenceUnsubscribeResponse>> RpcPresenceUnsubscribeAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const PresenceUnsubscribeRequest& request, Framework::CancellationToken canceller = {});
  // Nothing is cached here, so each call asks the server again; a caller that needs the
  // configuration often keeps the message.
  static Framework::Task<std::shared_ptr<CardSystemConfigResponse>> RpcGetCardSystemConfigAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      Framework::CancellationToken canceller = {});
  // Opening, crushing, forging and both upgrade calls give a RewardPackageResponse, so one piece
  // of code can apply their results. After a time-out or a cancellation the caller cannot tell
  // whether the server already did the work, so sending the request again may do it twice.
  static Framework::Task<std::shared_ptr<RewardPackageResponse>> RpcOpenCardPackAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const CardsOpenPackPayload& request, Framework::CancellationToken canceller = {});
  // Takes the same CardsCardPayload as RpcForgeCardAsync. The payload does not say which is meant,
  // so a mix-up of the two compiles and shows only in what the server does.
  static Framework::Task<std::shared_ptr<RewardPackageResponse>> RpcCrushCardAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const CardsCardPayload& request, Framework::CancellationToken canceller = {});
  static Framework::Task<std::shared_ptr<RewardPackageResponse>> RpcForgeCardAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const CardsCardPayload& request, Framework::CancellationToken canceller = {});
  static Framework::Task<std::shared_ptr<RewardPackageResponse>> RpcUpgradeCardAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const CardsUpgradeCardPayload& request, Framework::CancellationToken canceller = {});
  static Framework::Task<std::shared_ptr<RewardPackageResponse>> RpcDebugUpgradeCardAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const CardsDebugUpgradeCardPayload& request, Framework::CancellationToken canceller = {});
  static Framework::Task<std::shared_ptr<AddEnrichmentResponse>> RpcAddEnrichmentAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const AddEnrichmentPayload& request, Framework::CancellationToken canceller = {});
  static Framework::Task<std::shared_ptr<GenerateRandomGamerTagResponse>>
  RpcProfilesGenerateRandomGamertagAsync(Platform::Backend::IClient& client,
                                         std::shared_ptr<Platform::Backend::ISession> session,
                                         const GenerateRandomGamerTagRequest& request,
                                         Framework::CancellationToken canceller = {});
  static Framework::Task<std::shared_ptr<ShortenUrlResponse>> RpcShortenUrlAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const ShortenUrlRequest& request, Framework::CancellationToken canceller = {});
  // The V2 is in the answer type alone: the id is RPC_GET_TIER_INFO, without the V2 that the
  // season pass ids carry.
  static Framework::Task<std::shared_ptr<GetTierInfoResponseV2>> RpcGetTierInfoAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const GetTierInfoParams& request, Framework::CancellationToken canceller = {});
  static Framework::Task<std::shared_ptr<ClaimEnrichmentResponse>> RpcClaimEnrichmentRewardAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const ClaimEnrichmentRewardPayload& request, Framework::CancellationToken canceller = {});
  // Sends no request message, just the session. Api keeps no record of earlier claims, so two
  // calls send two claims, and whether the second is granted is for the server to decide.
  static Framework::Task<std::shared_ptr<ClaimDailyRewardResponse>> RpcClaimDailyRewardAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      Framework::CancellationToken canceller = {});
  // This call and RpcV2GetProgressAsync are separate requests, so a pass and a progress held side
  // by side may come from different moments.
  static Framework::Task<std::shared_ptr<GetSeasonPassResponseV2>> RpcV2GetSeasonPassAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const GetSeasonPassRequestV2& request, Framework::CancellationToken canceller = {});
  static Framework::Task<std::shared_ptr<ClaimSeasonPassRewardsResponse>> RpcV2ClaimRewardsAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const ClaimSeasonPassRewardsRequest& request, Framework::CancellationToken canceller = {});
  static Framework::Task<std::shared_ptr<GetSeasonPassProgressResponse>> RpcV2GetProgressAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const GetSeasonPassProgressRequest& request, Framework::CancellationToken canceller = {});
  // Gives nothing back, so the pass and its progress have to be fetched again, after this task is
  // awaited, or the caller goes on showing the old state.
  static Framework::Task<void> RpcV2DebugResetSeasonPassAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const DebugResetSeasonPassRequest& request, Framework::CancellationToken canceller = {});
  static Framework::Task<std::shared_ptr<DebugEarnSeasonPassXPResponse>> RpcV2DebugEarnXpAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const DebugEarnSeasonPassXPRequest& request, Framework::CancellationToken canceller = {});
  // Each call reports the event once more: nothing here spots duplicates, so a caller that repeats
  // a report after a time-out may have the same event counted twice.
  static Framework::Task<std::shared_ptr<EarnXPFromGameEventResponse>> RpcV2EarnXpFromGameEventAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const EarnXPFromGameEventRequest& request, Framework::CancellationToken canceller = {});

 private:
  // The shape for calls with both a request and an answer. Response appears only in the return
  // type and cannot be deduced, so each use names it, as in Call<FriendList>(client, session,
  // "RPC_ID_LIST_FRIENDS", request, canceller). The request comes as an IWireMessage, so one
  // template serves the different message types. The id is a bare pointer that is not owned; a
  // string literal suits it, since it outlives any task.
  template <typename Response>
  static Framework::Task<std::shared_ptr<Response>> Call(Platform::Backend::IClient& client,
                                                         std::shared_ptr<Platform::Backend::ISession> session,
                                                         const char* id, const IWireMessage& request,
                                                         Framework::CancellationToken canceller);
  // The shape of RpcGetQlIdAsync, RpcGetCardSystemConfigAsync and RpcClaimDailyRewardAsync, the
  // three public calls without a request. The canceller has no default in the helpers, so a public
  // call that forgets to pass its token on does not compile.
  template <typename Response>
  static Framework::Task<std::shared_ptr<Response>> Fetch(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      const char* id, Framework::CancellationToken canceller);
  // Needs no template, since there is no answer type to name. Whatever the server answers is not
  // handed back, so a procedure whose answer matters belongs with Call.
  static Framework::Task<void> Send(Platform::Backend::IClient& client,
                                    std::shared_ptr<Platform::Backend::ISession> session, const char* id,
                                    const IWireMessage& request, Framework::CancellationToken canceller);
};

}  // namespace Quillarc
