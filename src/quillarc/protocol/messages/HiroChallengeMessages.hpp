/*
 * Declares each challenge message as a read-only interface and a final class that implements it
 * over stored values. A 64-bit number has one member, the text, and two getters: the one whose
 * name ends in Decoded returns the text, the other parses it. Lists and maps follow the same
 * pattern, with the stored optional on one side and a borrowed view on the other. Setters write
 * only the stored form, so both getters always speak of the same value. The classes check nothing
 * and compute nothing across fields.
 */
#pragma once
// The meta-game client's challenge records that the three challenge procedures carry: the
// creation, invitation and score requests, and the challenge with its scores that each of them
// answers. Times and counts are 64-bit numbers in decimal text; metadata of a score is the
// JSON text the game attached to it. The challenge's reward tables stay with the challenges
// subsystem: a reader skips keys it does not hold.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "quillarc/protocol/wire/WireMessage.hpp"
#include "quillarc/protocol/wire/WireViews.hpp"

namespace Quillarc::Hiro {

// What a reader sees of a creation request: numbers already parsed, lists and maps without their
// optional wrapper. Whether such a field was set at all can only be learned from the Decoded
// getters of the concrete class.
class IChallengeCreateRequest : public IWireMessage {
 public:
  virtual const std::optional<std::string>& TemplateId() const = 0;
  virtual const std::optional<std::string>& Name() const = 0;
  virtual const std::optional<std::string>& Description() const = 0;
  virtual std::span<const std::string> Invitees() const = 0;
  virtual bool Open() const = 0;
  virtual std::int64_t MaxScores() const = 0;
  virtual std::int64_t StartDelaySec() const = 0;
  virtual std::int64_t DurationSec() const = 0;
  virtual std::int64_t MaxParticipants() const = 0;
  virtual const std::optional<std::string>& Category() const = 0;
  // A map of separate strings, returned by reference. The metadata of a score, further down, is
  // instead a single optional text.
  virtual const Wire::OrderedMap<std::string>& Metadata() const = 0;
};

// Holds the values for a new challenge as the caller sets them. No setter checks a range or
// compares one field with another, so limits have to be right before they are stored.
class ChallengeCreateRequest final : public Wire::Message<ChallengeCreateRequest, IChallengeCreateRequest> {
 public:
  const std::optional<std::string>& TemplateId() const override { return m_templateId; }
  void SetTemplateId(std::optional<std::string> value) { m_templateId = std::move(value); }
  const std::optional<std::string>& Name() const override { return m_name; }
  void SetName(std::optional<std::string> value) { m_name = std::move(value); }
  const std::optional<std::string>& Description() const override { return m_description; }
  void SetDescription(std::optional<std::string> value) { m_description = std::move(value); }
  // Returns the list with its optional wrapper: nullopt when no list was set, an empty vector when
  // one was set without names. Invitees() reduces both to a span and cannot show this.
  const std::optional<std::vector<std::string>>& InviteesDecoded() const { return m_inviteesDecoded; }
  void SetInviteesDecoded(std::optional<std::vector<std::string>> value) { m_inviteesDecoded = std::move(value); }
  bool Open() const override { return m_open; }
  void SetOpen(bool value) { m_open = value; }
  const std::optional<std::string>& MaxScoresDecoded() const { return m_maxScoresDecoded; }
  // Expects the number already written as decimal text, for example "5" for five scores. The text
  // is stored as given; it is parsed only when MaxScores() is called.
  void SetMaxScoresDecoded(std::optional<std::string> value) { m_maxScoresDecoded = std::move(value); }
  const std::optional<std::string>& StartDelaySecDecoded() const { return m_startDelaySecDecoded; }
  void SetStartDelaySecDecoded(std::optional<std::string> value) { m_startDelaySecDecoded = std::move(value); }
  const std::optional<std::string>& DurationSecDecoded() const { return m_durationSecDecoded; }
  void SetDurationSecDecoded(std::optional<std::string> value) { m_durationSecDecoded = std::move(value); }
  const std::optional<std::string>& MaxParticipantsDecoded() const { return m_maxParticipantsDecoded; }
  void SetMaxParticipantsDecoded(std::optional<std::string> value) { m_maxParticipantsDecoded = std::move(value); }
  const std::optional<std::string>& Category() const override { return m_category; }
  void SetCategory(std::optional<std::string> value) { m_category = std::move(value); }
  const std::optional<Wire::OrderedMap<std::string>>& MetadataDecoded() const { return m_metadataDecoded; }
  void SetMetadataDecoded(std::optional<Wire::OrderedMap<std::string>> value) { m_metadataDecoded = std::move(value); }

  // Borrows the stored strings. SetInviteesDecoded, or the end of this request's life, makes an
  // earlier span invalid.
  std::span<const std::string> Invitees() const override { return Wire::ViewOf(m_inviteesDecoded); }
  // Parses the stored text on each call and keeps no number in the object, so there is no cached
  // value to refresh after a setter. With "5" stored it returns 5. A loop that needs the value
  // often should read it once.
  std::int64_t MaxScores() const override { return Wire::ParseInt64View(m_maxScoresDecoded); }
  std::int64_t StartDelaySec() const override { return Wire::ParseInt64View(m_startDelaySecDecoded); }
  std::int64_t DurationSec() const override { return Wire::ParseInt64View(m_durationSecDecoded); }
  std::int64_t MaxParticipants() const override { return Wire::ParseInt64View(m_maxParticipantsDecoded); }
  // Goes through MapViewOf because the member is an optional and the interface promises a plain
  // map reference. Copy the map if it has to outlast the request.
  const Wire::OrderedMap<std::string>& Metadata() const override { return Wire::MapViewOf(m_metadataDecoded); }

  static const Wire::Fields<ChallengeCreateRequest> WireFields;

 private:
  std::optional<std::string> m_templateId;
  std::optional<std::string> m_name;
  std::optional<std::string> m_description;
  std::optional<std::vector<std::string>> m_inviteesDecoded;
  // The only field here without a missing form: an untouched request reads as not open.
  bool m_open = false;
  // Kept as text so that large numbers stay exact. For example, 9007199254740993 fits an int64 but
  // has no exact double, while its digits survive as a string.
  std::optional<std::string> m_maxScoresDecoded;
  std::optional<std::string> m_startDelaySecDecoded;
  std::optional<std::string> m_durationSecDecoded;
  std::optional<std::string> m_maxParticipantsDecoded;
  std::optional<std::string> m_category;
  std::optional<Wire::OrderedMap<std::string>> m_metadataDecoded;
};

class IChallengeInviteRequest : public IWireMessage {
 public:
  virtual const std::optional<std::string>& ChallengeId() const = 0;
  virtual std::span<const std::string> Invitees() const = 0;
};

// Names an existing challenge by its id and lists the users to invite. The id is optional in the
// type, so a request without one can be built; nothing here stops it.
class ChallengeInviteRequest final : public Wire::Message<ChallengeInviteRequest, IChallengeInviteRequest> {
 public:
  const std::optional<std::string>& ChallengeId() const override { return m_challengeId; }
  void SetChallengeId(std::optional<std::string> value) { m_challengeId = std::move(value); }
  const std::optional<std::vector<std::string>>& InviteesDecoded() const { return m_inviteesDecoded; }
  void SetInviteesDecoded(std::optional<std::vector<std::string>> value) { m_inviteesDecoded = std::move(value); }

  // Same borrowing rule as in the creation request: the span lasts no longer than the stored
  // vector.
  std::span<const std::string> Invitees() const override { return Wire::ViewOf(m_inviteesDecoded); }

  static const Wire::Fields<ChallengeInviteRequest> WireFields;

 private:
  std::optional<std::string> m_challengeId;
  std::optional<std::vector<std::string>> m_inviteesDecoded;
};

// Score and subscore come as signed 64-bit values, so negative results can be expressed. The
// metadata stays text and is not parsed by this class.
class IChallengeSubmitScoreRequest : public IWireMessage {
 public:
  virtual const std::optional<std::string>& ChallengeId() const = 0;
  virtual std::int64_t Score() const = 0;
  virtual std::int64_t Subscore() const = 0;
  virtual const std::optional<std::string>& Metadata() const = 0;
};

// Carries one result for one challenge. Score and subscore are stored separately, and neither is
// derived from the other.
class ChallengeSubmitScoreRequest final
    : public Wire::Message<ChallengeSubmitScoreRequest, IChallengeSubmitScoreRequest> {
 public:
  const std::optional<std::string>& ChallengeId() const override { return m_challengeId; }
  void SetChallengeId(std::optional<std::string> value) { m_challengeId = std::move(value); }
  const std::optional<std::string>& ScoreDecoded() const { return m_scoreDecoded; }
  void SetScoreDecoded(std::optional<std::string> value) { m_scoreDecoded = std::move(value); }
  const std::optional<std::string>& SubscoreDecoded() const { return m_subscoreDecoded; }
  void SetSubscoreDecoded(std::optional<std::string> value) { m_subscoreDecoded = std::move(value); }
  const std::optional<std::string>& Metadata() const override { return m_metadata; }
  void SetMetadata(std::optional<std::string> value) { m_metadata = std::move(value); }

  // With "1200" in m_scoreDecoded this returns 1200. To learn whether a score was set, test
  // ScoreDecoded() for a value, since the returned number carries no such mark.
  std::int64_t Score() const override { return Wire::ParseInt64View(m_scoreDecoded); }
  std::int64_t Subscore() const override { return Wire::ParseInt64View(m_subscoreDecoded); }

  static const Wire::Fields<ChallengeSubmitScoreRequest> WireFields;

 private:
  std::optional<std::string> m_challengeId;
  std::optional<std::string> m_scoreDecoded;
  std::optional<std::string> m_subscoreDecoded;
  std::optional<std::string> m_metadata;
};

// One participant's standing in a challenge.
class IChallengeScore : public IWireMessage {
 public:
  virtual const std::optional<std::string>& Id() const = 0;
  virtual const std::optional<std::string>& Username() const = 0;
  virtual const std::optional<std::string>& DisplayName() const = 0;
  virtual const std::optional<std::string>& AvatarUrl() const = 0;
  // This getter and the five numeric ones below it return int64 and are parsed from text. State()
  // is the exception, an int32 stored as a number.
  virtual std::int64_t CreateTimeSec() const = 0;
  virtual std::int64_t UpdateTimeSec() const = 0;
  virtual std::int64_t Rank() const = 0;
  virtual std::int64_t Score() const = 0;
  virtual std::int64_t Subscore() const = 0;
  virtual std::int64_t NumScores() const = 0;
  virtual const std::optional<std::string>& Metadata() const = 0;
  virtual std::int32_t State() const = 0;
};

// One row of a challenge's score list. The parsed getters stand together after the setters; each
// reads the Decoded member of the same name, so a new numeric field needs a matching pair and a
// Decimal row in the table.
class ChallengeScore final : public Wire::Message<ChallengeScore, IChallengeScore> {
 public:
  const std::optional<std::string>& Id() const override { return m_id; }
  void SetId(std::optional<std::string> value) { m_id = std::move(value); }
  const std::optional<std::string>& Username() const override { return m_username; }
  void SetUsername(std::optional<std::string> value) { m_username = std::move(value); }
  const std::optional<std::string>& DisplayName() const override { return m_displayName; }
  void SetDisplayName(std::optional<std::string> value) { m_displayName = std::move(value); }
  const std::optional<std::string>& AvatarUrl() const override { return m_avatarUrl; }
  void SetAvatarUrl(std::optional<std::string> value) { m_avatarUrl = std::move(value); }
  const std::optional<std::string>& CreateTimeSecDecoded() const { return m_createTimeSecDecoded; }
  void SetCreateTimeSecDecoded(std::optional<std::string> value) { m_createTimeSecDecoded = std::move(value); }
  const std::optional<std::string>& UpdateTimeSecDecoded() const { return m_updateTimeSecDecoded; }
  void SetUpdateTimeSecDecoded(std::optional<std::string> value) { m_updateTimeSecDecoded = std::move(value); }
  // The text form of the rank, as it was stored. Compare ranks through Rank(): as strings "10"
  // sorts before "9".
  const std::optional<std::string>& RankDecoded() const { return m_rankDecoded; }
  void SetRankDecoded(std::optional<std::string> value) { m_rankDecoded = std::move(value); }
  const std::optional<std::string>& ScoreDecoded() const { return m_scoreDecoded; }
  void SetScoreDecoded(std::optional<std::string> value) { m_scoreDecoded = std::move(value); }
  const std::optional<std::string>& SubscoreDecoded() const { return m_subscoreDecoded; }
  void SetSubscoreDecoded(std::optional<std::string> value) { m_subscoreDecoded = std::move(value); }
  const std::optional<std::string>& NumScoresDecoded() const { return m_numScoresDecoded; }
  void SetNumScoresDecoded(std::optional<std::string> value) { m_numScoresDecoded = std::move(value); }
  const std::optional<std::string>& Metadata() const override { return m_metadata; }
  void SetMetadata(std::optional<std::string> value) { m_metadata = std::move(value); }
  std::int32_t State() const override { return m_state; }
  void SetState(std::int32_t value) { m_state = value; }

  std::int64_t CreateTimeSec() const override { return Wire::ParseInt64View(m_createTimeSecDecoded); }
  std::int64_t UpdateTimeSec() const override { return Wire::ParseInt64View(m_updateTimeSecDecoded); }
  // Returns the rank that was stored with the row. It is not worked out from the score, so
  // changing the score through its setter leaves the rank as it was.
  std::int64_t Rank() const override { return Wire::ParseInt64View(m_rankDecoded); }
  std::int64_t Score() const override { return Wire::ParseInt64View(m_scoreDecoded); }
  std::int64_t Subscore() const override { return Wire::ParseInt64View(m_subscoreDecoded); }
  std::int64_t NumScores() const override { return Wire::ParseInt64View(m_numScoresDecoded); }

  static const Wire::Fields<ChallengeScore> WireFields;

 private:
  std::optional<std::string> m_id;
  std::optional<std::string> m_username;
  std::optional<std::string> m_displayName;
  std::optional<std::string> m_avatarUrl;
  std::optional<std::string> m_createTimeSecDecoded;
  std::optional<std::string> m_updateTimeSecDecoded;
  std::optional<std::string> m_rankDecoded;
  std::optional<std::string> m_scoreDecoded;
  std::optional<std::string> m_subscoreDecoded;
  std::optional<std::string> m_numScoresDecoded;
  std::optional<std::string> m_metadata;
  // Begins at 0, so a row whose state was never set reads the same as one whose state is 0.
  std::int32_t m_state = 0;
};

// Read-only view of a whole challenge, with its settings, times, flags and score rows. References,
// views and interface pointers obtained from it depend on the challenge staying alive and
// unchanged.
class IChallenge : public IWireMessage {
 public:
  virtual const std::optional<std::string>& Id() const = 0;
  virtual const std::optional<std::string>& Name() const = 0;
  virtual const std::optional<std::string>& Description() const = 0;
  virtual bool Ascending() const = 0;
  virtual const std::optional<std::string>& Operator() const = 0;
  virtual std::int64_t StartTimeSec() const = 0;
  virtual std::int64_t ClaimTimeSec() const = 0;
  virtual std::int64_t EndTimeSec() const = 0;
  // A second string map next to Metadata(). They are separate members with separate wire names, so
  // a key looked for in one is not found by asking the other.
  virtual const Wire::OrderedMap<std::string>& AdditionalProperties() const = 0;
  virtual std::int64_t Size() const = 0;
  virtual std::int64_t MaxSize() const = 0;
  virtual std::int64_t MaxNumScore() const = 0;
  // Presents the rows as IChallengeScore, so a reader does not depend on the concrete class or on
  // how the list is stored.
  virtual Wire::ListView<IChallengeScore> Scores() const = 0;
  virtual bool IsActive() const = 0;
  virtual std::int64_t CurrentTimeSec() const = 0;
  virtual bool CanClaim() const = 0;
  virtual std::int32_t State() const = 0;
  virtual const std::optional<std::string>& Category() const = 0;
  virtual bool Open() const = 0;
  virtual const std::optional<std::string>& OwnerId() const = 0;
  virtual const Wire::OrderedMap<std::string>& Metadata() const = 0;
};

// Owns everything it presents, the score rows included, so copying a challenge copies each row and
// its strings. Flags, times and sizes are independent stored fields: setting one never updates
// another, and code that changes a challenge by hand must keep them in agreement itself.
class Challenge final : public Wire::Message<Challenge, IChallenge> {
 public:
  const std::optional<std::string>& Id() const override { return m_id; }
  void SetId(std::optional<std::string> value) { m_id = std::move(value); }
  const std::optional<std::string>& Name() const override { return m_name; }
  void SetName(std::optional<std::string> value) { m_name = std::move(value); }
  const std::optional<std::string>& Description() const override { return m_description; }
  void SetDescription(std::optional<std::string> value) { m_description = std::move(value); }
  bool Ascending() const override { return m_ascending; }
  void SetAscending(bool value) { m_ascending = value; }
  // Written with a capital because operator in small letters is a C++ keyword and could not name a
  // method. The m_ prefix does the same for the member.
  const std::optional<std::string>& Operator() const override { return m_operator; }
  void SetOperator(std::optional<std::string> value) { m_operator = std::move(value); }
  const std::optional<std::string>& StartTimeSecDecoded() const { return m_startTimeSecDecoded; }
  void SetStartTimeSecDecoded(std::optional<std::string> value) { m_startTimeSecDecoded = std::move(value); }
  const std::optional<std::string>& ClaimTimeSecDecoded() const { return m_claimTimeSecDecoded; }
  void SetClaimTimeSecDecoded(std::optional<std::string> value) { m_claimTimeSecDecoded = std::move(value); }
  const std::optional<std::string>& EndTimeSecDecoded() const { return m_endTimeSecDecoded; }
  void SetEndTimeSecDecoded(std::optional<std::string> value) { m_endTimeSecDecoded = std::move(value); }
  const std::optional<Wire::OrderedMap<std::string>>& AdditionalPropertiesDecoded() const {
    return m_additionalPropertiesDecoded;
  }
  // Replaces the whole map, there is no setter for one key. To change an entry, copy the map from
  // the getter, edit the copy and pass it back with std::move.
  void SetAdditionalPropertiesDecoded(std::optional<Wire::OrderedMap<std::string>> value) {
    m_additionalPropertiesDecoded = std::move(value);
  }
  const std::optional<std::string>& SizeDecoded() const { return m_sizeDecoded; }
  void SetSizeDecoded(std::optional<std::string> value) { m_sizeDecoded = std::move(value); }
  const std::optional<std::string>& MaxSizeDecoded() const { return m_maxSizeDecoded; }
  void SetMaxSizeDecoded(std::optional<std::string> value) { m_maxSizeDecoded = std::move(value); }
  const std::optional<std::string>& MaxNumScoreDecoded() const { return m_maxNumScoreDecoded; }
  void SetMaxNumScoreDecoded(std::optional<std::string> value) { m_maxNumScoreDecoded = std::move(value); }
  // Gives the concrete rows, with nullopt when no list was set. It is const, so rows cannot be
  // edited in place; a changed vector goes back through SetScoresDecoded.
  const std::optional<std::vector<ChallengeScore>>& ScoresDecoded() const { return m_scoresDecoded; }
  void SetScoresDecoded(std::optional<std::vector<ChallengeScore>> value) { m_scoresDecoded = std::move(value); }
  // The stored flag, not a comparison of start and end with the current time. It does not turn
  // false by itself when EndTimeSec() passes.
  bool IsActive() const override { return m_isActive; }
  void SetIsActive(bool value) { m_isActive = value; }
  const std::optional<std::string>& CurrentTimeSecDecoded() const { return m_currentTimeSecDecoded; }
  void SetCurrentTimeSecDecoded(std::optional<std::string> value) { m_currentTimeSecDecoded = std::move(value); }
  // Also a stored flag. It is not derived from ClaimTimeSec(), and can disagree with it if only
  // one of the two is set.
  bool CanClaim() const override { return m_canClaim; }
  void SetCanClaim(bool value) { m_canClaim = value; }
  std::int32_t State() const override { return m_state; }
  void SetState(std::int32_t value) { m_state = value; }
  const std::optional<std::string>& Category() const override { return m_category; }
  void SetCategory(std::optional<std::string> value) { m_category = std::move(value); }
  bool Open() const override { return m_open; }
  void SetOpen(bool value) { m_open = value; }
  const std::optional<std::string>& OwnerId() const override { return m_ownerId; }
  void SetOwnerId(std::optional<std::string> value) { m_ownerId = std::move(value); }
  const std::optional<Wire::OrderedMap<std::string>>& MetadataDecoded() const { return m_metadataDecoded; }
  void SetMetadataDecoded(std::optional<Wire::OrderedMap<std::string>> value) { m_metadataDecoded = std::move(value); }

  // Times are parsed on request like the other numbers. With start "1000" and end "4600", the
  // difference EndTimeSec() - StartTimeSec() is 3600; taking it on the text members is not
  // possible, so use these getters for arithmetic.
  std::int64_t StartTimeSec() const override { return Wire::ParseInt64View(m_startTimeSecDecoded); }
  std::int64_t ClaimTimeSec() const override { return Wire::ParseInt64View(m_claimTimeSecDecoded); }
  std::int64_t EndTimeSec() const override { return Wire::ParseInt64View(m_endTimeSecDecoded); }
  const Wire::OrderedMap<std::string>& AdditionalProperties() const override {
    return Wire::MapViewOf(m_additionalPropertiesDecoded);
  }
  // Reads the stored size and does not count the score rows. With "12" stored and a list of three
  // rows it still returns 12, so use Scores() to learn how many rows are held.
  std::int64_t Size() const override { return Wire::ParseInt64View(m_sizeDecoded); }
  std::int64_t MaxSize() const override { return Wire::ParseInt64View(m_maxSizeDecoded); }
  std::int64_t MaxNumScore() const override { return Wire::ParseInt64View(m_maxNumScoreDecoded); }
  // The rows appear through their interface, backed by m_scoresDecoded. Nothing in this class
  // sorts them by rank or looks at Ascending(); a caller that needs an order must set or sort it.
  Wire::ListView<IChallengeScore> Scores() const override { return Wire::ListOf<IChallengeScore>(m_scoresDecoded); }
  // Returns the time stored in the message and reads no clock, so it stands still while the object
  // is kept. Someone who needs a running time has to add the time elapsed since the challenge
  // arrived.
  std::int64_t CurrentTimeSec() const override { return Wire::ParseInt64View(m_currentTimeSecDecoded); }
  const Wire::OrderedMap<std::string>& Metadata() const override { return Wire::MapViewOf(m_metadataDecoded); }

  static const Wire::Fields<Challenge> WireFields;

 private:
  std::optional<std::string> m_id;
  std::optional<std::string> m_name;
  std::optional<std::string> m_description;
  // The flags and the state number have explicit starting values because plain bool and int
  // members would otherwise be left indeterminate.
  bool m_ascending = false;
  std::optional<std::string> m_operator;
  std::optional<std::string> m_startTimeSecDecoded;
  std::optional<std::string> m_claimTimeSecDecoded;
  std::optional<std::string> m_endTimeSecDecoded;
  std::optional<Wire::OrderedMap<std::string>> m_additionalPropertiesDecoded;
  std::optional<std::string> m_sizeDecoded;
  std::optional<std::string> m_maxSizeDecoded;
  std::optional<std::string> m_maxNumScoreDecoded;
  // A vector of ChallengeScore by value inside an optional, which is why that class is defined
  // above this one. The optional keeps a challenge without a score list apart from one whose list
  // is empty.
  std::optional<std::vector<ChallengeScore>> m_scoresDecoded;
  bool m_isActive = false;
  std::optional<std::string> m_currentTimeSecDecoded;
  bool m_canClaim = false;
  std::int32_t m_state = 0;
  std::optional<std::string> m_category;
  bool m_open = false;
  std::optional<std::string> m_ownerId;
  std::optional<Wire::OrderedMap<std::string>> m_metadataDecoded;
};

}  // namespace Quillarc::Hiro
