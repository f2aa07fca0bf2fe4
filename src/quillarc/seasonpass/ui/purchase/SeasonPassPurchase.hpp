#pragma once
// The premium rail's buy button: checks the wallet against the rail's price, offers the way
// to the shop when the wallet is short, asks for confirmation, buys through the season pass
// system and shows the outcome. Only the button that started a purchase shows its result,
// and it stays disabled until that result arrives.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/economy/CurrenciesConfig.hpp"
#include "quillarc/economy/economy/IEconomySystem.hpp"
#include "quillarc/root/SDKScreen.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

namespace Quillarc::UI::SeasonPass {

namespace SP = ::Quillarc::Framework::Systems::SeasonPass;

class SeasonPassPurchase final : public Platform::Behaviour, public SP::ISeasonPassSystemListener {
 public:
  static constexpr const char* ConfirmationYes = "SDKLocalization/YES";
  static constexpr const char* ConfirmationNo = "SDKLocalization/NO";
  static constexpr const char* InsufficientFunds = "SDKLocalization/INSUFFICIENT_FUNDS";
  static constexpr const char* InsufficientFundsDescription = "SDKLocalization/INSUFFICIENT_FUNDS_DESCRIPTION";
  static constexpr const char* GoToShop = "SDKLocalization/GO_TO_SHOP";
  static constexpr const char* ShopCampaign = "hubShop/Crowns";

  // --- editor-set ---
  Platform::Ref<Platform::UI::Button> _button;
  const ::Quillarc::Economy::CurrenciesConfig* _currenciesConfig = nullptr;
  bool _showConfirmPopup = true;
  SP::SeasonPassRailV2::RailType RailType = SP::SeasonPassRailV2::RailType::Premium;

  void Purchase();
  void OpenShopDeeplink();
  void OnRailPurchased(bool success, const std::string& railId, const std::shared_ptr<SP::SeasonPassRailV2>& rail) override;

  bool WasPurchasedOnThisInstance() const { return _wasPurchasedOnThisInstance; }
  // The price as the confirmation shows it: "500 <icon> Crowns".
  std::string PriceText(const std::string& currencyId, std::int64_t quantity, bool hasCost) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Buy(bool confirmationShown, std::string railId);
  void ShowSucceeded();
  void SetInteractable(bool value);
  std::string CurrencyName(const std::string& currencyId, bool plural) const;

  std::shared_ptr<SP::ISeasonPassSystemV2> _seasonPassSystem;
  std::shared_ptr<Framework::Systems::IEconomySystem> _economySystem;
  Platform::Ref<SDKScreen> _infoPopup;
  bool _wasPurchasedOnThisInstance = false;
  bool m_listening = false;
};

// Opens the screen that explains the premium rail.
class SeasonPassPurchaseInformationButton final : public Platform::Behaviour {
 public:
  void OnClick();
};

}  // namespace Quillarc::UI::SeasonPass
