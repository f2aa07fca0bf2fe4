/*
 * Binds the members of the challenge messages to their wire names. Rows use Wire::Decimal where a
 * 64-bit number is kept as decimal text, and Wire::Member for the other fields. The choice has to
 * match the header, where the getters of the Decimal members parse that text into an int64.
 */
#include "quillarc/protocol/messages/HiroChallengeMessages.hpp"

#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc::Hiro {

// The four limits and times are std::string members just like the name, so their type alone does
// not show that they hold numbers. The Decimal maker is what marks them. Metadata is a plain row
// here because the member is a map of strings.
const Wire::Fields<ChallengeCreateRequest> ChallengeCreateRequest::WireFields{
    Wire::Member<&ChallengeCreateRequest::m_templateId>("template_id", "TemplateId"),
    Wire::Member<&ChallengeCreateRequest::m_name>("name", "Name"),
    Wire::Member<&ChallengeCreateRequest::m_description>("description", "Description"),
    Wire::Member<&ChallengeCreateRequest::m_inviteesDecoded>("invitees", "Invitees"),
    Wire::Member<&ChallengeCreateRequest::m_open>("open", "Open"),
    Wire::Decimal<&ChallengeCreateRequest::m_maxScoresDecoded>("max_scores", "MaxScores"),
    Wire::Decimal<&ChallengeCreateRequest::m_startDelaySecDecoded>("start_delay_sec", "StartDelaySec"),
    Wire::Decimal<&ChallengeCreateRequest::m_durationSecDecoded>("duration_sec", "DurationSec"),
    Wire::Decimal<&ChallengeCreateRequest::m_maxParticipantsDecoded>("max_participants", "MaxParticipants"),
    Wire::Member<&ChallengeCreateRequest::m_category>("category", "Category"),
    Wire::Member<&ChallengeCreateRequest::m_metadataDecoded>("metadata", "Metadata"),
};

// Repeats the invitees field of the creation request under the same wire name, but binds this
// class's own member; the two tables are independent.
const Wire::Fields<ChallengeInviteRequest> ChallengeInviteRequest::WireFields{
    Wire::Member<&ChallengeInviteRequest::m_challengeId>("challenge_id", "ChallengeId"),
    Wire::Member<&ChallengeInviteRequest::m_inviteesDecoded>("invitees", "Invitees"),
};

// Both score numbers are Decimal rows, while metadata is one optional string and so a plain row,
// unlike the metadata map of the creation request.
const Wire::Fields<ChallengeSubmitScoreRequest> ChallengeSubmitScoreRequest::WireFields{
    Wire::Member<&ChallengeSubmitScoreRequest::m_challengeId>("challenge_id", "ChallengeId"),
    Wire::Decimal<&ChallengeSubmitScoreRequest::m_scoreDecoded>("score", "Score"),
    Wire::Decimal<&ChallengeSubmitScoreRequest::m_subscoreDecoded>("subscore", "Subscore"),
    Wire::Member<&ChallengeSubmitScoreRequest::m_metadata>("metadata", "Metadata"),
};

// The last row, state, is an int32 member and so a plain row, although the other numbers of this
// record are Decimal. Giving it the Decimal maker would not fit its type.
const Wire::Fields<ChallengeScore> ChallengeScore::WireFields{
    Wire::Member<&ChallengeScore::m_id>("id", "Id"),
    Wire::Member<&ChallengeScore::m_username>("username", "Username"),
    Wire::Member<&ChallengeScore::m_displayName>("display_name", "DisplayName"),
    Wire::Member<&ChallengeScore::m_avatarUrl>("avatar_url", "AvatarUrl"),
    Wire::Decimal<&ChallengeScore::m_createTimeSecDecoded>("create_time_sec", "CreateTimeSec"),
    Wire::Decimal<&ChallengeScore::m_updateTimeSecDecoded>("update_time_sec", "UpdateTimeSec"),
    Wire::Decimal<&ChallengeScore::m_rankDecoded>("rank", "Rank"),
    Wire::Decimal<&ChallengeScore::m_scoreDecoded>("score", "Score"),
    Wire::Decimal<&ChallengeScore::m_subscoreDecoded>("subscore", "Subscore"),
    Wire::Decimal<&ChallengeScore::m_numScoresDecoded>("num_scores", "NumScores"),
    Wire::Member<&ChallengeScore::m_metadata>("metadata", "Metadata"),
    Wire::Member<&ChallengeScore::m_state>("state", "State"),
};

// Seven rows are Decimal: the four times and the three sizes and limits. The scores row binds a
// vector of ChallengeScore, whose own fields are listed in the table above. A new 64-bit field
// needs the Decimal maker here together with a text member and a parsing getter in the header.
const Wire::Fields<Challenge> Challenge::WireFields{
    Wire::Member<&Challenge::m_id>("id", "Id"),
    Wire::Member<&Challenge::m_name>("name", "Name"),
    Wire::Member<&Challenge::m_description>("description", "Description"),
    Wire::Member<&Challenge::m_ascending>("ascending", "Ascending"),
    Wire::Member<&Challenge::m_operator>("operator", "Operator"),
    Wire::Decimal<&Challenge::m_startTimeSecDecoded>("start_time_sec", "StartTimeSec"),
    Wire::Decimal<&Challenge::m_claimTimeSecDecoded>("claim_time_sec", "ClaimTimeSec"),
    Wire::Decimal<&Challenge::m_endTimeSecDecoded>("end_time_sec", "EndTimeSec"),
    Wire::Member<&Challenge::m_additionalPropertiesDecoded>("additional_properties", "AdditionalProperties"),
    Wire::Decimal<&Challenge::m_sizeDecoded>("size", "Size"),
    Wire::Decimal<&Challenge::m_maxSizeDecoded>("max_size", "MaxSize"),
    Wire::Decimal<&Challenge::m_maxNumScoreDecoded>("max_num_score", "MaxNumScore"),
    Wire::Member<&Challenge::m_scoresDecoded>("scores", "Scores"),
    Wire::Member<&Challenge::m_isActive>("is_active", "IsActive"),
    Wire::Decimal<&Challenge::m_currentTimeSecDecoded>("current_time_sec", "CurrentTimeSec"),
    Wire::Member<&Challenge::m_canClaim>("can_claim", "CanClaim"),
    Wire::Member<&Challenge::m_state>("state", "State"),
    Wire::Member<&Challenge::m_category>("category", "Category"),
    Wire::Member<&Challenge::m_open>("open", "Open"),
    Wire::Member<&Challenge::m_ownerId>("owner_id", "OwnerId"),
    Wire::Member<&Challenge::m_metadataDecoded>("metadata", "Metadata"),
};

}  // namespace Quillarc::Hiro
