#pragma once
// What the season pass screens, the hub card and the slot widgets bind to, under the short
// name "SeasonPass": the current pass mirrored into values (readiness, status, dates and time
// left, experience with its bars and levels, one source per displayed rail with one entry per
// level, and the reward summary of the hub card), kept current from the season pass and the
// authentication events. The services' data-source manager drives it. Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "kit/databinding/DataArray.hpp"
#include "kit/databinding/DataSource.hpp"
#include "kit/databinding/DataValue.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"
#include "quillarc/seasonpass/datasource/CompactViewType.hpp"

namespace Quillarc::DataSources::SeasonPass {

namespace SP = ::Quillarc::Framework::Systems::SeasonPass;
namespace Auth = ::Quillarc::Framework::Systems::Authentication;
namespace DB = ::Tessarine::DataBinding;

class SeasonPassDataSource final : public DB::DataSource<SeasonPassDataSource>,
                                   public SP::ISeasonPassSystemListener,
                                   public Auth::IAuthenticationSystemListener {
 public:
  class Xp;
  class Rail;
  class SlotReward;
  class Rewards;

  AERORIG_NESTED_ENUM(PassCompletionState, std::int32_t, (InProgress, 0), (Upcoming, 1), (Completed, 2),
                      (Expired, 3), (ExpiredNoLevels, 4));
  using Status = SP::SeasonPassDataV2::Status;
  using RailType = SP::SeasonPassRailV2::RailType;
  // The device's UTC clock; the pass's own clock gives the back-end's time.
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr const char* LocalizationPrefix = "SDKLocalization/Time";
  static constexpr const char* StartsIn = "STARTS_IN_";
  static constexpr const char* EndsIn = "ENDS_IN_";
  static constexpr const char* NextSeasonPassSoon = "NEXT_SEASON_PASS_SOON";
  static constexpr const char* StartsDate = "SDKLocalization/Time/STARTS_DATE";
  static constexpr const char* EndsDate = "SDKLocalization/Time/ENDS_DATE";
  static constexpr std::chrono::milliseconds TimeLeftRefreshInterval{1000};
  static constexpr RailType DisplayedRails[] = {RailType::Free, RailType::Premium};

  // --- bound values ----------------------------------------------------------------------
  DB::DataValue<bool> IsSeasonPassReady;
  DB::DataValue<bool> IsSeasonPassActive;
  DB::DataValue<Status> CurrentStatus;
  DB::DataValue<std::string> TimeLeft;
  DB::DataValue<std::string> StartDate;
  DB::DataValue<std::string> RawStartDateAndTime;
  DB::DataValue<std::string> EndDate;
  DB::DataValue<DB::DataArray<Xp>> XpSource;
  DB::DataValue<DB::DataArray<Rail>> FreeRailSource;
  DB::DataValue<DB::DataArray<Rail>> PremiumRailSource;
  DB::DataValue<DB::DataArray<Rewards>> RewardsSource;
  DB::DataValue<std::int32_t> ShowcaseRewardLevel;
  DB::DataValue<float> AnimationSpeed;
  DB::DataValue<PassCompletionState> SeasonPassCompletionState;

  SeasonPassDataSource();
  ~SeasonPassDataSource() override;

  // From the services root's registry.
  void InitDataSource();
  // With the systems given (either may be null).
  void InitDataSource(std::shared_ptr<SP::ISeasonPassSystemV2> seasonPassSystem,
                      std::shared_ptr<Auth::IAuthenticationSystem> authenticationSystem);
  void Shutdown();
  void SetSeasonPassListenerActive(bool active);
  void Initialise(std::shared_ptr<const SP::SeasonPassDataV2> seasonPass);
  void UpdateLanguage();
  void UpdateTimeLeft();
  void UpdateDates();
  void UpdateSeasonPassCompletionStateAndCurrentStatus();
  void UpdateRailText();
  void UpdateAllClaimAndLockStates(std::optional<std::int32_t> currentLevel = std::nullopt);

  Rail* GetRailSource(RailType railType) const;
  Rail* GetRailSource(const SP::SeasonPassRailV2* rail) const;
  SlotReward* GetSlotRewardSource(const SP::SeasonPassSlotRewardV2::SlotRewardId& slotRewardId) const;
  SlotReward* GetSlotRewardSource(RailType railType, std::int32_t level) const;
  SlotReward* GetSlotRewardSource(const SP::SeasonPassRailV2* rail, std::int32_t level) const;
  Rewards* GetRewardsSource() const;
  Xp* GetXpSource() const;

  // Null while none is shown.
  std::optional<std::string> GetTimeLeft() const;
  // The translation of termPrefix + unit (+ "S" unless exactly one) with the count; none
  // without a translation.
  static std::optional<std::string> GetTimePassed(std::chrono::duration<double> span, const std::string& termPrefix);
  // The pass's status on the back-end's clock now, which moves on by itself between fetches.
  static Status StatusAt(const SP::SeasonPassDataV2& pass);

  const std::shared_ptr<SP::ISeasonPassSystemV2>& SeasonPassSystem() const { return _seasonPassSystem; }
  const std::shared_ptr<const SP::SeasonPassDataV2>& MirroredPass() const { return _seasonPass; }
  // Tests move the device's clock.
  void SetClock(Clock clock) { m_clock = clock ? std::move(clock) : Clock(std::chrono::system_clock::now); }

  // --- season pass events ----------------------------------------------------------------
  void OnStatusChanged(Framework::Systems::SystemStatus newStatus) override;
  void OnSeasonPassStatusChanged(Status newStatus) override;
  void OnGetCurrentSeasonPass(bool success, const std::shared_ptr<const SP::SeasonPassDataV2>& seasonPass) override;
  void OnXpEarned(bool success, std::int64_t amount, const std::optional<SP::SeasonPassXpEarnedResponse>& response) override;
  void OnLevelUnlocked(bool success, const SP::SeasonPassLevelUnlockedResponse& response) override;
  void OnRewardsClaimed(bool success, const SP::ClaimRewardsPayload& payload, bool fromClaimAll,
                        const std::shared_ptr<const Framework::Systems::Rewards::ClaimedRewardResponse>& response) override;
  void OnRailOwnershipUpdated(const std::vector<std::shared_ptr<SP::SeasonPassRailV2>>& rails) override;
  // --- authentication --------------------------------------------------------------------
  void OnStateChanged(Auth::AuthenticationState state, std::shared_ptr<const Auth::AccountView> account) override;

  static const DB::DataSourceType& StaticType();
  const DB::DataSourceType& GetDataSourceType() const override { return StaticType(); }

 private:
  void RefreshRewards();
  void RefreshExperience();

  std::shared_ptr<Xp> _xpSource;
  // Each displayed rail and the value that holds its source.
  std::optional<std::map<const SP::SeasonPassRailV2*, DB::DataValue<DB::DataArray<Rail>>*>> _railSources;
  std::shared_ptr<Rewards> _rewardsSource;
  std::shared_ptr<const SP::SeasonPassDataV2> _seasonPass;
  std::chrono::system_clock::time_point _lastTimeLeftRefresh = std::chrono::system_clock::time_point::min();
  // The back-end time of that refresh, for noticing the start and end being passed.
  SP::SeasonPassDataV2::Time m_lastPassTime = SP::SeasonPassDataV2::Time::min();
  std::optional<std::string> _previousLanguage;
  std::shared_ptr<SP::ISeasonPassSystemV2> _seasonPassSystem;
  std::shared_ptr<Auth::IAuthenticationSystem> _authenticationSystem;
  bool m_listening = false;
  Clock m_clock = std::chrono::system_clock::now;
};

}  // namespace Quillarc::DataSources::SeasonPass
