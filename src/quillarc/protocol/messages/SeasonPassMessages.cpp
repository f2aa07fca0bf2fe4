/*
 * Builds one constant field table per season-pass message, tying each stored member to its two
 * wire spellings, one in snake case and one in Pascal case. Wire::Member takes values in the form
 * the class stores them, including strings, numbers, lists, maps and nested messages.
 * Wire::Decimal takes the 64-bit quantities, which the classes store as text and turn into
 * integers only in their getters. The entries follow the order of the data members, and the
 * Pascal-case name equals the name of the interface getter. A renamed member breaks the build
 * here, but a misspelled wire name still compiles, so check the strings by hand.
 */
#include "quillarc/protocol/messages/SeasonPassMessages.hpp"

#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc {

// Private members can be named here because the initializer of a static data member lies in the
// scope of its class. Both members are optional strings, so the stored type does not show which
// maker fits; the getter does. Id() returns the text itself, while Count() returns an integer
// parsed from text such as "250", hence Wire::Decimal.
const Wire::Fields<SeasonPassRewardItem> SeasonPassRewardItem::WireFields{
    Wire::Member<&SeasonPassRewardItem::m_id>("id", "Id"),
    Wire::Decimal<&SeasonPassRewardItem::m_countDecoded>("count", "Count"),
};

const Wire::Fields<SeasonPassSlotReward> SeasonPassSlotReward::WireFields{
    Wire::Member<&SeasonPassSlotReward::m_rewardsDecoded>("rewards", "Rewards"),
    Wire::Member<&SeasonPassSlotReward::m_imageUrl>("image_url", "ImageUrl"),
};

// The name "levels" has a different shape in different messages. Here it is a map of slot rewards,
// while in SeasonPassClaimedLevels and SeasonPassRewardClaimSpec it is a flat list of 32-bit
// integers.
const Wire::Fields<SeasonPassRail> SeasonPassRail::WireFields{
    Wire::Member<&SeasonPassRail::m_levelsDecoded>("levels", "Levels"),
};

const Wire::Fields<SeasonPassXpRequirement> SeasonPassXpRequirement::WireFields{
    Wire::Member<&SeasonPassXpRequirement::m_startingLevel>("starting_level", "StartingLevel"),
    Wire::Member<&SeasonPassXpRequirement::m_xpPerLevel>("xp_per_level", "XpPerLevel"),
};

const Wire::Fields<SeasonPassAsset> SeasonPassAsset::WireFields{
    Wire::Member<&SeasonPassAsset::m_type>("type", "Type"),
    Wire::Member<&SeasonPassAsset::m_data>("data", "Data"),
    Wire::Member<&SeasonPassAsset::m_version>("version", "Version"),
};

// Only the two dates are 64-bit values held as text, so only they use Wire::Decimal. The level
// count is a plain 32-bit integer and goes through Wire::Member like the flag, the list and the
// maps.
const Wire::Fields<SeasonPassConfig> SeasonPassConfig::WireFields{
    Wire::Member<&SeasonPassConfig::m_passId>("pass_id", "PassId"),
    Wire::Decimal<&SeasonPassConfig::m_startDateDecoded>("start_date", "StartDate"),
    Wire::Decimal<&SeasonPassConfig::m_endDateDecoded>("end_date", "EndDate"),
    Wire::Member<&SeasonPassConfig::m_totalLevels>("total_levels", "TotalLevels"),
    Wire::Member<&SeasonPassConfig::m_xpLevelRequirementsDecoded>("xp_level_requirements",
                                                                  "XpLevelRequirements"),
    Wire::Member<&SeasonPassConfig::m_allowExpiredClaims>("allow_expired_claims", "AllowExpiredClaims"),
    Wire::Member<&SeasonPassConfig::m_railRewardsDecoded>("rail_rewards", "RailRewards"),
    Wire::Member<&SeasonPassConfig::m_assetsDecoded>("assets", "Assets"),
};

const Wire::Fields<SeasonPassClaimedLevels> SeasonPassClaimedLevels::WireFields{
    Wire::Member<&SeasonPassClaimedLevels::m_levelsDecoded>("levels", "Levels"),
};

// This table applies wherever progress is nested: in the pass data, the claim response, the
// progress response and both experience responses. A changed name here therefore changes the wire
// form of all of them.
const Wire::Fields<SeasonPassUserProgress> SeasonPassUserProgress::WireFields{
    Wire::Member<&SeasonPassUserProgress::m_passId>("pass_id", "PassId"),
    Wire::Decimal<&SeasonPassUserProgress::m_currentXpDecoded>("current_xp", "CurrentXp"),
    Wire::Member<&SeasonPassUserProgress::m_currentLevel>("current_level", "CurrentLevel"),
    Wire::Decimal<&SeasonPassUserProgress::m_startDateDecoded>("start_date", "StartDate"),
    Wire::Decimal<&SeasonPassUserProgress::m_endDateDecoded>("end_date", "EndDate"),
    Wire::Member<&SeasonPassUserProgress::m_completed>("completed", "Completed"),
    Wire::Member<&SeasonPassUserProgress::m_tierAwardedLevels>("tier_awarded_levels", "TierAwardedLevels"),
    Wire::Member<&SeasonPassUserProgress::m_claimedRewardsDecoded>("claimed_rewards", "ClaimedRewards"),
};

// The two nested messages need just one entry each, since their own fields are described by the
// tables of SeasonPassConfig and SeasonPassUserProgress.
const Wire::Fields<SeasonPassData> SeasonPassData::WireFields{
    Wire::Member<&SeasonPassData::m_configDecoded>("config", "Config"),
    Wire::Member<&SeasonPassData::m_userProgressDecoded>("user_progress", "UserProgress"),
    Wire::Member<&SeasonPassData::m_availableRailsDecoded>("available_rails", "AvailableRails"),
};

const Wire::Fields<GetSeasonPassRequestV2> GetSeasonPassRequestV2::WireFields{
    Wire::Member<&GetSeasonPassRequestV2::m_passId>("pass_id", "PassId"),
};

// The time is stated once beside the list and not inside each pass, so code that is handed a
// single SeasonPassData has to get it from this response.
const Wire::Fields<GetSeasonPassResponseV2> GetSeasonPassResponseV2::WireFields{
    Wire::Member<&GetSeasonPassResponseV2::m_passesDecoded>("passes", "Passes"),
    Wire::Decimal<&GetSeasonPassResponseV2::m_currentTimeDecoded>("current_time", "CurrentTime"),
};

const Wire::Fields<SeasonPassRewardClaimSpec> SeasonPassRewardClaimSpec::WireFields{
    Wire::Member<&SeasonPassRewardClaimSpec::m_railId>("rail_id", "RailId"),
    Wire::Member<&SeasonPassRewardClaimSpec::m_levelsDecoded>("levels", "Levels"),
};

const Wire::Fields<ClaimSeasonPassRewardsRequest> ClaimSeasonPassRewardsRequest::WireFields{
    Wire::Member<&ClaimSeasonPassRewardsRequest::m_passId>("pass_id", "PassId"),
    Wire::Member<&ClaimSeasonPassRewardsRequest::m_claimsDecoded>("claims", "Claims"),
    Wire::Member<&ClaimSeasonPassRewardsRequest::m_requestId>("request_id", "RequestId"),
};

// The level is one integer per entry here, unlike the claim spec, which groups several levels
// under one rail.
const Wire::Fields<SeasonPassClaimedReward> SeasonPassClaimedReward::WireFields{
    Wire::Member<&SeasonPassClaimedReward::m_railId>("rail_id", "RailId"),
    Wire::Member<&SeasonPassClaimedReward::m_level>("level", "Level"),
    Wire::Member<&SeasonPassClaimedReward::m_itemsDecoded>("items", "Items"),
};

// "claimed_rewards" occurs at two depths of this response with different shapes. At this level it
// is a list of SeasonPassClaimedReward, while inside "user_progress" it is a map of
// SeasonPassClaimedLevels.
const Wire::Fields<ClaimSeasonPassRewardsResponse> ClaimSeasonPassRewardsResponse::WireFields{
    Wire::Member<&ClaimSeasonPassRewardsResponse::m_success>("success", "Success"),
    Wire::Member<&ClaimSeasonPassRewardsResponse::m_claimedRewardsDecoded>("claimed_rewards",
                                                                           "ClaimedRewards"),
    Wire::Member<&ClaimSeasonPassRewardsResponse::m_userProgressDecoded>("user_progress", "UserProgress"),
    Wire::Member<&ClaimSeasonPassRewardsResponse::m_grantedRewardsDecoded>("granted_rewards",
                                                                           "GrantedRewards"),
};

const Wire::Fields<GetSeasonPassProgressRequest> GetSeasonPassProgressRequest::WireFields{
    Wire::Member<&GetSeasonPassProgressRequest::m_passId>("pass_id", "PassId"),
};

const Wire::Fields<GetSeasonPassProgressResponse> GetSeasonPassProgressResponse::WireFields{
    Wire::Member<&GetSeasonPassProgressResponse::m_userProgressDecoded>("user_progress", "UserProgress"),
    Wire::Decimal<&GetSeasonPassProgressResponse::m_currentTimeDecoded>("current_time", "CurrentTime"),
    Wire::Member<&GetSeasonPassProgressResponse::m_availableRailsDecoded>("available_rails",
                                                                          "AvailableRails"),
};

const Wire::Fields<EarnXPFromGameEventRequest> EarnXPFromGameEventRequest::WireFields{
    Wire::Member<&EarnXPFromGameEventRequest::m_requestId>("request_id", "RequestId"),
    Wire::Member<&EarnXPFromGameEventRequest::m_eventType>("event_type", "EventType"),
};

// The multiplier is a double stored as a number, so it uses Wire::Member although the two
// experience amounts next to it are text and use Wire::Decimal.
const Wire::Fields<EarnXPFromGameEventResponse> EarnXPFromGameEventResponse::WireFields{
    Wire::Member<&EarnXPFromGameEventResponse::m_success>("success", "Success"),
    Wire::Decimal<&EarnXPFromGameEventResponse::m_xpEarnedDecoded>("xp_earned", "XpEarned"),
    Wire::Decimal<&EarnXPFromGameEventResponse::m_baseXpDecoded>("base_xp", "BaseXp"),
    Wire::Member<&EarnXPFromGameEventResponse::m_multiplier>("multiplier", "Multiplier"),
    Wire::Member<&EarnXPFromGameEventResponse::m_previousLevel>("previous_level", "PreviousLevel"),
    Wire::Member<&EarnXPFromGameEventResponse::m_currentLevel>("current_level", "CurrentLevel"),
    Wire::Member<&EarnXPFromGameEventResponse::m_reason>("reason", "Reason"),
    Wire::Member<&EarnXPFromGameEventResponse::m_userProgressDecoded>("user_progress", "UserProgress"),
};

const Wire::Fields<DebugResetSeasonPassRequest> DebugResetSeasonPassRequest::WireFields{
    Wire::Member<&DebugResetSeasonPassRequest::m_passId>("pass_id", "PassId"),
    Wire::Member<&DebugResetSeasonPassRequest::m_resetInventoryItems>("reset_inventory_items",
                                                                      "ResetInventoryItems"),
};

const Wire::Fields<DebugEarnSeasonPassXPRequest> DebugEarnSeasonPassXPRequest::WireFields{
    Wire::Decimal<&DebugEarnSeasonPassXPRequest::m_amountDecoded>("amount", "Amount"),
    Wire::Member<&DebugEarnSeasonPassXPRequest::m_skipMultiplier>("skip_multiplier", "SkipMultiplier"),
};

// "current_level" and "current_xp" appear here and again inside "user_progress". They are separate
// members, so each copy is carried on its own.
const Wire::Fields<DebugEarnSeasonPassXPResponse> DebugEarnSeasonPassXPResponse::WireFields{
    Wire::Member<&DebugEarnSeasonPassXPResponse::m_success>("success", "Success"),
    Wire::Decimal<&DebugEarnSeasonPassXPResponse::m_xpEarnedDecoded>("xp_earned", "XpEarned"),
    Wire::Member<&DebugEarnSeasonPassXPResponse::m_previousLevel>("previous_level", "PreviousLevel"),
    Wire::Member<&DebugEarnSeasonPassXPResponse::m_currentLevel>("current_level", "CurrentLevel"),
    Wire::Decimal<&DebugEarnSeasonPassXPResponse::m_currentXpDecoded>("current_xp", "CurrentXp"),
    Wire::Member<&DebugEarnSeasonPassXPResponse::m_multiplier>("multiplier", "Multiplier"),
    Wire::Member<&DebugEarnSeasonPassXPResponse::m_userProgressDecoded>("user_progress", "UserProgress"),
};

}  // namespace Quillarc
