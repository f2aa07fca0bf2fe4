#include "quillarc/protocol/messages/LeaderboardMessages.hpp"

#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc {

const Wire::Fields<RegisterLeaderboard> RegisterLeaderboard::WireFields{
    Wire::Member<&RegisterLeaderboard::m_userId>("user_id", "UserId"),
    Wire::Member<&RegisterLeaderboard::m_quillarc>("quillarc", "Quillarc"),
    Wire::Member<&RegisterLeaderboard::m_leaderboardId>("leaderboard_id", "LeaderboardId"),
    Wire::Member<&RegisterLeaderboard::m_authoritative>("authoritative", "Authoritative"),
    Wire::Member<&RegisterLeaderboard::m_sortOrder>("sort_order", "SortOrder"),
    Wire::Member<&RegisterLeaderboard::m_scoreOperator>("score_operator", "ScoreOperator"),
    Wire::Member<&RegisterLeaderboard::m_resetSchedule>("reset_schedule", "ResetSchedule"),
    Wire::Member<&RegisterLeaderboard::m_metadata>("metadata", "Metadata"),
    Wire::Member<&RegisterLeaderboard::m_enableRanks>("enable_ranks", "EnableRanks"),
};

const Wire::Fields<DeleteLeaderboard> DeleteLeaderboard::WireFields{
    Wire::Member<&DeleteLeaderboard::m_userId>("user_id", "UserId"),
    Wire::Member<&DeleteLeaderboard::m_quillarc>("quillarc", "Quillarc"),
    Wire::Member<&DeleteLeaderboard::m_leaderboardId>("leaderboard_id", "LeaderboardId"),
};

const Wire::Fields<LeaderboardRecord> LeaderboardRecord::WireFields{
    Wire::Member<&LeaderboardRecord::m_userId>("user_id", "UserId"),
    Wire::Member<&LeaderboardRecord::m_quillarc>("quillarc", "Quillarc"),
    Wire::Member<&LeaderboardRecord::m_leaderboardId>("leaderboard_id", "LeaderboardId"),
    Wire::Member<&LeaderboardRecord::m_targetOwner>("target_owner", "TargetOwner"),
    Wire::Member<&LeaderboardRecord::m_targetUsername>("target_username", "TargetUsername"),
    Wire::Decimal<&LeaderboardRecord::m_scoreDecoded>("score", "Score"),
    Wire::Decimal<&LeaderboardRecord::m_subscoreDecoded>("subscore", "Subscore"),
    Wire::Member<&LeaderboardRecord::m_metadata>("metadata", "Metadata"),
};

}  // namespace Quillarc
