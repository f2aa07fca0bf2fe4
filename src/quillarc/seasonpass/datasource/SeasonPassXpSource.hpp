#pragma once
// The pass's experience as the screens show it: the level bar and the season bar, the level
// figures, and one entry per level id with its unlocked and current flags. The screen may
// animate the amount on unscaled time.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/tween/Tween.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassDataSource.hpp"

namespace Quillarc::DataSources::SeasonPass {

class SeasonPassDataSource::Xp final : public DB::IDataSource {
 public:
  class Level final : public DB::IDataSource {
   public:
    DB::DataValue<std::int32_t> LevelId;
    DB::DataValue<bool> IsUnlocked;
    DB::DataValue<bool> IsCurrent;
    DB::DataValue<bool> IsNext;
    DB::DataValue<bool> IsCurrentOrAbove;
    DB::DataValue<bool> ShowUnlockedGraphics;

    void Initialise(std::int32_t levelId, std::int32_t currentLevel);
    void UpdateLevelUnlocked(std::int32_t currentLevel);

    static const DB::DataSourceType& StaticType();
    const DB::DataSourceType& GetDataSourceType() const override { return StaticType(); }
  };

  static constexpr float MinimumSimpleProgressBarPercentage = 0.1f;
  static constexpr float MaximumSimpleProgressBarPercentage = 0.9f;
  static constexpr float MinimumTotalProgressBarPercentage = 0.3f;
  static constexpr float MaximumTotalProgressBarPercentage = 0.9f;
  static constexpr const char* MoreExperienceTerm = "SDKLocalization/SeasonPass/FIRST_TIME_USER_FLOW_DESC_4";

  DB::DataValue<float> LevelFillAmount;
  DB::DataValue<float> TotalFillAmount;
  DB::DataValue<DB::DataArray<Level>> Levels;
  DB::DataValue<std::int32_t> CurrentLevelXp;
  DB::DataValue<std::int32_t> CurrentXpRequired;
  DB::DataValue<std::int32_t> CurrentLevel;
  DB::DataValue<std::int32_t> CurrentCappedLevel;
  DB::DataValue<std::int32_t> NextLevel;
  DB::DataValue<std::string> MoreExperienceText;

  Xp() = default;
  ~Xp() override;
  void Initialise(std::shared_ptr<const SP::SeasonPassDataV2> seasonPass);
  // At the given amount, else the pass's; with updateClaimAndLockStates the singleton's slot
  // entries follow the level.
  void UpdateXp(std::optional<std::int64_t> xp, bool updateClaimAndLockStates);
  void SetXpAmount(std::int64_t xpAmount);
  void AnimateXpAmount(std::int32_t startXp, std::int32_t endXp, float duration, std::function<void()> onComplete);
  void KillAnimation(bool reset);
  bool IsAnimating() const { return _currentAnimation.IsActive(); }

  static const DB::DataSourceType& StaticType();
  const DB::DataSourceType& GetDataSourceType() const override { return StaticType(); }

 private:
  void CompleteAnimation();

  std::shared_ptr<const SP::SeasonPassDataV2> _seasonPass;
  Platform::Tweening::Tween _currentAnimation;
  std::function<void()> m_onAnimationComplete;
  std::int32_t m_animatedXp = 0;
};

}  // namespace Quillarc::DataSources::SeasonPass
