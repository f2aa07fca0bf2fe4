#pragma once
// A progress bar of the current level, filled from the pass the season pass system holds and
// kept current from its events.

#include <memory>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/controls/Slider.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

namespace Quillarc::UI::SeasonPass {

namespace SP = ::Quillarc::Framework::Systems::SeasonPass;

class SeasonPassLevelFill final : public Platform::Behaviour, public SP::ISeasonPassSystemListener {
 public:
  // --- editor-set ---
  Platform::Ref<Platform::UI::Slider> _levelProgressSlider;
  Platform::Ref<Platform::UI::Image> _levelProgressFill;

  void UpdateCurrentLevelProgressBar();

  void OnGetCurrentSeasonPass(bool success, const std::shared_ptr<const SP::SeasonPassDataV2>&) override {
    if (success) UpdateCurrentLevelProgressBar();
  }
  void OnXpEarned(bool, std::int64_t, const std::optional<SP::SeasonPassXpEarnedResponse>&) override {
    UpdateCurrentLevelProgressBar();
  }
  void OnLevelUnlocked(bool, const SP::SeasonPassLevelUnlockedResponse&) override { UpdateCurrentLevelProgressBar(); }

 protected:
  // The bar follows the system from the moment it shows.
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<SP::ISeasonPassSystemV2> _seasonPassSystem;
};

}  // namespace Quillarc::UI::SeasonPass
