#pragma once
// The services' profile button that the root places in a screen of the game: it opens the
// profile screen and, when its breadcrumb showed a season pass reward to claim, the season
// pass screen on top of it.

#include <memory>

#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/root/ProfileButtons.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

namespace Quillarc::UI::SeasonPass {

namespace SP = ::Quillarc::Framework::Systems::SeasonPass;

class ScreenProfileButton final : public ::Quillarc::ScreenProfileButton, public SP::ISeasonPassSystemListener {
 public:
  // --- editor-set ---
  Platform::Ref<Platform::UI::Button> profileButton;
  Platform::Ref<Platform::GameObject> shadowObject;
  Platform::Ref<Platform::GameObject> breadcrumb;

  bool ShadowActive() const { return m_shadowActive; }
  void SetShadowActive(bool active) override;
  void SetOnClickListener(std::function<void()> action);
  void CheckIfBreadcrumbShown();
  void UpdateBreadcrumbs(const std::shared_ptr<const SP::SeasonPassDataV2>& seasonPass);
  void OnClick();
  bool BreadcrumbShown() const { return breadcrumb && breadcrumb->activeSelf(); }

  void OnStatusChanged(Framework::Systems::SystemStatus) override { CheckIfBreadcrumbShown(); }
  void OnGetCurrentSeasonPass(bool success, const std::shared_ptr<const SP::SeasonPassDataV2>& pass) override {
    if (success) UpdateBreadcrumbs(pass);
  }
  void OnLevelUnlocked(bool success, const SP::SeasonPassLevelUnlockedResponse&) override {
    if (success) CheckIfBreadcrumbShown();
  }
  void OnRewardsClaimed(bool success, const SP::ClaimRewardsPayload&, bool,
                        const std::shared_ptr<const Framework::Systems::Rewards::ClaimedRewardResponse>&) override {
    if (success) CheckIfBreadcrumbShown();
  }
  void OnRailOwnershipUpdated(const std::vector<std::shared_ptr<SP::SeasonPassRailV2>>&) override { CheckIfBreadcrumbShown(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool m_shadowActive = false;
  std::shared_ptr<SP::ISeasonPassSystemV2> m_system;
  Platform::EventHandle m_click;
};

}  // namespace Quillarc::UI::SeasonPass
