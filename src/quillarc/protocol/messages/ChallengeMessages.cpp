#include "quillarc/protocol/messages/ChallengeMessages.hpp"

#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc {

const Wire::Fields<ChallengeInviteNotificationPayload> ChallengeInviteNotificationPayload::WireFields{
    Wire::Member<&ChallengeInviteNotificationPayload::m_fromUserId>("FromUserId", "FromUserId"),
    Wire::Member<&ChallengeInviteNotificationPayload::m_fromAvatarId>("FromAvatarId", "FromAvatarId"),
    Wire::Member<&ChallengeInviteNotificationPayload::m_fromDisplayName>("FromDisplayName",
                                                                         "FromDisplayName"),
    Wire::Member<&ChallengeInviteNotificationPayload::m_challenge>("Challenge", "Challenge"),
};

const Wire::Fields<ChallengeOpponentScorePostedPayload> ChallengeOpponentScorePostedPayload::WireFields{
    Wire::Member<&ChallengeOpponentScorePostedPayload::m_fromUserId>("FromUserId", "FromUserId"),
    Wire::Member<&ChallengeOpponentScorePostedPayload::m_fromAvatarId>("FromAvatarId", "FromAvatarId"),
    Wire::Member<&ChallengeOpponentScorePostedPayload::m_fromDisplayName>("FromDisplayName",
                                                                          "FromDisplayName"),
    Wire::Decimal<&ChallengeOpponentScorePostedPayload::m_previousRankDecoded>("PreviousRank",
                                                                               "PreviousRank"),
    Wire::Decimal<&ChallengeOpponentScorePostedPayload::m_currentRankDecoded>("CurrentRank", "CurrentRank"),
    Wire::Member<&ChallengeOpponentScorePostedPayload::m_challenge>("Challenge", "Challenge"),
};

const Wire::Fields<ChallengeSetEndTimeRequest> ChallengeSetEndTimeRequest::WireFields{
    Wire::Member<&ChallengeSetEndTimeRequest::m_gameName>("gameName", "GameName"),
    Wire::Member<&ChallengeSetEndTimeRequest::m_challengeId>("challengeId", "ChallengeId"),
    Wire::Decimal<&ChallengeSetEndTimeRequest::m_endTimeDecoded>("endTime", "EndTime"),
};

}  // namespace Quillarc
