#pragma once
// The texts and buttons of one reward display page: the title and description by the kind of
// reward (gems, coins, gem boxes, card packs, season pass items, trophies), from the item
// definitions and the currency configuration, the interact button that leads to the hub's
// matching section and, on the last page, the close button.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/economy/CurrenciesConfig.hpp"
#include "quillarc/services/IDeepLinkSystem.hpp"

namespace Quillarc::UI::SeasonPass {

class SeasonPassRewardDisplayUI;

class RewardDisplayEntryUI final : public Platform::Behaviour {
 public:
  static constexpr const char* NoRewardID = "null";
  static constexpr const char* DisplayNameKey = "displayName";
  static constexpr const char* FreeCurrencyReward = "FreeCurrency";
  static constexpr const char* PremiumCurrencyReward = "PremiumCurrency";
  static constexpr const char* CardPacksKey = "packs";
  static constexpr const char* SeasonPassKey = "SeasonPass";
  static constexpr const char* GemBoxKey = "GemBoxes";
  static constexpr const char* TrophyKey = "trophy";
  // The hub application's sections.
  static constexpr const char* HubShopTickets = "hubShop/Tickets";
  static constexpr const char* HubShopCrowns = "hubShop/Crowns";
  static constexpr const char* CardPackCampaign = "cardPack";
  static constexpr const char* SeasonPassCampaign = "seasonPass";
  static constexpr const char* TrophyCabinetCampaign = "trophyCabinet";
  static constexpr const char* CardCollectionCampaign = "cardCollection";
  static constexpr float InteractionDelay = 0.15f;
  static constexpr float ButtonLockSeconds = 0.75f;

  // --- editor-set ---
  std::string _rewardID = NoRewardID;
  std::string _rewardCategoryID = NoRewardID;
  Platform::Ref<Platform::GameObject> _buttonRect;
  Platform::Ref<Platform::UI::Text> _buttonLabel, _closeButtonLabel;
  const ::Quillarc::Economy::CurrenciesConfig* _currenciesConfig = nullptr;
  Platform::Ref<Platform::UI::Button> _closeButton, _interactButton;
  Platform::Ref<Platform::UI::Text> _titleLabel, _descriptionLabel;
  Platform::LocalizedString _gemRewardDescription, _coinRewardDescription, _cardRewardDescription,
      _seasonPassRewardDescription, _trophyRewardDescription, _defaultRewardDescription;
  Platform::LocalizedString _coinRewardInteraction, _cardRewardInteraction, _seasonPassRewardInteraction,
      _defaultRewardInteraction, _gemRewardInteraction;
  Platform::LocalizedString _defaultSeasonPassRewardTitle, _defaultRewardTitle;
  Platform::LocalizedString _closeItem;

  // Bound to the page's OnRewardSet.
  void OnManualRewardSet(const std::string& rewardID, std::int32_t rewardCount, std::int32_t totalRewardCount,
                         bool isPreview);
  void OnRewardUpdate();
  void HandleInteractButtonClicked();
  // Both buttons rest for ButtonLockSeconds of real time.
  void DisableButtonInputs();

  // The hub section a reward leads to.
  static std::string CampaignFor(const std::string& rewardId, const std::string& category);

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  Platform::Routine EnableButtonsAfter(float seconds);
  std::string Label(const Platform::LocalizedString& text) const;

  std::int32_t _rewardCount = 0;
  std::int32_t _rewardTotalCount = 0;
  bool _rewardIsPreview = false;
  Platform::Tweening::Sequence _interactionButtonDelayedTween;
  std::shared_ptr<Framework::Systems::DeepLink::IDeepLinkSystem> _deeplinkSystem;
};

}  // namespace Quillarc::UI::SeasonPass
