/*
 * Defines the season-pass messages as pairs: an interface with const getters for readers, and a
 * final class that stores the data and adds the setters. Values are kept in the form the wire
 * tables use, and the interface getters convert on each call: text is parsed to 64-bit integers,
 * and lists, maps and nested messages are exposed through views or pointers. Members whose stored
 * form differs from what the interface returns carry the suffix Decoded, as do their raw
 * accessors. Nested messages are held by value, so a class has to be defined before the classes
 * that contain it. A new field needs a getter, a setter, a member and an entry in WireFields.
 */
#pragma once
// Season-pass procedures: the current passes with their configuration and the player's
// progress, reward claims (idempotent by their request id), experience from game events, and
// two developer calls.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "quillarc/protocol/messages/RewardPackageResponse.hpp"
#include "quillarc/protocol/wire/WireMessage.hpp"
#include "quillarc/protocol/wire/WireViews.hpp"

namespace Quillarc {

// Code that holds only this interface can read the item but not change it, because the setters
// exist on the concrete class alone. The other interfaces here follow the same split.
class ISeasonPassRewardItem : public IWireMessage {
 public:
  virtual const std::optional<std::string>& Id() const = 0;
  // Returns a plain integer, so it cannot report that the count was never set. Code that must tell
  // the two apart needs CountDecoded() on the concrete class.
  virtual std::int64_t Count() const = 0;
};

// Wire::Message takes the class itself and its interface as arguments and supplies the interface
// as a base, which is what lets the getters below be marked override. The item is used both for
// the rewards of a slot and for the items of a claimed reward.
class SeasonPassRewardItem final : public Wire::Message<SeasonPassRewardItem, ISeasonPassRewardItem> {
 public:
  const std::optional<std::string>& Id() const override { return m_id; }
  // Setters of this kind take the value by copy and move it into place, so a caller passing a
  // temporary or a moved string avoids a second copy. Passing std::nullopt clears the field.
  void SetId(std::optional<std::string> value) { m_id = std::move(value); }
  const std::optional<std::string>& CountDecoded() const { return m_countDecoded; }
  // Stores the text as given without checking that it is a number. Any parsing happens later, in
  // Count().
  void SetCountDecoded(std::optional<std::string> value) { m_countDecoded = std::move(value); }

  // Parses the stored text on every call and caches nothing, so a new value from SetCountDecoded()
  // is seen at once. With "250" stored the result is 250. Keep the result in a local variable when
  // it is needed repeatedly in a loop.
  std::int64_t Count() const override { return Wire::ParseInt64View(m_countDecoded); }

  // Only declared here, because an initializer inside the class could not name the private members
  // that are declared further down. The single definition is in the source file.
  static const Wire::Fields<SeasonPassRewardItem> WireFields;

 private:
  std::optional<std::string> m_id;
  std::optional<std::string> m_countDecoded;
};

class ISeasonPassSlotReward : public IWireMessage {
 public:
  virtual Wire::ListView<ISeasonPassRewardItem> Rewards() const = 0;
  virtual const std::optional<std::string>& ImageUrl() const = 0;
};

class SeasonPassSlotReward final : public Wire::Message<SeasonPassSlotReward, ISeasonPassSlotReward> {
 public:
  const std::optional<std::vector<::Quillarc::SeasonPassRewardItem>>& RewardsDecoded() const {
    return m_rewardsDecoded;
  }
  void SetRewardsDecoded(std::optional<std::vector<::Quillarc::SeasonPassRewardItem>> value) {
    m_rewardsDecoded = std::move(value);
  }
  const std::optional<std::string>& ImageUrl() const override { return m_imageUrl; }
  void SetImageUrl(std::optional<std::string> value) { m_imageUrl = std::move(value); }

  // The elements are stored as concrete SeasonPassRewardItem objects, and this view presents them
  // through their interface. Use RewardsDecoded() to tell an unset list from one that is set but
  // empty.
  Wire::ListView<ISeasonPassRewardItem> Rewards() const override {
    return Wire::ListOf<ISeasonPassRewardItem>(m_rewardsDecoded);
  }

  static const Wire::Fields<SeasonPassSlotReward> WireFields;

 private:
  // Has three states: unset, set but empty, and set with items. The optional keeps the first two
  // apart.
  std::optional<std::vector<::Quillarc::SeasonPassRewardItem>> m_rewardsDecoded;
  std::optional<std::string> m_imageUrl;
};

class ISeasonPassRail : public IWireMessage {
 public:
  virtual Wire::MapView<ISeasonPassSlotReward> Levels() const = 0;
};

// One rail, holding its slot rewards in a map. SeasonPassConfig in turn keeps its rails in a map,
// so reaching a single item goes from config to rail, to slot, to the reward list.
class SeasonPassRail final : public Wire::Message<SeasonPassRail, ISeasonPassRail> {
 public:
  const std::optional<Wire::OrderedMap<::Quillarc::SeasonPassSlotReward>>& LevelsDecoded() const {
    return m_levelsDecoded;
  }
  void SetLevelsDecoded(std::optional<Wire::OrderedMap<::Quillarc::SeasonPassSlotReward>> value) {
    m_levelsDecoded = std::move(value);
  }

  Wire::MapView<ISeasonPassSlotReward> Levels() const override {
    return Wire::MapOf<ISeasonPassSlotReward>(m_levelsDecoded);
  }

  static const Wire::Fields<SeasonPassRail> WireFields;

 private:
  std::optional<Wire::OrderedMap<::Quillarc::SeasonPassSlotReward>> m_levelsDecoded;
};

class ISeasonPassXpRequirement : public IWireMessage {
 public:
  virtual std::int32_t StartingLevel() const = 0;
  virtual std::int32_t XpPerLevel() const = 0;
};

// A pair of plain integers with no text form, so the getters return the members directly and there
// are no Decoded accessors.
class SeasonPassXpRequirement final
    : public Wire::Message<SeasonPassXpRequirement, ISeasonPassXpRequirement> {
 public:
  std::int32_t StartingLevel() const override { return m_startingLevel; }
  void SetStartingLevel(std::int32_t value) { m_startingLevel = value; }
  std::int32_t XpPerLevel() const override { return m_xpPerLevel; }
  void SetXpPerLevel(std::int32_t value) { m_xpPerLevel = value; }

  static const Wire::Fields<SeasonPassXpRequirement> WireFields;

 private:
  // The braces set the integers to zero in a default-constructed message. As they are not
  // optional, a starting level of 0 and one that was never set look the same.
  std::int32_t m_startingLevel{};
  std::int32_t m_xpPerLevel{};
};

class ISeasonPassAsset : public IWireMessage {
 public:
  virtual const std::optional<std::string>& Type() const = 0;
  virtual const std::optional<std::string>& Data() const = 0;
  virtual std::int32_t Version() const = 0;
};

// Type and data are handed on as opaque optional strings. Nothing in this class interprets the
// data according to the type or the version.
class SeasonPassAsset final : public Wire::Message<SeasonPassAsset, ISeasonPassAsset> {
 public:
  const std::optional<std::string>& Type() const override { return m_type; }
  void SetType(std::optional<std::string> value) { m_type = std::move(value); }
  const std::optional<std::string>& Data() const override { return m_data; }
  void SetData(std::optional<std::string> value) { m_data = std::move(value); }
  std::int32_t Version() const override { return m_version; }
  void SetVersion(std::int32_t value) { m_version = value; }

  static const Wire::Fields<SeasonPassAsset> WireFields;

 private:
  std::optional<std::string> m_type;
  std::optional<std::string> m_data;
  std::int32_t m_version{};
};

// Describes the pass itself and holds nothing about a particular player; that part is in
// ISeasonPassUserProgress. SeasonPassData puts the two side by side.
class ISeasonPassConfig : public IWireMessage {
 public:
  virtual const std::optional<std::string>& PassId() const = 0;
  // The dates are bare integers whose unit is not expressed in the type. Compare them only with
  // values known to use the same unit.
  virtual std::int64_t StartDate() const = 0;
  virtual std::int64_t EndDate() const = 0;
  virtual std::int32_t TotalLevels() const = 0;
  virtual Wire::ListView<ISeasonPassXpRequirement> XpLevelRequirements() const = 0;
  virtual bool AllowExpiredClaims() const = 0;
  virtual Wire::MapView<ISeasonPassRail> RailRewards() const = 0;
  virtual Wire::MapView<ISeasonPassAsset> Assets() const = 0;
};

// The largest of the nested messages. It mixes the three storage styles: plain scalars returned as
// they are, 64-bit dates kept as text, and containers of messages exposed through views.
class SeasonPassConfig final : public Wire::Message<SeasonPassConfig, ISeasonPassConfig> {
 public:
  const std::optional<std::string>& PassId() const override { return m_passId; }
  void SetPassId(std::optional<std::string> value) { m_passId = std::move(value); }
  const std::optional<std::string>& StartDateDecoded() const { return m_startDateDecoded; }
  void SetStartDateDecoded(std::optional<std::string> value) { m_startDateDecoded = std::move(value); }
  const std::optional<std::string>& EndDateDecoded() const { return m_endDateDecoded; }
  void SetEndDateDecoded(std::optional<std::string> value) { m_endDateDecoded = std::move(value); }
  std::int32_t TotalLevels() const override { return m_totalLevels; }
  void SetTotalLevels(std::int32_t value) { m_totalLevels = value; }
  const std::optional<std::vector<::Quillarc::SeasonPassXpRequirement>>& XpLevelRequirementsDecoded() const {
    return m_xpLevelRequirementsDecoded;
  }
  // Replaces the whole list, keeping the order in which the caller supplied the entries. There is
  // no call to append one requirement, so to add one, copy the list, extend it and set it again.
  void SetXpLevelRequirementsDecoded(std::optional<std::vector<::Quillarc::SeasonPassXpRequirement>> value) {
    m_xpLevelRequirementsDecoded = std::move(value);
  }
  bool AllowExpiredClaims() const override { return m_allowExpiredClaims; }
  void SetAllowExpiredClaims(bool value) { m_allowExpiredClaims = value; }
  const std::optional<Wire::OrderedMap<::Quillarc::SeasonPassRail>>& RailRewardsDecoded() const {
    return m_railRewardsDecoded;
  }
  void SetRailRewardsDecoded(std::optional<Wire::OrderedMap<::Quillarc::SeasonPassRail>> value) {
    m_railRewardsDecoded = std::move(value);
  }
  const std::optional<Wire::OrderedMap<::Quillarc::SeasonPassAsset>>& AssetsDecoded() const {
    return m_assetsDecoded;
  }
  void SetAssetsDecoded(std::optional<Wire::OrderedMap<::Quillarc::SeasonPassAsset>> value) {
    m_assetsDecoded = std::move(value);
  }

  // Reads the text set through SetStartDateDecoded(). No check relates this date to EndDate(), as
  // each is parsed separately from its own member.
  std::int64_t StartDate() const override { return Wire::ParseInt64View(m_startDateDecoded); }
  std::int64_t EndDate() const override { return Wire::ParseInt64View(m_endDateDecoded); }
  Wire::ListView<ISeasonPassXpRequirement> XpLevelRequirements() const override {
    return Wire::ListOf<ISeasonPassXpRequirement>(m_xpLevelRequirementsDecoded);
  }
  // Exposes the stored SeasonPassRail objects by interface, so a reader can go on to Levels()
  // without knowing the concrete classes.
  Wire::MapView<ISeasonPassRail> RailRewards() const override {
    return Wire::MapOf<ISeasonPassRail>(m_railRewardsDecoded);
  }
  Wire::MapView<ISeasonPassAsset> Assets() const override {
    return Wire::MapOf<ISeasonPassAsset>(m_assetsDecoded);
  }

  static const Wire::Fields<SeasonPassConfig> WireFields;

 private:
  std::optional<std::string> m_passId;
  std::optional<std::string> m_startDateDecoded;
  std::optional<std::string> m_endDateDecoded;
  // Independent of the lists and maps in this class: setting rewards or requirements does not
  // update it, so whoever fills the message must set it as well.
  std::int32_t m_totalLevels{};
  std::optional<std::vector<::Quillarc::SeasonPassXpRequirement>> m_xpLevelRequirementsDecoded;
  bool m_allowExpiredClaims{};
  std::optional<Wire::OrderedMap<::Quillarc::SeasonPassRail>> m_railRewardsDecoded;
  std::optional<Wire::OrderedMap<::Quillarc::SeasonPassAsset>> m_assetsDecoded;
};

class ISeasonPassClaimedLevels : public IWireMessage {
 public:
  virtual std::span<const std::int32_t> Levels() const = 0;
};

// Wraps a single list of integers in a message of its own, which lets it serve as the value type
// of the claimed-rewards map in SeasonPassUserProgress.
class SeasonPassClaimedLevels final
    : public Wire::Message<SeasonPassClaimedLevels, ISeasonPassClaimedLevels> {
 public:
  const std::optional<std::vector<std::int32_t>>& LevelsDecoded() const { return m_levelsDecoded; }
  void SetLevelsDecoded(std::optional<std::vector<std::int32_t>> value) {
    m_levelsDecoded = std::move(value);
  }

  // A span does not own its elements, so it is usable only while this message lives and its list
  // is not replaced. Copy the numbers before calling SetLevelsDecoded() or letting the message go.
  std::span<const std::int32_t> Levels() const override { return Wire::ViewOf(m_levelsDecoded); }

  static const Wire::Fields<SeasonPassClaimedLevels> WireFields;

 private:
  std::optional<std::vector<std::int32_t>> m_levelsDecoded;
};

// The state of one player in one pass. The same type is returned by the pass, progress, claim and
// experience messages, so a reader can process progress in one way wherever it came from.
class ISeasonPassUserProgress : public IWireMessage {
 public:
  virtual const std::optional<std::string>& PassId() const = 0;
  virtual std::int64_t CurrentXp() const = 0;
  virtual std::int32_t CurrentLevel() const = 0;
  virtual std::int64_t StartDate() const = 0;
  virtual std::int64_t EndDate() const = 0;
  virtual bool Completed() const = 0;
  virtual std::int32_t TierAwardedLevels() const = 0;
  virtual Wire::MapView<ISeasonPassClaimedLevels> ClaimedRewards() const = 0;
};

// Five messages here embed this class by value, so a field added to it becomes part of each of
// them. Copying one of those messages copies its progress too, and later changes to the copy do
// not reach the source.
class SeasonPassUserProgress final : public Wire::Message<SeasonPassUserProgress, ISeasonPassUserProgress> {
 public:
  const std::optional<std::string>& PassId() const override { return m_passId; }
  void SetPassId(std::optional<std::string> value) { m_passId = std::move(value); }
  const std::optional<std::string>& CurrentXpDecoded() const { return m_currentXpDecoded; }
  void SetCurrentXpDecoded(std::optional<std::string> value) { m_currentXpDecoded = std::move(value); }
  std::int32_t CurrentLevel() const override { return m_currentLevel; }
  void SetCurrentLevel(std::int32_t value) { m_currentLevel = value; }
  const std::optional<std::string>& StartDateDecoded() const { return m_startDateDecoded; }
  void SetStartDateDecoded(std::optional<std::string> value) { m_startDateDecoded = std::move(value); }
  const std::optional<std::string>& EndDateDecoded() const { return m_endDateDecoded; }
  void SetEndDateDecoded(std::optional<std::string> value) { m_endDateDecoded = std::move(value); }
  // A stored flag, not a result worked out from the level or the experience. Calling
  // SetCurrentLevel() leaves it as it was.
  bool Completed() const override { return m_completed; }
  void SetCompleted(bool value) { m_completed = value; }
  std::int32_t TierAwardedLevels() const override { return m_tierAwardedLevels; }
  void SetTierAwardedLevels(std::int32_t value) { m_tierAwardedLevels = value; }
  const std::optional<Wire::OrderedMap<::Quillarc::SeasonPassClaimedLevels>>& ClaimedRewardsDecoded() const {
    return m_claimedRewardsDecoded;
  }
  void SetClaimedRewardsDecoded(std::optional<Wire::OrderedMap<::Quillarc::SeasonPassClaimedLevels>> value) {
    m_claimedRewardsDecoded = std::move(value);
  }

  // Experience is 64-bit and kept as text, while the level is a 32-bit integer kept as a number.
  // The two are set separately, and neither is derived from the other here.
  std::int64_t CurrentXp() const override { return Wire::ParseInt64View(m_currentXpDecoded); }
  std::int64_t StartDate() const override { return Wire::ParseInt64View(m_startDateDecoded); }
  std::int64_t EndDate() const override { return Wire::ParseInt64View(m_endDateDecoded); }
  // Each map value is a SeasonPassClaimedLevels, so the claimed levels are reached by taking an
  // entry and then calling Levels() on it.
  Wire::MapView<ISeasonPassClaimedLevels> ClaimedRewards() const override {
    return Wire::MapOf<ISeasonPassClaimedLevels>(m_claimedRewardsDecoded);
  }

  static const Wire::Fields<SeasonPassUserProgress> WireFields;

 private:
  std::optional<std::string> m_passId;
  std::optional<std::string> m_currentXpDecoded;
  std::int32_t m_currentLevel{};
  std::optional<std::string> m_startDateDecoded;
  std::optional<std::string> m_endDateDecoded;
  bool m_completed{};
  std::int32_t m_tierAwardedLevels{};
  // Records level numbers only, without the items that were given. The items of a claim are found
  // in SeasonPassClaimedReward.
  std::optional<Wire::OrderedMap<::Quillarc::SeasonPassClaimedLevels>> m_claimedRewardsDecoded;
};

class ISeasonPassData : public IWireMessage {
 public:
  // Config and progress are optional parts, so they come back as pointers, which can stand for
  // absence where a reference could not. Test the pointer before using it.
  virtual const ISeasonPassConfig* Config() const = 0;
  virtual const ISeasonPassUserProgress* UserProgress() const = 0;
  virtual std::span<const std::string> AvailableRails() const = 0;
};

// One entry of the GetSeasonPassResponseV2 list. It has no pass id of its own; the id is read from
// the config or from the progress, each of which stores one.
class SeasonPassData final : public Wire::Message<SeasonPassData, ISeasonPassData> {
 public:
  const std::optional<::Quillarc::SeasonPassConfig>& ConfigDecoded() const { return m_configDecoded; }
  void SetConfigDecoded(std::optional<::Quillarc::SeasonPassConfig> value) {
    m_configDecoded = std::move(value);
  }
  const std::optional<::Quillarc::SeasonPassUserProgress>& UserProgressDecoded() const {
    return m_userProgressDecoded;
  }
  // Overwrites the nested progress as a whole. The stored object can be read through the accessors
  // but not edited in place, so a partial change means copying it, altering the copy and setting
  // it back.
  void SetUserProgressDecoded(std::optional<::Quillarc::SeasonPassUserProgress> value) {
    m_userProgressDecoded = std::move(value);
  }
  const std::optional<std::vector<std::string>>& AvailableRailsDecoded() const {
    return m_availableRailsDecoded;
  }
  void SetAvailableRailsDecoded(std::optional<std::vector<std::string>> value) {
    m_availableRailsDecoded = std::move(value);
  }

  // The pointer refers to an object this class does not give away, so the caller must not delete
  // it. Do not keep it past the life of the message or across a call to SetConfigDecoded().
  const ISeasonPassConfig* Config() const override {
    return Wire::NestedOf<ISeasonPassConfig>(m_configDecoded);
  }
  const ISeasonPassUserProgress* UserProgress() const override {
    return Wire::NestedOf<ISeasonPassUserProgress>(m_userProgressDecoded);
  }
  // A non-owning span over the strings in this message. Replacing the list or destroying the
  // message leaves an earlier span dangling.
  std::span<const std::string> AvailableRails() const override {
    return Wire::ViewOf(m_availableRailsDecoded);
  }

  static const Wire::Fields<SeasonPassData> WireFields;

 private:
  std::optional<::Quillarc::SeasonPassConfig> m_configDecoded;
  std::optional<::Quillarc::SeasonPassUserProgress> m_userProgressDecoded;
  std::optional<std::vector<std::string>> m_availableRailsDecoded;
};

class IGetSeasonPassRequestV2 : public IWireMessage {
 public:
  virtual const std::optional<std::string>& PassId() const = 0;
};

// The pass id is optional, so a request can be built without naming a pass. What the receiver does
// in that case is not decided by this class.
class GetSeasonPassRequestV2 final : public Wire::Message<GetSeasonPassRequestV2, IGetSeasonPassRequestV2> {
 public:
  const std::optional<std::string>& PassId() const override { return m_passId; }
  void SetPassId(std::optional<std::string> value) { m_passId = std::move(value); }

  static const Wire::Fields<GetSeasonPassRequestV2> WireFields;

 private:
  std::optional<std::string> m_passId;
};

class IGetSeasonPassResponseV2 : public IWireMessage {
 public:
  virtual Wire::ListView<ISeasonPassData> Passes() const = 0;
  virtual std::int64_t CurrentTime() const = 0;
};

// Holds a list of passes, each with its own config and progress, together with one time value that
// applies to the response as a whole.
class GetSeasonPassResponseV2 final
    : public Wire::Message<GetSeasonPassResponseV2, IGetSeasonPassResponseV2> {
 public:
  const std::optional<std::vector<::Quillarc::SeasonPassData>>& PassesDecoded() const {
    return m_passesDecoded;
  }
  void SetPassesDecoded(std::optional<std::vector<::Quillarc::SeasonPassData>> value) {
    m_passesDecoded = std::move(value);
  }
  const std::optional<std::string>& CurrentTimeDecoded() const { return m_currentTimeDecoded; }
  void SetCurrentTimeDecoded(std::optional<std::string> value) { m_currentTimeDecoded = std::move(value); }

  Wire::ListView<ISeasonPassData> Passes() const override {
    return Wire::ListOf<ISeasonPassData>(m_passesDecoded);
  }
  // Has the same storage and return type as the start and end dates, text read as a 64-bit
  // integer. It returns the value that was set and does not read a clock.
  std::int64_t CurrentTime() const override { return Wire::ParseInt64View(m_currentTimeDecoded); }

  static const Wire::Fields<GetSeasonPassResponseV2> WireFields;

 private:
  std::optional<std::vector<::Quillarc::SeasonPassData>> m_passesDecoded;
  std::optional<std::string> m_currentTimeDecoded;
};

class ISeasonPassRewardClaimSpec : public IWireMessage {
 public:
  virtual const std::optional<std::string>& RailId() const = 0;
  virtual std::span<const std::int32_t> Levels() const = 0;
};

// Names one rail and several levels on it, so claiming levels 3, 4 and 5 of a rail takes one spec
// holding three numbers. Claims on a second rail need a second spec.
class SeasonPassRewardClaimSpec final
    : public Wire::Message<SeasonPassRewardClaimSpec, ISeasonPassRewardClaimSpec> {
 public:
  const std::optional<std::string>& RailId() const override { return m_railId; }
  void SetRailId(std::optional<std::string> value) { m_railId = std::move(value); }
  const std::optional<std::vector<std::int32_t>>& LevelsDecoded() const { return m_levelsDecoded; }
  void SetLevelsDecoded(std::optional<std::vector<std::int32_t>> value) {
    m_levelsDecoded = std::move(value);
  }

  std::span<const std::int32_t> Levels() const override { return Wire::ViewOf(m_levelsDecoded); }

  static const Wire::Fields<SeasonPassRewardClaimSpec> WireFields;

 private:
  std::optional<std::string> m_railId;
  std::optional<std::vector<std::int32_t>> m_levelsDecoded;
};

class IClaimSeasonPassRewardsRequest : public IWireMessage {
 public:
  virtual const std::optional<std::string>& PassId() const = 0;
  virtual Wire::ListView<ISeasonPassRewardClaimSpec> Claims() const = 0;
  virtual const std::optional<std::string>& RequestId() const = 0;
};

// Groups the specs for one pass under one request id. The pass id is given once here and is not
// repeated in the specs.
class ClaimSeasonPassRewardsRequest final
    : public Wire::Message<ClaimSeasonPassRewardsRequest, IClaimSeasonPassRewardsRequest> {
 public:
  const std::optional<std::string>& PassId() const override { return m_passId; }
  void SetPassId(std::optional<std::string> value) { m_passId = std::move(value); }
  const std::optional<std::vector<::Quillarc::SeasonPassRewardClaimSpec>>& ClaimsDecoded() const {
    return m_claimsDecoded;
  }
  void SetClaimsDecoded(std::optional<std::vector<::Quillarc::SeasonPassRewardClaimSpec>> value) {
    m_claimsDecoded = std::move(value);
  }
  const std::optional<std::string>& RequestId() const override { return m_requestId; }
  // Stores the id exactly as given and does not create one. A caller that retries a claim has to
  // send the same id again, since a new one would make it a different request.
  void SetRequestId(std::optional<std::string> value) { m_requestId = std::move(value); }

  Wire::ListView<ISeasonPassRewardClaimSpec> Claims() const override {
    return Wire::ListOf<ISeasonPassRewardClaimSpec>(m_claimsDecoded);
  }

  static const Wire::Fields<ClaimSeasonPassRewardsRequest> WireFields;

 private:
  std::optional<std::string> m_passId;
  std::optional<std::vector<::Quillarc::SeasonPassRewardClaimSpec>> m_claimsDecoded;
  std::optional<std::string> m_requestId;
};

class ISeasonPassClaimedReward : public IWireMessage {
 public:
  virtual const std::optional<std::string>& RailId() const = 0;
  virtual std::int32_t Level() const = 0;
  virtual Wire::ListView<ISeasonPassRewardItem> Items() const = 0;
};

// Pairs one rail and one level with the items for it. Three levels on one rail would therefore
// take three of these entries, where the request could list them in a single spec.
class SeasonPassClaimedReward final
    : public Wire::Message<SeasonPassClaimedReward, ISeasonPassClaimedReward> {
 public:
  const std::optional<std::string>& RailId() const override { return m_railId; }
  void SetRailId(std::optional<std::string> value) { m_railId = std::move(value); }
  std::int32_t Level() const override { return m_level; }
  void SetLevel(std::int32_t value) { m_level = value; }
  const std::optional<std::vector<::Quillarc::SeasonPassRewardItem>>& ItemsDecoded() const {
    return m_itemsDecoded;
  }
  void SetItemsDecoded(std::optional<std::vector<::Quillarc::SeasonPassRewardItem>> value) {
    m_itemsDecoded = std::move(value);
  }

  Wire::ListView<ISeasonPassRewardItem> Items() const override {
    return Wire::ListOf<ISeasonPassRewardItem>(m_itemsDecoded);
  }

  static const Wire::Fields<SeasonPassClaimedReward> WireFields;

 private:
  std::optional<std::string> m_railId;
  std::int32_t m_level{};
  std::optional<std::vector<::Quillarc::SeasonPassRewardItem>> m_itemsDecoded;
};

// Carries a success flag, the claims, the progress and the granted package as independent parts.
// Check the flag and both pointers separately, as the types do not tie a true flag to the presence
// of the others.
class IClaimSeasonPassRewardsResponse : public IWireMessage {
 public:
  virtual bool Success() const = 0;
  virtual Wire::ListView<ISeasonPassClaimedReward> ClaimedRewards() const = 0;
  virtual const ISeasonPassUserProgress* UserProgress() const = 0;
  virtual const IRewardPackageResponse* GrantedRewards() const = 0;
};

class ClaimSeasonPassRewardsResponse final
    : public Wire::Message<ClaimSeasonPassRewardsResponse, IClaimSeasonPassRewardsResponse> {
 public:
  bool Success() const override { return m_success; }
  void SetSuccess(bool value) { m_success = value; }
  const std::optional<std::vector<::Quillarc::SeasonPassClaimedReward>>& ClaimedRewardsDecoded() const {
    return m_claimedRewardsDecoded;
  }
  void SetClaimedRewardsDecoded(std::optional<std::vector<::Quillarc::SeasonPassClaimedReward>> value) {
    m_claimedRewardsDecoded = std::move(value);
  }
  const std::optional<::Quillarc::SeasonPassUserProgress>& UserProgressDecoded() const {
    return m_userProgressDecoded;
  }
  void SetUserProgressDecoded(std::optional<::Quillarc::SeasonPassUserProgress> value) {
    m_userProgressDecoded = std::move(value);
  }
  // The reward package type comes from the included RewardPackageResponse.hpp. As it is held by
  // value, the include is required and a forward declaration would not be enough.
  const std::optional<::Quillarc::RewardPackageResponse>& GrantedRewardsDecoded() const {
    return m_grantedRewardsDecoded;
  }
  void SetGrantedRewardsDecoded(std::optional<::Quillarc::RewardPackageResponse> value) {
    m_grantedRewardsDecoded = std::move(value);
  }

  Wire::ListView<ISeasonPassClaimedReward> ClaimedRewards() const override {
    return Wire::ListOf<ISeasonPassClaimedReward>(m_claimedRewardsDecoded);
  }
  const ISeasonPassUserProgress* UserProgress() const override {
    return Wire::NestedOf<ISeasonPassUserProgress>(m_userProgressDecoded);
  }
  // Gives the package by its interface, under the same ownership rule as UserProgress(): this
  // message owns the object and the caller only looks at it.
  const IRewardPackageResponse* GrantedRewards() const override {
    return Wire::NestedOf<IRewardPackageResponse>(m_grantedRewardsDecoded);
  }

  static const Wire::Fields<ClaimSeasonPassRewardsResponse> WireFields;

 private:
  // Starts as false, so a response that nobody has filled in does not read as a success.
  bool m_success{};
  std::optional<std::vector<::Quillarc::SeasonPassClaimedReward>> m_claimedRewardsDecoded;
  std::optional<::Quillarc::SeasonPassUserProgress> m_userProgressDecoded;
  std::optional<::Quillarc::RewardPackageResponse> m_grantedRewardsDecoded;
};

class IGetSeasonPassProgressRequest : public IWireMessage {
 public:
  virtual const std::optional<std::string>& PassId() const = 0;
};

class GetSeasonPassProgressRequest final
    : public Wire::Message<GetSeasonPassProgressRequest, IGetSeasonPassProgressRequest> {
 public:
  const std::optional<std::string>& PassId() const override { return m_passId; }
  void SetPassId(std::optional<std::string> value) { m_passId = std::move(value); }

  static const Wire::Fields<GetSeasonPassProgressRequest> WireFields;

 private:
  std::optional<std::string> m_passId;
};

class IGetSeasonPassProgressResponse : public IWireMessage {
 public:
  virtual const ISeasonPassUserProgress* UserProgress() const = 0;
  virtual std::int64_t CurrentTime() const = 0;
  virtual std::span<const std::string> AvailableRails() const = 0;
};

// Holds the same progress and rail list as SeasonPassData but no config, and adds the time. A
// caller that needs level requirements or rewards must take them from a SeasonPassData.
class GetSeasonPassProgressResponse final
    : public Wire::Message<GetSeasonPassProgressResponse, IGetSeasonPassProgressResponse> {
 public:
  const std::optional<::Quillarc::SeasonPassUserProgress>& UserProgressDecoded() const {
    return m_userProgressDecoded;
  }
  void SetUserProgressDecoded(std::optional<::Quillarc::SeasonPassUserProgress> value) {
    m_userProgressDecoded = std::move(value);
  }
  const std::optional<std::string>& CurrentTimeDecoded() const { return m_currentTimeDecoded; }
  void SetCurrentTimeDecoded(std::optional<std::string> value) { m_currentTimeDecoded = std::move(value); }
  const std::optional<std::vector<std::string>>& AvailableRailsDecoded() const {
    return m_availableRailsDecoded;
  }
  void SetAvailableRailsDecoded(std::optional<std::vector<std::string>> value) {
    m_availableRailsDecoded = std::move(value);
  }

  const ISeasonPassUserProgress* UserProgress() const override {
    return Wire::NestedOf<ISeasonPassUserProgress>(m_userProgressDecoded);
  }
  std::int64_t CurrentTime() const override { return Wire::ParseInt64View(m_currentTimeDecoded); }
  std::span<const std::string> AvailableRails() const override {
    return Wire::ViewOf(m_availableRailsDecoded);
  }

  static const Wire::Fields<GetSeasonPassProgressResponse> WireFields;

 private:
  std::optional<::Quillarc::SeasonPassUserProgress> m_userProgressDecoded;
  std::optional<std::string> m_currentTimeDecoded;
  std::optional<std::vector<std::string>> m_availableRailsDecoded;
};

class IEarnXPFromGameEventRequest : public IWireMessage {
 public:
  virtual const std::optional<std::string>& RequestId() const = 0;
  virtual const std::optional<std::string>& EventType() const = 0;
};

// Names the event by type and carries no amount of experience. The amounts come back in the
// response, as XpEarned() and BaseXp().
class EarnXPFromGameEventRequest final
    : public Wire::Message<EarnXPFromGameEventRequest, IEarnXPFromGameEventRequest> {
 public:
  const std::optional<std::string>& RequestId() const override { return m_requestId; }
  void SetRequestId(std::optional<std::string> value) { m_requestId = std::move(value); }
  const std::optional<std::string>& EventType() const override { return m_eventType; }
  void SetEventType(std::optional<std::string> value) { m_eventType = std::move(value); }

  static const Wire::Fields<EarnXPFromGameEventRequest> WireFields;

 private:
  std::optional<std::string> m_requestId;
  std::optional<std::string> m_eventType;
};

// Gives the level before and after as two separate numbers, so a reader can detect a level-up from
// this message alone. For example, a previous level of 4 and a current level of 6 mean two levels
// gained.
class IEarnXPFromGameEventResponse : public IWireMessage {
 public:
  virtual bool Success() const = 0;
  virtual std::int64_t XpEarned() const = 0;
  virtual std::int64_t BaseXp() const = 0;
  virtual double Multiplier() const = 0;
  virtual std::int32_t PreviousLevel() const = 0;
  virtual std::int32_t CurrentLevel() const = 0;
  virtual const std::optional<std::string>& Reason() const = 0;
  virtual const ISeasonPassUserProgress* UserProgress() const = 0;
};

// Earned experience, base experience and multiplier are three stored values. No getter computes
// one from the others, so code that fills the response must set all three consistently.
class EarnXPFromGameEventResponse final
    : public Wire::Message<EarnXPFromGameEventResponse, IEarnXPFromGameEventResponse> {
 public:
  bool Success() const override { return m_success; }
  void SetSuccess(bool value) { m_success = value; }
  const std::optional<std::string>& XpEarnedDecoded() const { return m_xpEarnedDecoded; }
  void SetXpEarnedDecoded(std::optional<std::string> value) { m_xpEarnedDecoded = std::move(value); }
  const std::optional<std::string>& BaseXpDecoded() const { return m_baseXpDecoded; }
  void SetBaseXpDecoded(std::optional<std::string> value) { m_baseXpDecoded = std::move(value); }
  double Multiplier() const override { return m_multiplier; }
  void SetMultiplier(double value) { m_multiplier = value; }
  std::int32_t PreviousLevel() const override { return m_previousLevel; }
  void SetPreviousLevel(std::int32_t value) { m_previousLevel = value; }
  std::int32_t CurrentLevel() const override { return m_currentLevel; }
  void SetCurrentLevel(std::int32_t value) { m_currentLevel = value; }
  const std::optional<std::string>& Reason() const override { return m_reason; }
  void SetReason(std::optional<std::string> value) { m_reason = std::move(value); }
  // Unlike UserProgress(), this gives the optional itself with the concrete type, so its
  // has_value() shows whether progress was set at all.
  const std::optional<::Quillarc::SeasonPassUserProgress>& UserProgressDecoded() const {
    return m_userProgressDecoded;
  }
  void SetUserProgressDecoded(std::optional<::Quillarc::SeasonPassUserProgress> value) {
    m_userProgressDecoded = std::move(value);
  }

  std::int64_t XpEarned() const override { return Wire::ParseInt64View(m_xpEarnedDecoded); }
  std::int64_t BaseXp() const override { return Wire::ParseInt64View(m_baseXpDecoded); }
  const ISeasonPassUserProgress* UserProgress() const override {
    return Wire::NestedOf<ISeasonPassUserProgress>(m_userProgressDecoded);
  }

  static const Wire::Fields<EarnXPFromGameEventResponse> WireFields;

 private:
  bool m_success{};
  std::optional<std::string> m_xpEarnedDecoded;
  std::optional<std::string> m_baseXpDecoded;
  // Starts at 0.0, not 1.0. Code that builds a response with no bonus has to set 1.0 explicitly,
  // or readers will see a factor of zero.
  double m_multiplier{};
  std::int32_t m_previousLevel{};
  std::int32_t m_currentLevel{};
  std::optional<std::string> m_reason;
  std::optional<::Quillarc::SeasonPassUserProgress> m_userProgressDecoded;
};

class IDebugResetSeasonPassRequest : public IWireMessage {
 public:
  virtual const std::optional<std::string>& PassId() const = 0;
  virtual bool ResetInventoryItems() const = 0;
};

// The flag starts as false, so resetting inventory items has to be asked for explicitly through
// its setter.
class DebugResetSeasonPassRequest final
    : public Wire::Message<DebugResetSeasonPassRequest, IDebugResetSeasonPassRequest> {
 public:
  const std::optional<std::string>& PassId() const override { return m_passId; }
  void SetPassId(std::optional<std::string> value) { m_passId = std::move(value); }
  bool ResetInventoryItems() const override { return m_resetInventoryItems; }
  void SetResetInventoryItems(bool value) { m_resetInventoryItems = value; }

  static const Wire::Fields<DebugResetSeasonPassRequest> WireFields;

 private:
  std::optional<std::string> m_passId;
  bool m_resetInventoryItems{};
};

class IDebugEarnSeasonPassXPRequest : public IWireMessage {
 public:
  virtual std::int64_t Amount() const = 0;
  virtual bool SkipMultiplier() const = 0;
};

// States the amount of experience directly, in contrast to the game-event request, which sends
// only an event type.
class DebugEarnSeasonPassXPRequest final
    : public Wire::Message<DebugEarnSeasonPassXPRequest, IDebugEarnSeasonPassXPRequest> {
 public:
  const std::optional<std::string>& AmountDecoded() const { return m_amountDecoded; }
  void SetAmountDecoded(std::optional<std::string> value) { m_amountDecoded = std::move(value); }
  bool SkipMultiplier() const override { return m_skipMultiplier; }
  void SetSkipMultiplier(bool value) { m_skipMultiplier = value; }

  // The parsed value is signed, so the return type does not rule out a negative amount. The text
  // is passed on as set, with no range check in this class.
  std::int64_t Amount() const override { return Wire::ParseInt64View(m_amountDecoded); }

  static const Wire::Fields<DebugEarnSeasonPassXPRequest> WireFields;

 private:
  std::optional<std::string> m_amountDecoded;
  bool m_skipMultiplier{};
};

class IDebugEarnSeasonPassXPResponse : public IWireMessage {
 public:
  virtual bool Success() const = 0;
  virtual std::int64_t XpEarned() const = 0;
  virtual std::int32_t PreviousLevel() const = 0;
  virtual std::int32_t CurrentLevel() const = 0;
  virtual std::int64_t CurrentXp() const = 0;
  virtual double Multiplier() const = 0;
  virtual const ISeasonPassUserProgress* UserProgress() const = 0;
};

// Close to the game-event response, but it reports the current experience at the top level and has
// neither base experience nor a reason.
class DebugEarnSeasonPassXPResponse final
    : public Wire::Message<DebugEarnSeasonPassXPResponse, IDebugEarnSeasonPassXPResponse> {
 public:
  bool Success() const override { return m_success; }
  void SetSuccess(bool value) { m_success = value; }
  const std::optional<std::string>& XpEarnedDecoded() const { return m_xpEarnedDecoded; }
  void SetXpEarnedDecoded(std::optional<std::string> value) { m_xpEarnedDecoded = std::move(value); }
  std::int32_t PreviousLevel() const override { return m_previousLevel; }
  void SetPreviousLevel(std::int32_t value) { m_previousLevel = value; }
  std::int32_t CurrentLevel() const override { return m_currentLevel; }
  void SetCurrentLevel(std::int32_t value) { m_currentLevel = value; }
  const std::optional<std::string>& CurrentXpDecoded() const { return m_currentXpDecoded; }
  void SetCurrentXpDecoded(std::optional<std::string> value) { m_currentXpDecoded = std::move(value); }
  double Multiplier() const override { return m_multiplier; }
  void SetMultiplier(double value) { m_multiplier = value; }
  const std::optional<::Quillarc::SeasonPassUserProgress>& UserProgressDecoded() const {
    return m_userProgressDecoded;
  }
  void SetUserProgressDecoded(std::optional<::Quillarc::SeasonPassUserProgress> value) {
    m_userProgressDecoded = std::move(value);
  }

  std::int64_t XpEarned() const override { return Wire::ParseInt64View(m_xpEarnedDecoded); }
  // Reads this message's own text and not the one inside the nested progress. Setting one does not
  // update the other, so code that fills the response should give both the same value.
  std::int64_t CurrentXp() const override { return Wire::ParseInt64View(m_currentXpDecoded); }
  const ISeasonPassUserProgress* UserProgress() const override {
    return Wire::NestedOf<ISeasonPassUserProgress>(m_userProgressDecoded);
  }

  static const Wire::Fields<DebugEarnSeasonPassXPResponse> WireFields;

 private:
  bool m_success{};
  std::optional<std::string> m_xpEarnedDecoded;
  std::int32_t m_previousLevel{};
  std::int32_t m_currentLevel{};
  std::optional<std::string> m_currentXpDecoded;
  double m_multiplier{};
  std::optional<::Quillarc::SeasonPassUserProgress> m_userProgressDecoded;
};

}  // namespace Quillarc
