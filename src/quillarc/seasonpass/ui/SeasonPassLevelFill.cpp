/*
 * Draws the earned share of the next level's requirement on a fill image and a slider alike.
 * Enabling subscribes to the system and draws once; disabling unsubscribes and drops the system,
 * so the next enable looks it up afresh.
 */
#include "quillarc/seasonpass/ui/SeasonPassLevelFill.hpp"

#include <algorithm>

#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc::UI::SeasonPass {

void SeasonPassLevelFill::OnEnable() {
  _seasonPassSystem = QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  if (_seasonPassSystem) _seasonPassSystem->AddListener(this);
  UpdateCurrentLevelProgressBar();
}

void SeasonPassLevelFill::OnDisable() {
  if (_seasonPassSystem) _seasonPassSystem->RemoveListener(this);
  _seasonPassSystem.reset();
}

void SeasonPassLevelFill::UpdateCurrentLevelProgressBar() {
  Platform::UI::Slider* slider = _levelProgressSlider.Get();
  Platform::UI::Image* fill = _levelProgressFill.Get();
  const auto pass = _seasonPassSystem ? _seasonPassSystem->CurrentSeasonPass() : nullptr;
  // Until both widgets and a started pass exist, the bar keeps its last value.
  if (!slider || !fill || !pass || pass->CurrentStatus() == SP::SeasonPassDataV2::Status::ComingSoon) return;
  const std::int64_t requirement = pass->GetXpRequirementForLevel(pass->CurrentLevel() + 1);
  // 30 XP of 120 gives 0.25; a requirement of 0 gives an empty bar instead of a division by zero.
  const float amount =
      requirement == 0 ? 0.0f
                       : std::clamp(static_cast<float>(static_cast<double>(pass->GetCurrentLevelXp()) / static_cast<double>(requirement)),
                                    0.0f, 1.0f);
  fill->SetFillAmount(amount);
  slider->SetValue(amount);
}

}  // namespace Quillarc::UI::SeasonPass
