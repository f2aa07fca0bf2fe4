#pragma once
// The live season pass: one pass's configuration and the player's progress in it, its status
// by dates, the rails of reward slots with their unlocked, claimed and claimable flags, and
// the level maths over the experience table. The season pass system builds it from a fetched
// pass and keeps it up to date; everyone else reads it.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/seasonpass/SeasonPassRecords.hpp"

namespace Quillarc::Framework::Systems::SeasonPass {

class SeasonPassDataV2;

struct RailCost {
  std::string Id;
  std::int64_t Quantity = 0;
};

class SeasonPassSlotRewardV2 {
 public:
  // A slot by rail and level; its text form "<rail id>_<level>" is how the device stores it.
  struct SlotRewardId {
    std::string RailId;
    std::int32_t Level = 0;

    bool IsPremium() const { return RailId.find("Premium") != std::string::npos; }
    std::string ToString() const { return RailId + "_" + std::to_string(Level); }
    // The level follows the last underscore, so a rail id may hold underscores of its own.
    static bool TryParse(const std::string& text, SlotRewardId& id);
    friend bool operator==(const SlotRewardId&, const SlotRewardId&) = default;
  };

  std::string RailID;
  std::int32_t Level = 0;
  // The configuration's list, shared.
  std::shared_ptr<const std::vector<RewardItem>> Items;
  std::string ImageURL;
  bool IsUnlocked = false;
  bool IsClaimed = false;
  bool CanClaim = false;

  SlotRewardId Id() const { return {RailID, Level}; }
};

class SeasonPassRailV2 {
 public:
  AERORIG_NESTED_ENUM(RailType, std::int32_t, (Free, 0), (Premium, 1));

  std::string RailID;
  bool IsOwned = false;
  // In the configuration's order; one slot per level.
  std::vector<std::shared_ptr<SeasonPassSlotRewardV2>> SlotRewards;
  // Set on premium rails once the store has priced them.
  std::optional<RailCost> Cost;

  const std::string& RailId() const { return RailID; }
  RailType Type() const {
    return RailID.find("Premium") != std::string::npos ? RailType::Premium : RailType::Free;
  }
  SeasonPassSlotRewardV2* GetSlot(std::int32_t level) const;
  // Always true: the price of a rail not owned yet, otherwise no currency and 0.
  bool GetCost(std::string& currencyId, std::int64_t& count) const;
};

// The level figures of one pass, 0 wherever the pass lacks what they need.
class SeasonPassXp {
 public:
  explicit SeasonPassXp(const SeasonPassDataV2* pass) : m_pass(pass) {}
  std::int32_t CurrentLevel() const;
  std::int32_t TotalLevels() const;
  std::int64_t CurrentXP() const;
  std::int64_t GetXpRequirementForLevel(std::int32_t level) const;
  std::int64_t GetTotalXpForLevel(std::int32_t level) const;
  std::int64_t GetCurrentLevelXp() const;

 private:
  const SeasonPassDataV2* m_pass;
};

// An earn that took the player up one level or more.
struct SeasonPassLevelUnlockedResponse {
  std::int32_t PreviousLevel = 0;
  std::int32_t CurrentLevel = 0;
  bool LevelUnlocked() const noexcept { return PreviousLevel < CurrentLevel; }
  bool LevelChanged() const noexcept { return PreviousLevel != CurrentLevel; }
};

// Totals before and after one earn.
struct SeasonPassXpEarnedResponse {
  std::int64_t PreviousXp = 0;
  std::int64_t CurrentXp = 0;
  std::optional<SeasonPassLevelUnlockedResponse> LevelUnlockedResponse;
  bool LevelUnlocked() const { return LevelUnlockedResponse && LevelUnlockedResponse->LevelUnlocked(); }
  bool LevelChanged() const { return LevelUnlockedResponse && LevelUnlockedResponse->LevelChanged(); }
};

class SeasonPassDataV2 {
 public:
  AERORIG_NESTED_ENUM(Status, std::int32_t, (Upcoming, 0), (Live, 1), (Expired, 2), (ComingSoon, 3));
  using Time = std::chrono::sys_seconds;  // UTC
  using Clock = std::function<Time()>;
  static constexpr std::int32_t DefaultMaxLevelCap = 100;

  // An empty pass: no configuration, no progress.
  SeasonPassDataV2();
  // Missing parts of the record read as neutral values (no levels, no rails, ComingSoon).
  explicit SeasonPassDataV2(const SeasonPassData& passData, Clock clock = {});
  virtual ~SeasonPassDataV2() = default;
  SeasonPassDataV2(const SeasonPassDataV2&) = delete;
  SeasonPassDataV2& operator=(const SeasonPassDataV2&) = delete;

  // The progress and owned rails of a newer record of the same pass; the configuration stays.
  void UpdateProgress(const SeasonPassData& passData);
  // Throws std::invalid_argument for no progress.
  void UpdateProgress(std::shared_ptr<const SeasonPassUserProgress> progress);
  void UpdateStatus();
  // The back-end's clock at the fetch: status and time left count from it, not the device's.
  void SetServerTime(std::int64_t serverUnixSeconds);
  // Now on the back-end's clock, as far as the last fetch tells.
  Time Now() const;

  virtual const std::string& Id() const { return PassID; }
  virtual Status CurrentStatus() const { return m_status; }
  virtual Time StartDate() const;
  virtual Time EndDate() const;
  virtual int CurrentLevel() const { return UserProgress ? UserProgress->CurrentLevel : 0; }
  virtual std::int64_t GetCurrentLevelXp() const;
  virtual std::int64_t GetXpRequirementForLevel(int level) const;
  virtual bool HasUnclaimedRewards() const;

  std::int64_t CurrentXP() const { return UserProgress ? UserProgress->CurrentXP : 0; }
  std::int32_t TotalLevels() const { return Config ? Config->TotalLevels : 0; }
  std::int32_t MaxLevelCap() const { return std::min(DefaultMaxLevelCap, TotalLevels()); }
  std::chrono::system_clock::time_point FetchDate() const { return FetchTime; }
  // Every slot of every rail, rails in order.
  std::vector<std::shared_ptr<SeasonPassSlotRewardV2>> Rewards() const;

  std::shared_ptr<SeasonPassRailV2> GetRail(SeasonPassRailV2::RailType type) const;
  std::shared_ptr<SeasonPassRailV2> GetRail(const std::string& railId) const;
  std::int32_t GetUnclaimedRewardCount() const;
  std::vector<std::shared_ptr<SeasonPassSlotRewardV2>> GetClaimableRewards() const;
  static bool IsRewardUnlocked(std::int32_t slotLevel, std::int32_t currentLevel) { return currentLevel >= slotLevel; }
  bool CanClaimReward(const SeasonPassSlotRewardV2& slot, std::int32_t currentLevel) const;
  bool CanClaimReward(const std::string& railId, std::int32_t slotLevel, std::int32_t currentLevel) const;

  std::int32_t GetLevel(std::int64_t xp) const;
  std::int64_t GetLevelXp(std::int64_t xp) const;
  std::int64_t GetLevelXp(std::int64_t xp, std::int32_t& level) const;
  std::int32_t GetLevelCapped(std::int64_t xp) const;
  std::int64_t GetTotalXpForLevel(std::int32_t targetLevel) const;

  static std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
  static std::int64_t SaturatingSubtract(std::int64_t a, std::int64_t b);
  static std::int64_t SaturatingMultiply(std::int64_t a, std::int64_t b);

  std::string PassID;
  std::shared_ptr<const SeasonPassConfig> Config;
  std::shared_ptr<const SeasonPassUserProgress> UserProgress;
  std::vector<std::string> AvailableRails;
  std::chrono::system_clock::time_point FetchTime{};
  OrderedMap<std::shared_ptr<SeasonPassRailV2>> Rails;
  SeasonPassXp Xp{this};

 private:
  void BuildRails();
  void RefreshFlags();
  bool Owns(const std::string& railId) const;
  bool HasClaimed(const std::string& railId, std::int32_t level) const;
  // The last level, from `level` up to `limit`, that needs what `level` needs.
  std::int64_t LastLevelOfRun(std::int64_t level, std::int64_t limit) const;

  Clock m_clock;
  std::chrono::seconds m_serverOffset{0};
  Status m_status = Status::ComingSoon;
};

}  // namespace Quillarc::Framework::Systems::SeasonPass
