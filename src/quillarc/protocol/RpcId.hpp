#pragma once
// The back-end's remote procedures by number. No call goes through the enumeration: each call
// of Api passes its own id text, which is the member's proto name.

#include <cstdint>
#include <string>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc {

// The numbers are the server's; gaps are procedures this client never had.
AERORIG_ENUM(RpcId, std::int32_t, (Unspecified, 0), (AddFriends, 1), (ListFriends, 2), (DeleteFriends, 3),
             (SetMetadata, 4), (RpcQueryNakamaId, 5), (RpcRegisterLeaderboard, 6), (RpcDeleteLeaderboard, 7),
             (RpcRegisterLeaderboardRecord, 8), (RpcSendNotification, 9), (QueryCustomId, 10),
             (RpcQueryNakamaIdFromLinkId, 11), (AddMetadata, 12), (RpcSendPresenceUpdate, 13),
             (GetNakamaIdsFromLinkIds, 14), (RpcLogin, 15), (RpcValidateGamertag, 16),
             (RpcFindUserFromGamertag, 17), (RpcValidateAndSetGamertag, 18), (RpcLocalTest, 19),
             (RpcGetPresence, 20), (RpcAddGame, 21), (RpcTest, 22), (RpcStorePushData, 24),
             (RpcGetPushData, 25), (RpcFindAccount, 26), (IsExistingEmailAccount, 27), (RpcGetQlId, 28),
             (RpcSetQlId, 29), (AddDeviceToAccount, 30), (RemoveDeviceToAccount, 31),
             (RpcChallengeSubmitScore, 32), (RpcChallengeCreate, 33), (RpcChallengeInvite, 34),
             (RpcChallengeSetEndTime, 35), (RpcProfilesGetPublic, 37), (RpcProfilesGetPrivate, 38),
             (RpcProfilesUpdatePrivate, 39), (RpcPresenceGetSnapshot, 40), (RpcPresenceHeartbeat, 41),
             (RpcPresenceSubscribe, 42), (RpcPresenceUnsubscribe, 43), (RpcGetCardSystemConfig, 44),
             (RpcOpenCardPack, 45), (RpcCrushCard, 46), (RpcForgeCard, 47), (RpcUpgradeCard, 48),
             (RpcDebugUpgradeCard, 49), (RpcAddEnrichment, 52), (RpcProfilesGenerateRandomGamertag, 54),
             (RpcShortenUrl, 55), (RpcGetTierInfo, 56), (RpcClaimEnrichmentReward, 58),
             (RpcClaimDailyReward, 59), (RpcV2GetSeasonPass, 61), (RpcV2ClaimRewards, 62),
             (RpcV2GetProgress, 63), (RpcV2DebugResetSeasonPass, 64), (RpcV2DebugEarnXp, 65),
             (RpcV2EarnXpFromGameEvent, 66));

class RpcIdExtensions {
 public:
  // The procedure's id text, "RPC_ID_UNSPECIFIED" for Unspecified, "???" for any other number.
  static std::string ToProtoString(RpcId value);
};

}  // namespace Quillarc
