/*
 * Pairs a read-only interface with a final class for every message: the class stores the values,
 * its setters fill them, and the interface hides the storage from readers. Strings are exposed as
 * the stored optional itself, while nested messages and lists pass through NestedOf, ListOf or
 * ViewOf, which turn the stored optional into a pointer or a view. The Decoded getters hand out
 * the stored optional instead, so unset and empty stay apart there. Treat whatever a getter
 * returns by reference, pointer or view as borrowed from the message: fetch it again after the
 * matching setter has run, and drop it before the message dies.
 */
#pragma once
// Messages of the loyalty tiers and their engagement tasks ("enrichments" on the wire), of
// the daily reward, and four older tier forms that no procedure carries any more.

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

// The two identifiers are independent optionals; nothing in the type demands that either of them
// is set.
class IGetTierInfoParams : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual const std::optional<std::string>& LegacyVendorId() const = 0;
};

// The class passes itself to Wire::Message along with the interface to implement, so the shared
// base knows the exact type whose fields it handles.
class GetTierInfoParams final : public Wire::Message<GetTierInfoParams, IGetTierInfoParams> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  // std::nullopt clears the field, which is then not written at all, while an empty string is
  // still written as "".
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  const std::optional<std::string>& LegacyVendorId() const override { return m_legacyVendorId; }
  void SetLegacyVendorId(std::optional<std::string> value) { m_legacyVendorId = std::move(value); }

  // Being a static member, the table may name the private members below in its initialiser,
  // although that stands outside the class.
  static const Wire::Fields<GetTierInfoParams> WireFields;

 private:
  std::optional<std::string> m_userId;
  std::optional<std::string> m_legacyVendorId;
};

// Plain doubles rather than optionals: a reader cannot tell a multiplier that was never received
// from one sent as 0.
class ITierXpInfo : public IWireMessage {
 public:
  virtual double Multiplier() const = 0;
  virtual double MinMultiplier() const = 0;
  virtual double MaxMultiplier() const = 0;
};

class TierXpInfo final : public Wire::Message<TierXpInfo, ITierXpInfo> {
 public:
  double Multiplier() const override { return m_multiplier; }
  // Stored as given; the setters do not compare the multiplier with the minimum and maximum, so
  // keeping the three consistent is up to the caller.
  void SetMultiplier(double value) { m_multiplier = value; }
  double MinMultiplier() const override { return m_minMultiplier; }
  void SetMinMultiplier(double value) { m_minMultiplier = value; }
  double MaxMultiplier() const override { return m_maxMultiplier; }
  void SetMaxMultiplier(double value) { m_maxMultiplier = value; }

  static const Wire::Fields<TierXpInfo> WireFields;

 private:
  // The braces start each number at 0.0. That value remains when a fresh message is read from JSON
  // that omits the key or gives null, and it is written out again as a number.
  double m_multiplier{};
  double m_minMultiplier{};
  double m_maxMultiplier{};
};

// One enrichment with its progress and its reward. Completed and Claimed are separate flags, and
// no code here derives one from the other.
class IEnrichmentData : public IWireMessage {
 public:
  virtual const std::optional<std::string>& EnrichmentId() const = 0;
  virtual bool Completed() const = 0;
  virtual bool Claimed() const = 0;
  virtual const IRewardPackageResponse* Reward() const = 0;
};

class EnrichmentData final : public Wire::Message<EnrichmentData, IEnrichmentData> {
 public:
  const std::optional<std::string>& EnrichmentId() const override { return m_enrichmentId; }
  void SetEnrichmentId(std::optional<std::string> value) { m_enrichmentId = std::move(value); }
  bool Completed() const override { return m_completed; }
  void SetCompleted(bool value) { m_completed = value; }
  bool Claimed() const override { return m_claimed; }
  void SetClaimed(bool value) { m_claimed = value; }
  const std::optional<::Quillarc::RewardPackageResponse>& RewardDecoded() const { return m_rewardDecoded; }
  // Replaces the whole reward; std::nullopt removes it, and the reward key is then not written.
  void SetRewardDecoded(std::optional<::Quillarc::RewardPackageResponse> value) {
    m_rewardDecoded = std::move(value);
  }

  // NestedOf bridges the stored optional and the interface pointer, so callers need not know the
  // concrete reward class.
  const IRewardPackageResponse* Reward() const override {
    return Wire::NestedOf<IRewardPackageResponse>(m_rewardDecoded);
  }

  static const Wire::Fields<EnrichmentData> WireFields;

 private:
  std::optional<std::string> m_enrichmentId;
  // Both flags start as false, so a record whose JSON lacks completed and claimed reads as neither
  // completed nor claimed.
  bool m_completed{};
  bool m_claimed{};
  // Held by value, so the record owns its reward and copying the record copies the reward with it.
  std::optional<::Quillarc::RewardPackageResponse> m_rewardDecoded;
};

// A ListView rather than the std::span used for string lists: the elements are stored as
// EnrichmentData, and a span of the interface type could not step over objects of a derived class.
class IEnrichmentInfoV2 : public IWireMessage {
 public:
  virtual Wire::ListView<IEnrichmentData> Enrichments() const = 0;
};

class EnrichmentInfoV2 final : public Wire::Message<EnrichmentInfoV2, IEnrichmentInfoV2> {
 public:
  const std::optional<std::vector<::Quillarc::EnrichmentData>>& EnrichmentsDecoded() const {
    return m_enrichmentsDecoded;
  }
  // Replaces the whole list, as there is no call to add a single record. An empty vector is
  // written as [], whereas std::nullopt leaves the key out.
  void SetEnrichmentsDecoded(std::optional<std::vector<::Quillarc::EnrichmentData>> value) {
    m_enrichmentsDecoded = std::move(value);
  }

  Wire::ListView<IEnrichmentData> Enrichments() const override {
    return Wire::ListOf<IEnrichmentData>(m_enrichmentsDecoded);
  }

  static const Wire::Fields<EnrichmentInfoV2> WireFields;

 private:
  // On reading, null in place of the list leaves this unset, but null as an element inside the
  // list is an error.
  std::optional<std::vector<::Quillarc::EnrichmentData>> m_enrichmentsDecoded;
};

// Enrichment here leads to full records with flags and rewards, where IGetTierInfoResponse offers
// only lists of strings.
class IGetTierInfoResponseV2 : public IWireMessage {
 public:
  virtual const std::optional<std::string>& Tier() const = 0;
  virtual const std::optional<std::string>& Features() const = 0;
  virtual const ITierXpInfo* Xp() const = 0;
  virtual const IEnrichmentInfoV2* Enrichment() const = 0;
};

// Getting at one record takes Enrichment(), then Enrichments() on the result, then the element;
// the nested object is optional, so test for its absence before going on.
class GetTierInfoResponseV2 final : public Wire::Message<GetTierInfoResponseV2, IGetTierInfoResponseV2> {
 public:
  const std::optional<std::string>& Tier() const override { return m_tier; }
  void SetTier(std::optional<std::string> value) { m_tier = std::move(value); }
  // A single text despite the plural name; it is handed on as received, without being split or
  // parsed.
  const std::optional<std::string>& Features() const override { return m_features; }
  void SetFeatures(std::optional<std::string> value) { m_features = std::move(value); }
  const std::optional<::Quillarc::TierXpInfo>& XpDecoded() const { return m_xpDecoded; }
  void SetXpDecoded(std::optional<::Quillarc::TierXpInfo> value) { m_xpDecoded = std::move(value); }
  const std::optional<::Quillarc::EnrichmentInfoV2>& EnrichmentDecoded() const { return m_enrichmentDecoded; }
  void SetEnrichmentDecoded(std::optional<::Quillarc::EnrichmentInfoV2> value) {
    m_enrichmentDecoded = std::move(value);
  }

  const ITierXpInfo* Xp() const override { return Wire::NestedOf<ITierXpInfo>(m_xpDecoded); }
  const IEnrichmentInfoV2* Enrichment() const override {
    return Wire::NestedOf<IEnrichmentInfoV2>(m_enrichmentDecoded);
  }

  static const Wire::Fields<GetTierInfoResponseV2> WireFields;

 private:
  std::optional<std::string> m_tier;
  std::optional<std::string> m_features;
  // std::optional needs a complete type, so TierXpInfo and EnrichmentInfoV2 must stay defined
  // above this class.
  std::optional<::Quillarc::TierXpInfo> m_xpDecoded;
  std::optional<::Quillarc::EnrichmentInfoV2> m_enrichmentDecoded;
};

class IAddEnrichmentPayload : public IWireMessage {
 public:
  virtual const std::optional<std::string>& Enrichment() const = 0;
};

// Carries the enrichment as one optional string; sending several takes several messages.
class AddEnrichmentPayload final : public Wire::Message<AddEnrichmentPayload, IAddEnrichmentPayload> {
 public:
  const std::optional<std::string>& Enrichment() const override { return m_enrichment; }
  void SetEnrichment(std::optional<std::string> value) { m_enrichment = std::move(value); }

  static const Wire::Fields<AddEnrichmentPayload> WireFields;

 private:
  std::optional<std::string> m_enrichment;
};

// The list holds plain strings, so it cannot stand in for the records of IEnrichmentInfoV2, even
// though both use the same JSON key.
class IAddEnrichmentResponse : public IWireMessage {
 public:
  virtual std::span<const std::string> Enrichments() const = 0;
  virtual const ITierXpInfo* Xp() const = 0;
};

class AddEnrichmentResponse final : public Wire::Message<AddEnrichmentResponse, IAddEnrichmentResponse> {
 public:
  const std::optional<std::vector<std::string>>& EnrichmentsDecoded() const { return m_enrichmentsDecoded; }
  void SetEnrichmentsDecoded(std::optional<std::vector<std::string>> value) {
    m_enrichmentsDecoded = std::move(value);
  }
  const std::optional<::Quillarc::TierXpInfo>& XpDecoded() const { return m_xpDecoded; }
  void SetXpDecoded(std::optional<::Quillarc::TierXpInfo> value) { m_xpDecoded = std::move(value); }

  // The span copies no strings and owns none, so it is valid only while the stored vector is left
  // alone.
  std::span<const std::string> Enrichments() const override { return Wire::ViewOf(m_enrichmentsDecoded); }
  const ITierXpInfo* Xp() const override { return Wire::NestedOf<ITierXpInfo>(m_xpDecoded); }

  static const Wire::Fields<AddEnrichmentResponse> WireFields;

 private:
  std::optional<std::vector<std::string>> m_enrichmentsDecoded;
  // Unset when the answer brings no xp object, which differs from a TierXpInfo whose numbers are
  // all 0.
  std::optional<::Quillarc::TierXpInfo> m_xpDecoded;
};

class IClaimEnrichmentRewardPayload : public IWireMessage {
 public:
  virtual const std::optional<std::string>& Enrichment() const = 0;
};

// Has the same single field as AddEnrichmentPayload but is a distinct type, so the compiler
// rejects one where the other is expected.
class ClaimEnrichmentRewardPayload final
    : public Wire::Message<ClaimEnrichmentRewardPayload, IClaimEnrichmentRewardPayload> {
 public:
  const std::optional<std::string>& Enrichment() const override { return m_enrichment; }
  void SetEnrichment(std::optional<std::string> value) { m_enrichment = std::move(value); }

  static const Wire::Fields<ClaimEnrichmentRewardPayload> WireFields;

 private:
  std::optional<std::string> m_enrichment;
};

// Reward and Xp are set independently: an answer may carry either one, both or neither.
class IClaimEnrichmentResponse : public IWireMessage {
 public:
  virtual const IRewardPackageResponse* Reward() const = 0;
  virtual const ITierXpInfo* Xp() const = 0;
};

class ClaimEnrichmentResponse final
    : public Wire::Message<ClaimEnrichmentResponse, IClaimEnrichmentResponse> {
 public:
  const std::optional<::Quillarc::RewardPackageResponse>& RewardDecoded() const { return m_rewardDecoded; }
  // Leaves m_xpDecoded untouched; a reused message needs both setters called to lose its former
  // contents.
  void SetRewardDecoded(std::optional<::Quillarc::RewardPackageResponse> value) {
    m_rewardDecoded = std::move(value);
  }
  const std::optional<::Quillarc::TierXpInfo>& XpDecoded() const { return m_xpDecoded; }
  void SetXpDecoded(std::optional<::Quillarc::TierXpInfo> value) { m_xpDecoded = std::move(value); }

  const IRewardPackageResponse* Reward() const override {
    return Wire::NestedOf<IRewardPackageResponse>(m_rewardDecoded);
  }
  const ITierXpInfo* Xp() const override { return Wire::NestedOf<ITierXpInfo>(m_xpDecoded); }

  static const Wire::Fields<ClaimEnrichmentResponse> WireFields;

 private:
  std::optional<::Quillarc::RewardPackageResponse> m_rewardDecoded;
  std::optional<::Quillarc::TierXpInfo> m_xpDecoded;
};

class IClaimDailyRewardResponse : public IWireMessage {
 public:
  virtual const IRewardPackageResponse* Reward() const = 0;
};

// Unlike ClaimEnrichmentResponse it has no xp field, so multipliers have to come from another
// message.
class ClaimDailyRewardResponse final
    : public Wire::Message<ClaimDailyRewardResponse, IClaimDailyRewardResponse> {
 public:
  const std::optional<::Quillarc::RewardPackageResponse>& RewardDecoded() const { return m_rewardDecoded; }
  void SetRewardDecoded(std::optional<::Quillarc::RewardPackageResponse> value) {
    m_rewardDecoded = std::move(value);
  }

  const IRewardPackageResponse* Reward() const override {
    return Wire::NestedOf<IRewardPackageResponse>(m_rewardDecoded);
  }

  static const Wire::Fields<ClaimDailyRewardResponse> WireFields;

 private:
  std::optional<::Quillarc::RewardPackageResponse> m_rewardDecoded;
};

class IGetTierResponse : public IWireMessage {
 public:
  virtual const std::optional<std::string>& Tier() const = 0;
  virtual const std::optional<std::string>& Features() const = 0;
};

// Uses the same tier and features keys as the two GetTierInfo responses, without their nested xp
// and enrichment objects.
class GetTierResponse final : public Wire::Message<GetTierResponse, IGetTierResponse> {
 public:
  const std::optional<std::string>& Tier() const override { return m_tier; }
  void SetTier(std::optional<std::string> value) { m_tier = std::move(value); }
  const std::optional<std::string>& Features() const override { return m_features; }
  void SetFeatures(std::optional<std::string> value) { m_features = std::move(value); }

  static const Wire::Fields<GetTierResponse> WireFields;

 private:
  std::optional<std::string> m_tier;
  std::optional<std::string> m_features;
};

// Two separate lists of strings; nothing here checks that the user's entries also occur among the
// allowed ones.
class IEnrichmentInfo : public IWireMessage {
 public:
  virtual std::span<const std::string> UserEnrichments() const = 0;
  virtual std::span<const std::string> AllowedEnrichments() const = 0;
};

class EnrichmentInfo final : public Wire::Message<EnrichmentInfo, IEnrichmentInfo> {
 public:
  const std::optional<std::vector<std::string>>& UserEnrichmentsDecoded() const {
    return m_userEnrichmentsDecoded;
  }
  void SetUserEnrichmentsDecoded(std::optional<std::vector<std::string>> value) {
    m_userEnrichmentsDecoded = std::move(value);
  }
  const std::optional<std::vector<std::string>>& AllowedEnrichmentsDecoded() const {
    return m_allowedEnrichmentsDecoded;
  }
  void SetAllowedEnrichmentsDecoded(std::optional<std::vector<std::string>> value) {
    m_allowedEnrichmentsDecoded = std::move(value);
  }

  // A span has no state of its own for a missing list; use UserEnrichmentsDecoded() where that
  // matters.
  std::span<const std::string> UserEnrichments() const override {
    return Wire::ViewOf(m_userEnrichmentsDecoded);
  }
  std::span<const std::string> AllowedEnrichments() const override {
    return Wire::ViewOf(m_allowedEnrichmentsDecoded);
  }

  static const Wire::Fields<EnrichmentInfo> WireFields;

 private:
  // Reading {"userEnrichments":["a"],"allowedEnrichments":[]} gives a vector of one string here
  // and a set but empty vector below; without the second key, the latter would stay unset.
  std::optional<std::vector<std::string>> m_userEnrichmentsDecoded;
  std::optional<std::vector<std::string>> m_allowedEnrichmentsDecoded;
};

class IGetTierInfoResponse : public IWireMessage {
 public:
  virtual const std::optional<std::string>& Tier() const = 0;
  virtual const std::optional<std::string>& Features() const = 0;
  virtual const ITierXpInfo* Xp() const = 0;
  virtual const IEnrichmentInfo* Enrichment() const = 0;
};

// Differs from GetTierInfoResponseV2 only in the type behind Enrichment; the tier, features and
// multipliers are stored alike.
class GetTierInfoResponse final : public Wire::Message<GetTierInfoResponse, IGetTierInfoResponse> {
 public:
  const std::optional<std::string>& Tier() const override { return m_tier; }
  void SetTier(std::optional<std::string> value) { m_tier = std::move(value); }
  const std::optional<std::string>& Features() const override { return m_features; }
  void SetFeatures(std::optional<std::string> value) { m_features = std::move(value); }
  const std::optional<::Quillarc::TierXpInfo>& XpDecoded() const { return m_xpDecoded; }
  void SetXpDecoded(std::optional<::Quillarc::TierXpInfo> value) { m_xpDecoded = std::move(value); }
  const std::optional<::Quillarc::EnrichmentInfo>& EnrichmentDecoded() const { return m_enrichmentDecoded; }
  void SetEnrichmentDecoded(std::optional<::Quillarc::EnrichmentInfo> value) {
    m_enrichmentDecoded = std::move(value);
  }

  const ITierXpInfo* Xp() const override { return Wire::NestedOf<ITierXpInfo>(m_xpDecoded); }
  const IEnrichmentInfo* Enrichment() const override {
    return Wire::NestedOf<IEnrichmentInfo>(m_enrichmentDecoded);
  }

  static const Wire::Fields<GetTierInfoResponse> WireFields;

 private:
  std::optional<std::string> m_tier;
  std::optional<std::string> m_features;
  std::optional<::Quillarc::TierXpInfo> m_xpDecoded;
  // EnrichmentInfo must be complete at this point, so its definition cannot move below this class.
  std::optional<::Quillarc::EnrichmentInfo> m_enrichmentDecoded;
};

class IEnrichmentList : public IWireMessage {
 public:
  virtual std::span<const std::string> Enrichments() const = 0;
};

// Stores its list under the same key and in the same type as AddEnrichmentResponse, but without
// multipliers.
class EnrichmentList final : public Wire::Message<EnrichmentList, IEnrichmentList> {
 public:
  const std::optional<std::vector<std::string>>& EnrichmentsDecoded() const { return m_enrichmentsDecoded; }
  // The vector is taken by value: pass it with std::move to avoid copying the strings.
  void SetEnrichmentsDecoded(std::optional<std::vector<std::string>> value) {
    m_enrichmentsDecoded = std::move(value);
  }

  std::span<const std::string> Enrichments() const override { return Wire::ViewOf(m_enrichmentsDecoded); }

  static const Wire::Fields<EnrichmentList> WireFields;

 private:
  std::optional<std::vector<std::string>> m_enrichmentsDecoded;
};

}  // namespace Quillarc
