/*
 * Turns an amount of experience into the bound values that the level bar, the season bar and the
 * level entries show. Initialise stores the pass, shows its present amount and then builds one
 * Level per id. After that, UpdateXp is the path for each change: SetXpAmount works out the
 * figures, the Level entries get new flags, and on request the singleton's slots follow. An
 * animation feeds its tweened amount through the same path, so the pass itself is left untouched
 * and a later UpdateXp without an amount returns to the pass's own experience.
 */
#include "quillarc/seasonpass/datasource/SeasonPassXpSource.hpp"

#include <algorithm>

#include "kit/databinding/DataSourceType.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"

namespace Quillarc::DataSources::SeasonPass {

// The table is a function-local static, built on the first call, so the registrars below can ask
// for it during static initialisation.
const DB::DataSourceType& SeasonPassDataSource::Xp::Level::StaticType() {
  static const auto type = DB::DataSourceType::Of<Level>(
      "Quillarc.DataSources.SeasonPass.SeasonPassDataSource+Xp+Level",
      {{"LevelId", &Level::LevelId},
       {"IsUnlocked", &Level::IsUnlocked},
       {"IsCurrent", &Level::IsCurrent},
       {"IsNext", &Level::IsNext},
       {"IsCurrentOrAbove", &Level::IsCurrentOrAbove},
       {"ShowUnlockedGraphics", &Level::ShowUnlockedGraphics}});
  return type;
}

const DB::DataSourceType& SeasonPassDataSource::Xp::StaticType() {
  static const auto type = DB::DataSourceType::Of<Xp>("Quillarc.DataSources.SeasonPass.SeasonPassDataSource+Xp",
                                                      {{"LevelFillAmount", &Xp::LevelFillAmount},
                                                       {"TotalFillAmount", &Xp::TotalFillAmount},
                                                       {"Levels", &Xp::Levels},
                                                       {"CurrentLevelXp", &Xp::CurrentLevelXp},
                                                       {"CurrentXpRequired", &Xp::CurrentXpRequired},
                                                       {"CurrentLevel", &Xp::CurrentLevel},
                                                       {"CurrentCappedLevel", &Xp::CurrentCappedLevel},
                                                       {"NextLevel", &Xp::NextLevel},
                                                       {"MoreExperienceText", &Xp::MoreExperienceText}});
  return type;
}

static const DB::DataSourceRegistrar s_xp(SeasonPassDataSource::Xp::StaticType());
static const DB::DataSourceRegistrar s_level(SeasonPassDataSource::Xp::Level::StaticType());

// --- Level --------------------------------------------------------------------------------------

void SeasonPassDataSource::Xp::Level::Initialise(std::int32_t levelId, std::int32_t currentLevel) {
  LevelId.SetValue(levelId);
  UpdateLevelUnlocked(currentLevel);
}

// The flags compare this entry's own id with the player's level. With currentLevel 3, entry 2 is
// unlocked and shows the unlocked graphics, entry 3 is unlocked and current but does not show
// them, and entry 4 is next. IsCurrentOrAbove holds for entries 3 and up, so it speaks of the
// entry's place and not of the player's.
void SeasonPassDataSource::Xp::Level::UpdateLevelUnlocked(std::int32_t currentLevel) {
  const std::int32_t id = LevelId.GetTypedValue();
  IsUnlocked.SetValue(currentLevel >= id);
  IsCurrent.SetValue(currentLevel == id);
  IsNext.SetValue(id == currentLevel + 1);
  IsCurrentOrAbove.SetValue(id >= currentLevel);
  ShowUnlockedGraphics.SetValue(currentLevel >= id && currentLevel != id);
}

// --- Xp -----------------------------------------------------------------------------------------

SeasonPassDataSource::Xp::~Xp() {
  // The tween's lambdas capture this, so a tween still running must not outlive the object.
  if (_currentAnimation.IsActive()) _currentAnimation.Kill(false);
}

// With a null pass both this and UpdateXp return early, and the figures and Levels keep what they
// held before.
void SeasonPassDataSource::Xp::Initialise(std::shared_ptr<const SP::SeasonPassDataV2> seasonPass) {
  _seasonPass = std::move(seasonPass);
  UpdateXp(std::nullopt, false);
  if (!_seasonPass) return;
  // Ids run from 0 to the total inclusive, so 10 levels give 11 entries. A negative total counts
  // as 0 and leaves the single entry 0.
  const std::int32_t total = std::max(0, _seasonPass->Xp.TotalLevels());
  const std::int32_t current = _seasonPass->GetLevel(_seasonPass->CurrentXP());
  std::vector<std::shared_ptr<Level>> levels;
  levels.reserve(static_cast<std::size_t>(total) + 1);
  for (std::int32_t id = 0; id <= total; ++id) {
    auto level = std::make_shared<Level>();
    level->Initialise(id, current);
    levels.push_back(std::move(level));
  }
  Levels.SetValue(DB::DataArray<Level>(std::move(levels)));
}

// The level is derived from the same amount as the bars, so during an animation the entries unlock
// as the bar passes them. Without a translation the text keeps its former value.
void SeasonPassDataSource::Xp::UpdateXp(std::optional<std::int64_t> xp, bool updateClaimAndLockStates) {
  if (!_seasonPass) return;
  const std::int64_t amount = xp.value_or(_seasonPass->CurrentXP());
  SetXpAmount(amount);
  const std::int32_t level = _seasonPass->GetLevel(amount);
  if (auto text = Platform::LocalizedString(MoreExperienceTerm).TryTranslation())
    MoreExperienceText.SetValue(Framework::FormatComposite(*text, std::string()));
  const auto& levels = Levels.GetTypedValue();
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (Level* entry = levels[i]) entry->UpdateLevelUnlocked(level);
  if (updateClaimAndLockStates)
    if (SeasonPassDataSource* singleton = SeasonPassDataSource::Instance()) singleton->UpdateAllClaimAndLockStates(level);
}

// Sets the bars and figures only; the Level entries and slots are left to UpdateXp. With 10 levels
// a step is 0.1. Level 3, half done, starts at 0.05 + 0.2 = 0.25; its fill of 0.5 becomes 0.3 +
// 0.6 * 0.5 = 0.6, so the season bar stands at 0.25 + 0.06 = 0.31. The level bar shows 0.1 + 0.8 *
// 0.5 = 0.5.
void SeasonPassDataSource::Xp::SetXpAmount(std::int64_t xpAmount) {
  if (!_seasonPass) return;
  // 1. The level figures at that amount.
  const std::int32_t total = _seasonPass->Xp.TotalLevels();
  std::int32_t level = 0;
  const std::int64_t inLevel = _seasonPass->GetLevelXp(xpAmount, level);
  const std::int32_t capped = _seasonPass->GetLevelCapped(xpAmount);
  const std::int64_t required = _seasonPass->GetXpRequirementForLevel(level + 1);
  // 2.-3. One level's width on the season bar, the first half as wide, and where this level starts.
  const float step = total > 1 ? 1.0f / static_cast<float>(total) : 1.0f;
  const float base = level == 0 ? 0.0f : step * 0.5f + step * static_cast<float>(level - 1);
  // 4.-5. A partly filled bar keeps inside its visible range.
  float fill = required != 0 ? static_cast<float>(static_cast<double>(inLevel) / static_cast<double>(required)) : 1.0f;
  float levelFill = fill;
  // Exactly 0 and 1 skip the squeeze, so an empty bar stays empty and a full one full. A
  // requirement of 0 counts as full, which also avoids the division.
  if (fill > 0.0f && fill < 1.0f) {
    levelFill = MinimumSimpleProgressBarPercentage +
                (MaximumSimpleProgressBarPercentage - MinimumSimpleProgressBarPercentage) * fill;
    fill = MinimumTotalProgressBarPercentage +
           (MaximumTotalProgressBarPercentage - MinimumTotalProgressBarPercentage) * fill;
  }
  LevelFillAmount.SetValue(levelFill);
  // 6.
  TotalFillAmount.SetValue(base + fill * (level == 0 ? step * 0.5f : step));
  // 7.
  CurrentLevel.SetValue(level);
  CurrentCappedLevel.SetValue(capped);
  CurrentLevelXp.SetValue(static_cast<std::int32_t>(inLevel));
  CurrentXpRequired.SetValue(static_cast<std::int32_t>(required));
  // Kept between 1 and the total: at level 10 of 10 it stays 10. The outer max wins when the total
  // is 0 and gives 1.
  NextLevel.SetValue(std::max(1, std::min(level + 1, total)));
}

void SeasonPassDataSource::Xp::AnimateXpAmount(std::int32_t startXp, std::int32_t endXp, float duration,
                                               std::function<void()> onComplete) {
  // The earlier animation is finished before the new callback is stored, so a completion it fires
  // takes the old callback and not the new one. The start amount must also be set before the tween
  // is made, since its getter reads m_animatedXp.
  CompleteAnimation();
  m_animatedXp = startXp;
  m_onAnimationComplete = std::move(onComplete);
  // Unscaled: the overlay screens hold the game's time still.
  _currentAnimation = Platform::Tweening::Tween::To([this] { return m_animatedXp; },
                                                    [this](int value) {
                                                      m_animatedXp = value;
                                                      UpdateXp(value, true);
                                                    },
                                                    endXp, duration)
                          .SetEase(Platform::Tweening::Ease::InOutSine)
                          .SetUpdate(true)
                          .OnComplete([this] {
                            // Moved out and cleared before the call, so a callback that stores a
                            // new one through AnimateXpAmount does not have it wiped afterwards.
                            auto done = std::move(m_onAnimationComplete);
                            m_onAnimationComplete = nullptr;
                            if (done) done();
                          });
}

// With reset the display goes back to the pass's own amount, slots included; without it the values
// stay where the completed animation left them.
void SeasonPassDataSource::Xp::KillAnimation(bool reset) {
  CompleteAnimation();
  if (reset) UpdateXp(std::nullopt, true);
}

void SeasonPassDataSource::Xp::CompleteAnimation() {
  if (!_currentAnimation.IsActive()) return;
  _currentAnimation.Complete(true);
  _currentAnimation.Kill(false);
  _currentAnimation = {};
}

}  // namespace Quillarc::DataSources::SeasonPass
