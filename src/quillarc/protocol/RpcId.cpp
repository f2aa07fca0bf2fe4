/*
 * Turns a procedure's number into the id text the back-end knows it by, through one switch without
 * any state. Calls made through Api carry their own copy of the text, so a change here does not
 * alter what is sent, and the two have to be kept in step by hand.
 */
#include "quillarc/protocol/RpcId.hpp"

namespace Quillarc {

// Works for any value of the underlying integer, including numbers cast from outside that have no
// member. Each case returns at once, so no case can fall into the next.
std::string RpcIdExtensions::ToProtoString(RpcId value) {
  switch (value) {
    case RpcId::Unspecified: return "RPC_ID_UNSPECIFIED";
    // The texts come in two forms. Members whose names lack the Rpc prefix get RPC_ID_, as here.
    case RpcId::AddFriends: return "RPC_ID_ADD_FRIENDS";
    case RpcId::ListFriends: return "RPC_ID_LIST_FRIENDS";
    case RpcId::DeleteFriends: return "RPC_ID_DELETE_FRIENDS";
    case RpcId::SetMetadata: return "RPC_ID_SET_METADATA";
    // Members whose names start with Rpc get RPC_ and no ID_, so RpcQueryNakamaId gives
    // RPC_QUERY_NAKAMA_ID and not RPC_ID_QUERY_NAKAMA_ID. Follow the member's name when adding a
    // case.
    case RpcId::RpcQueryNakamaId: return "RPC_QUERY_NAKAMA_ID";
    case RpcId::RpcRegisterLeaderboard: return "RPC_REGISTER_LEADERBOARD";
    case RpcId::RpcDeleteLeaderboard: return "RPC_DELETE_LEADERBOARD";
    case RpcId::RpcRegisterLeaderboardRecord: return "RPC_REGISTER_LEADERBOARD_RECORD";
    case RpcId::RpcSendNotification: return "RPC_SEND_NOTIFICATION";
    case RpcId::QueryCustomId: return "RPC_ID_QUERY_CUSTOM_ID";
    case RpcId::RpcQueryNakamaIdFromLinkId: return "RPC_QUERY_NAKAMA_ID_FROM_LINK_ID";
    case RpcId::AddMetadata: return "RPC_ID_ADD_METADATA";
    case RpcId::RpcSendPresenceUpdate: return "RPC_SEND_PRESENCE_UPDATE";
    case RpcId::GetNakamaIdsFromLinkIds: return "RPC_ID_GET_NAKAMA_IDS_FROM_LINK_IDS";
    case RpcId::RpcLogin: return "RPC_LOGIN";
    case RpcId::RpcValidateGamertag: return "RPC_VALIDATE_GAMERTAG";
    case RpcId::RpcFindUserFromGamertag: return "RPC_FIND_USER_FROM_GAMERTAG";
    case RpcId::RpcValidateAndSetGamertag: return "RPC_VALIDATE_AND_SET_GAMERTAG";
    case RpcId::RpcLocalTest: return "RPC_LOCAL_TEST";
    case RpcId::RpcGetPresence: return "RPC_GET_PRESENCE";
    case RpcId::RpcAddGame: return "RPC_ADD_GAME";
    case RpcId::RpcTest: return "RPC_TEST";
    case RpcId::RpcStorePushData: return "RPC_STORE_PUSH_DATA";
    case RpcId::RpcGetPushData: return "RPC_GET_PUSH_DATA";
    case RpcId::RpcFindAccount: return "RPC_FIND_ACCOUNT";
    case RpcId::IsExistingEmailAccount: return "RPC_ID_IS_EXISTING_EMAIL_ACCOUNT";
    case RpcId::RpcGetQlId: return "RPC_GET_QL_ID";
    case RpcId::RpcSetQlId: return "RPC_SET_QL_ID";
    case RpcId::AddDeviceToAccount: return "RPC_ID_ADD_DEVICE_TO_ACCOUNT";
    // The id contains TO, just as the member does; another wording would name another procedure.
    case RpcId::RemoveDeviceToAccount: return "RPC_ID_REMOVE_DEVICE_TO_ACCOUNT";
    case RpcId::RpcChallengeSubmitScore: return "RPC_CHALLENGE_SUBMIT_SCORE";
    case RpcId::RpcChallengeCreate: return "RPC_CHALLENGE_CREATE";
    case RpcId::RpcChallengeInvite: return "RPC_CHALLENGE_INVITE";
    case RpcId::RpcChallengeSetEndTime: return "RPC_CHALLENGE_SET_END_TIME";
    case RpcId::RpcProfilesGetPublic: return "RPC_PROFILES_GET_PUBLIC";
    case RpcId::RpcProfilesGetPrivate: return "RPC_PROFILES_GET_PRIVATE";
    case RpcId::RpcProfilesUpdatePrivate: return "RPC_PROFILES_UPDATE_PRIVATE";
    case RpcId::RpcPresenceGetSnapshot: return "RPC_PRESENCE_GET_SNAPSHOT";
    case RpcId::RpcPresenceHeartbeat: return "RPC_PRESENCE_HEARTBEAT";
    case RpcId::RpcPresenceSubscribe: return "RPC_PRESENCE_SUBSCRIBE";
    case RpcId::RpcPresenceUnsubscribe: return "RPC_PRESENCE_UNSUBSCRIBE";
    case RpcId::RpcGetCardSystemConfig: return "RPC_GET_CARD_SYSTEM_CONFIG";
    case RpcId::RpcOpenCardPack: return "RPC_OPEN_CARD_PACK";
    case RpcId::RpcCrushCard: return "RPC_CRUSH_CARD";
    case RpcId::RpcForgeCard: return "RPC_FORGE_CARD";
    case RpcId::RpcUpgradeCard: return "RPC_UPGRADE_CARD";
    case RpcId::RpcDebugUpgradeCard: return "RPC_DEBUG_UPGRADE_CARD";
    case RpcId::RpcAddEnrichment: return "RPC_ADD_ENRICHMENT";
    case RpcId::RpcProfilesGenerateRandomGamertag: return "RPC_PROFILES_GENERATE_RANDOM_GAMERTAG";
    case RpcId::RpcShortenUrl: return "RPC_SHORTEN_URL";
    case RpcId::RpcGetTierInfo: return "RPC_GET_TIER_INFO";
    case RpcId::RpcClaimEnrichmentReward: return "RPC_CLAIM_ENRICHMENT_REWARD";
    case RpcId::RpcClaimDailyReward: return "RPC_CLAIM_DAILY_REWARD";
    // The version is part of the id and stands right after RPC_, where the member has it after
    // Rpc.
    case RpcId::RpcV2GetSeasonPass: return "RPC_V2_GET_SEASON_PASS";
    case RpcId::RpcV2ClaimRewards: return "RPC_V2_CLAIM_REWARDS";
    case RpcId::RpcV2GetProgress: return "RPC_V2_GET_PROGRESS";
    case RpcId::RpcV2DebugResetSeasonPass: return "RPC_V2_DEBUG_RESET_SEASON_PASS";
    case RpcId::RpcV2DebugEarnXp: return "RPC_V2_DEBUG_EARN_XP";
    case RpcId::RpcV2EarnXpFromGameEvent: return "RPC_V2_EARN_XP_FROM_GAME_EVENT";
  }
  // Reached for numbers without a member, such as 23 or 36, which lie in gaps of the enumeration.
  // The switch has no default, so a compiler that checks switches over enumerations can warn when
  // a new member lacks its case; a default would silence that.
  return "???";
}

}  // namespace Quillarc
