/*
 * Runs the purchase of one season pass rail from the tap to the result popup. Purchase checks
 * price and balance, then opens the insufficient funds popup, opens the confirmation or goes
 * straight to Buy; Buy sends the request and OnRailPurchased receives the answer. The flag
 * _wasPurchasedOnThisInstance ties these steps together: it is set just before the request, blocks
 * a second one, and marks the result as belonging to this button.
 */
#include "quillarc/seasonpass/ui/purchase/SeasonPassPurchase.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/screens/InfoPopupScreen.hpp"
#include "quillarc/services/IDeepLinkSystem.hpp"

namespace Quillarc::UI::SeasonPass {

namespace {

using Framework::FormatComposite;

ScreenManager* Screens() { return ScreenManager::Instance(); }

void PushErrorPopup() {
  if (ScreenManager* screens = Screens()) screens->PushScreen(ScreenType::ErrorPopup, nullptr, nullptr, "push");
}

std::string Text(const char* term) { return Platform::LocalizedString(term).ToString(); }

}  // namespace

void SeasonPassPurchase::Awake() {
  _seasonPassSystem = QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  _economySystem = QuillarcSdk::FindSystem<Framework::Systems::IEconomySystem>();
}

void SeasonPassPurchase::Start() {
  if (Platform::UI::Button* button = _button.Get()) {
    // The click handler holds a Ref and tests it, so a click that arrives after this component is
    // gone does nothing.
    Platform::Ref<SeasonPassPurchase> self = this;
    button->onClick().Add([self] {
      if (self) self->Purchase();
    });
  }
}

void SeasonPassPurchase::OnEnable() {
  // Awake may have run before the systems could be found, so a missing one is looked up again on
  // each enable.
  if (!_seasonPassSystem) _seasonPassSystem = QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  if (!_economySystem) _economySystem = QuillarcSdk::FindSystem<Framework::Systems::IEconomySystem>();
  // A purchase still on its way keeps the button down.
  SetInteractable(!_wasPurchasedOnThisInstance);
  if (_seasonPassSystem && !m_listening) {
    _seasonPassSystem->AddListener(this);
    m_listening = true;
  }
}

void SeasonPassPurchase::OnDisable() {
  if (_seasonPassSystem && m_listening) _seasonPassSystem->RemoveListener(this);
  m_listening = false;
  // From here on the result callback no longer reaches this button. If the pass already shows the
  // rail as owned, the purchase is settled now: flag cleared, button released, success shown.
  if (!_wasPurchasedOnThisInstance || !_seasonPassSystem) return;
  const auto pass = _seasonPassSystem->CurrentSeasonPass();
  const auto rail = pass ? pass->GetRail(RailType) : nullptr;
  if (rail && rail->IsOwned) {
    _wasPurchasedOnThisInstance = false;
    SetInteractable(true);
    ShowSucceeded();
  }
}

void SeasonPassPurchase::SetInteractable(bool value) {
  if (Platform::UI::Button* button = _button.Get()) button->SetInteractable(value);
}

std::string SeasonPassPurchase::CurrencyName(const std::string& currencyId, bool plural) const {
  const std::string title = _currenciesConfig ? _currenciesConfig->GetCurrencyTitle(currencyId, plural) : std::string();
  // A currency without a configured title is shown by its id.
  return title.empty() ? currencyId : title;
}

std::string SeasonPassPurchase::PriceText(const std::string& currencyId, std::int64_t quantity, bool hasCost) const {
  const std::string icon = _currenciesConfig ? _currenciesConfig->GetCurrencyRichTextRepresentation(currencyId) : std::string();
  // The plural starts above one: a quantity of 1 takes the singular title, 500 the plural.
  const std::string name = hasCost ? CurrencyName(currencyId, quantity > 1) : std::string("Unknown");
  return std::to_string(quantity) + " " + icon + " " + name;
}

void SeasonPassPurchase::Purchase() {
  try {
    const auto pass = _seasonPassSystem ? _seasonPassSystem->CurrentSeasonPass() : nullptr;
    const auto rail = pass ? pass->GetRail(RailType) : nullptr;
    // A missing system, pass or rail all end here as a null rail, and the player sees the error
    // popup.
    if (!rail) {
      PushErrorPopup();
      return;
    }
    // 2.-3. Nothing to pay, nothing to do.
    std::string currencyId;
    std::int64_t cost = 0;
    rail->GetCost(currencyId, cost);
    // The flag is tested here as well as through the button state, so a call to Purchase during a
    // pending request cannot buy twice.
    if (currencyId.empty() || cost <= 0 || !_economySystem || _wasPurchasedOnThisInstance) return;
    std::int64_t balance = 0;
    // A currency the wallet has no entry for, or a null entry, counts as a balance of 0.
    if (const auto* held = _economySystem->Currencies().Get(currencyId); held && *held) balance = (*held)->Quantity;
    ScreenManager* screens = Screens();
    // Short: how much is missing, and the way to the shop.
    if (balance < cost) {
      if (!screens) return;
      const std::optional<std::string> description = Platform::LocalizedString(InsufficientFundsDescription).TryTranslation();
      const std::string currency =
          CurrencyName(currencyId, true) + " " +
          (_currenciesConfig ? _currenciesConfig->GetCurrencyRichTextRepresentation(currencyId) : std::string());
      const std::string text = FormatComposite(description.value_or("{0} {1}"), cost - balance, currency);
      Platform::Ref<SeasonPassPurchase> self = this;
      auto ok = [] {
        if (ScreenManager* s = Screens()) s->PopScreen();
      };
      auto shop = [self] {
        if (self) self->OpenShopDeeplink();
      };
      screens->PushScreen(ScreenType::InfoPopup,
                          std::make_shared<InfoPopupScreen::InfoPopupParam>(Text(InsufficientFunds), text, screens->OK.ToString(),
                                                                            Text(GoToShop), ok, shop, "error",
                                                                            "season_pass_purchase_insufficient_funds", false, false),
                          nullptr, "push");
      // The popup is remembered so that OpenShopDeeplink can tell whether it is still the top
      // screen before closing it.
      _infoPopup = screens->PeekScreen();
      return;
    }
    // Disabled before the confirmation opens, so further taps cannot stack a second one; reject
    // enables it again if the player backs out.
    SetInteractable(false);
    // Copied because the accept callback runs later, when the pass and its rail may have been
    // replaced.
    const std::string railId = rail->RailID;
    // Without a screen manager or a configured confirmation screen, the purchase goes ahead
    // unconfirmed, just as when the popup is switched off.
    if (!_showConfirmPopup || !screens || !screens->Configuration(ScreenType::SeasonPassPurchaseConfirmation)) {
      Buy(false, railId);
      return;
    }
    Platform::Ref<SeasonPassPurchase> self = this;
    auto accept = [self, railId] {
      if (self) self->Buy(true, railId);
    };
    // The confirmation runs this whenever it closes; a purchase it started keeps the button down.
    auto reject = [self] {
      if (self && !self->_wasPurchasedOnThisInstance) self->SetInteractable(true);
    };
    screens->PushScreen(ScreenType::SeasonPassPurchaseConfirmation,
                        std::make_shared<InfoPopupScreen::InfoPopupParam>("", PriceText(currencyId, cost, true), Text(ConfirmationYes),
                                                                          Text(ConfirmationNo), accept, reject, "error",
                                                                          "season_pass_purchase_confirmation_modal", false, false),
                        nullptr, "push");
    _infoPopup = screens->PeekScreen();
  } catch (const std::exception&) {
    // A throw after the button was disabled, such as while building the popup, would otherwise
    // leave it down.
    SetInteractable(true);
  }
}

void SeasonPassPurchase::Buy(bool confirmationShown, std::string railId) {
  // The flag must be set before the confirmation is popped: closing it runs reject, which would
  // enable the button again if the flag were still false. It must also precede the request,
  // because OnRailPurchased ignores results while it is false.
  _wasPurchasedOnThisInstance = true;
  SetInteractable(false);
  if (confirmationShown)
    if (ScreenManager* screens = Screens()) screens->PopScreen();
  if (_seasonPassSystem) _seasonPassSystem->PurchaseRailAsync(railId);
}

void SeasonPassPurchase::OnRailPurchased(bool success, const std::string&, const std::shared_ptr<SP::SeasonPassRailV2>& rail) {
  // Every listening button gets this callback; those that have no purchase running leave here.
  if (!_wasPurchasedOnThisInstance) return;
  _wasPurchasedOnThisInstance = false;
  SetInteractable(true);
  // Success alone is not enough: the returned rail must be of this button's type and already
  // owned, otherwise the error popup is shown.
  if (success && rail && rail->Type() == RailType && rail->IsOwned)
    ShowSucceeded();
  else
    PushErrorPopup();
}

void SeasonPassPurchase::ShowSucceeded() {
  if (ScreenManager* screens = Screens()) screens->PushScreen(ScreenType::ModalSeasonPassProcessPurchase, nullptr, nullptr, "push");
}

void SeasonPassPurchase::OpenShopDeeplink() {
  try {
    // Pops only while the remembered popup is on top, so another screen opened since then is not
    // closed by mistake.
    if (SDKScreen* popup = _infoPopup.Get())
      if (ScreenManager* screens = Screens(); screens && screens->PeekScreen() == popup) screens->PopScreen();
    auto links = QuillarcSdk::FindSystem<Framework::Systems::DeepLink::IDeepLinkSystem>();
    if (links) links->OpenUrl(links->CompileHubDeeplink(ShopCampaign, "", std::nullopt), true);
  } catch (const std::exception&) {
    // The shop is a convenience: the popup is gone and the player stays on the pass.
  }
}

void SeasonPassPurchaseInformationButton::OnClick() {
  if (ScreenManager* screens = Screens()) screens->PushScreen(ScreenType::SeasonPassPurchaseInformation, nullptr, nullptr, "push");
}

}  // namespace Quillarc::UI::SeasonPass
