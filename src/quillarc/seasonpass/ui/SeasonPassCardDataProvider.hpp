#pragma once
// Fills a hub card with the season: the state object of its status (or the completed one),
// the level, the experience within it, the banner, the title, and whether the card reacts to
// touches. Attaches as soon as the services root and the season pass system exist.

#include <memory>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/Slider.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

namespace Quillarc::UI::SeasonPass {

namespace SP = ::Quillarc::Framework::Systems::SeasonPass;

class SeasonPassCardDataProvider final : public Platform::Behaviour, public SP::ISeasonPassSystemListener {
 public:
  using Status = SP::SeasonPassDataV2::Status;

  // --- editor-set ---
  Platform::Ref<Platform::GameObject> _liveState, _upcomingState, _expiredState, _comingSoonState, _completedState;
  Platform::Ref<Platform::GameObject> _bannerImage;
  Platform::Ref<Platform::UI::Text> _levelText, _xpText, _titleText;
  Platform::Ref<Platform::UI::Slider> _xpProgressSlider;
  Platform::Ref<Platform::UI::CanvasGroup> _cardCanvasGroup;
  Platform::Ref<Platform::UI::Button> _cardButton;
  bool _enableButtonWhenLive = true;
  float _disabledAlpha = 0.5f;

  void UpdateUI(const std::shared_ptr<const SP::SeasonPassDataV2>& seasonPass);
  void SetState(Status status);
  void SetCompletedState();
  void UpdateInteractableState(Status status);
  // "Season 1" for "SeasonPass-Season-1", as the card titles a pass without a title asset.
  static std::string Title(const SP::SeasonPassDataV2& seasonPass);

  void OnSeasonPassStatusChanged(Status newStatus) override;
  void OnGetCurrentSeasonPass(bool success, const std::shared_ptr<const SP::SeasonPassDataV2>& seasonPass) override;
  void OnXpEarned(bool success, std::int64_t, const std::optional<SP::SeasonPassXpEarnedResponse>&) override;
  void OnLevelUnlocked(bool success, const SP::SeasonPassLevelUnlockedResponse&) override;

 protected:
  void OnEnable() override { RegisterAsListener(); }
  void Update() override {
    if (!_isListening) RegisterAsListener();
  }
  void OnDisable() override { UnregisterAsListener(); }
  void OnDestroy() override { UnregisterAsListener(); }

 private:
  void RegisterAsListener();
  void UnregisterAsListener();
  void UpdateFromSystem();

  bool _isListening = false;
  std::shared_ptr<SP::ISeasonPassSystemV2> _seasonPassSystem;
};

}  // namespace Quillarc::UI::SeasonPass
