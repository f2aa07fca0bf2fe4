/*
 * Plays one shopping visit as a state machine that two sources drive. Frame polls the wallet and
 * shop screens and gives up on slow steps, while the purchase and economy callbacks move the visit
 * on as answers arrive. The usual path is wallet bar, wallet screen, product list, store purchase,
 * receipt grant, then the items paid for in currency. Each callback acts only in the step that
 * waits for it, so late or unrelated answers change nothing. Trouble with the store purchase leads
 * on to the currency purchases, and trouble elsewhere ends the visit with a printed line.
 */
#include "narrators/StoreNarrator.hpp"

#include <iterator>

#include "services/ServicesBoot.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/economy/wallet/WalletDataSource.hpp"
#include "quillarc/economy/wallet/WalletModalScreen.hpp"
#include "quillarc/framework/registries/SystemStatus.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Aerorig {

namespace {

namespace Systems = Quillarc::Framework::Systems;
using Systems::SystemStatus;
using Systems::Purchasing::PurchasingError;
using Wallet = Quillarc::DataSources::WalletDataSource;

// The player looks at the wallet this long before pressing its shop button.
constexpr double kWalletLook = 1.0;
// A step the services never answer is given up after this long.
constexpr double kStepPatience = 15.0;

// Joins the entries as "amount identifier" pairs, for example "120 A, 5 B". Null entries are
// skipped, and an empty list gives an empty string.
std::string Amounts(const Tessarine::DataBinding::DataArray<Wallet::CurrencyDetails>& entries) {
  std::string text;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (const Wallet::CurrencyDetails* entry = entries[i])
      text += (text.empty() ? "" : ", ") + std::to_string(entry->Amount.GetTypedValue()) + " " +
              entry->Identifier.GetTypedValue();
  return text;
}

// "250 FreeCurrency": what a store item costs in the economy's currencies.
std::string Cost(const Systems::Economy::EconomyStoreItem& item) {
  std::string text;
  // Both the cost and its currency table may be absent. Either case, like an empty table, reads as
  // "nothing".
  if (item.Cost && item.Cost->Currencies)
    for (const auto& [currency, amount] : *item.Cost->Currencies)
      text += (text.empty() ? "" : ", ") + amount + " " + currency;
  return text.empty() ? std::string("nothing") : text;
}

}  // namespace

// The systems were handed plain pointers to this object and to its inventory watch, so they must
// drop them before the members go. A system that has already been destroyed fails the lock and
// needs no removal.
StoreNarrator::~StoreNarrator() {
  if (auto purchases = m_purchases.lock()) purchases->RemoveListener(this);
  if (auto economy = m_economy.lock()) economy->RemoveListener(this);
  if (auto inventory = m_inventory.lock()) inventory->RemoveListener(&m_inventoryWatch);
}

// May be called repeatedly. An expired weak pointer means the system was not found yet or has
// since been destroyed, so each call looks up just those and never registers twice with a live
// one.
void StoreNarrator::Attach() {
  if (m_purchases.expired())
    if (auto purchases = Quillarc::QuillarcSdk::FindSystem<Systems::IPurchaseSystem>()) {
      m_purchases = purchases;
      purchases->AddListener(this);
    }
  if (m_economy.expired())
    if (auto economy = Quillarc::QuillarcSdk::FindSystem<Systems::IEconomySystem>()) {
      m_economy = economy;
      economy->AddListener(this);
    }
  if (m_inventory.expired())
    if (auto inventory = Quillarc::QuillarcSdk::FindSystem<Systems::Inventory::IInventorySystem>()) {
      m_inventory = inventory;
      inventory->AddListener(&m_inventoryWatch);
    }
}

// Restarts the step's clock, so each wait is measured from its own beginning and not from the
// start of the visit.
void StoreNarrator::Enter(Step step, double now) {
  m_step = step;
  m_since = now;
}

// Done is final: Frame returns early from then on, and the callbacks' step checks reject whatever
// still arrives.
void StoreNarrator::Finish(const std::string& line) {
  if (!line.empty()) m_say(line);
  m_step = Step::Done;
}

void StoreNarrator::Frame(const ServicesBoot& boot, double now) {
  // The callbacks carry no time of their own, so they stamp new steps with the time kept here.
  m_now = now;
  if (m_step == Step::Done) return;
  if (m_step == Step::Waiting) {
    // The negative start value marks a clock that has not begun. Patience therefore counts from
    // the first frame here: a first frame at 40.0 gives up at 55.0.
    if (m_since < 0) m_since = now;
    Attach();
    OpenWallet(boot, now);
    // OpenWallet may just have changed the step, so the timeout applies only if the visit is still
    // waiting.
    if (m_step == Step::Waiting && now - m_since >= kStepPatience)
      Finish("hub: the wallet bar is still loading; the player leaves the shop for another day");
    return;
  }
  if (m_step == Step::WalletOpen) {
    OpenShop(boot, now);
    return;
  }
  // From here on the steps wait for a callback, and this shared timeout is all that Frame adds to
  // them.
  if (now - m_since < kStepPatience) return;
  switch (m_step) {
    case Step::Listing: return Finish("store: the shop shows no products");
    case Step::Buying: return Finish("store: the store never answered the buy");
    // An overdue grant does not end the visit. The currency purchases go ahead, and a grant that
    // arrives later is ignored because the step has moved on.
    case Step::Redeeming:
      m_say("store: the back-end has not granted the receipt yet; the purchase waits on the device");
      return BuyForTokens(now);
    default: return Finish("store: the purchase for tokens was never answered");
  }
}

void StoreNarrator::Hub() {
  const Wallet* wallet = Wallet::Instance();
  // The flag makes this a one-time line. It is set only once the data has loaded, so earlier calls
  // simply try again on a later frame.
  if (m_walletBarTold || !wallet || wallet->IsDataLoading.GetTypedValue()) return;
  m_walletBarTold = true;
  m_say("hub: the wallet bar shows " + Amounts(wallet->FreeCurrency.GetTypedValue()) + ", " +
        Amounts(wallet->PremiumCurrency.GetTypedValue()) + " and " + Amounts(wallet->GemSummary.GetTypedValue()) +
        " (" + Amounts(wallet->Gems.GetTypedValue()) + ")");
}

// Once the wallet bar has its amounts and the player's items are known, the player taps the
// bar: the wallet screen opens over the hub.
void StoreNarrator::OpenWallet(const ServicesBoot& boot, double now) {
  const Wallet* wallet = Wallet::Instance();
  Quillarc::ScreenManager* screens = boot.screens.Get();
  // The inventory must be loaded as well, because the ownership check after the listing decides
  // whether the player buys at all.
  if (!wallet || wallet->IsDataLoading.GetTypedValue() || !m_economyReady || !m_inventoryWatch.ready || !screens) return;
  // Makes sure the amounts are told before the tap; it does nothing if they were told already.
  Hub();
  m_say("-- the player taps the wallet bar");
  auto* screen = dynamic_cast<Quillarc::WalletModalScreen*>(screens->PushScreen(Quillarc::ScreenType::Wallet));
  if (!screen) return Finish("wallet: the wallet screen did not open");
  // The program's shop is this visit: the screen's shop button opens it. The screen is kept
  // for later pushes and may outlive this narrator.
  screen->_onOpenShopClicked = [opened = std::weak_ptr<bool>(m_shopOpened)] {
    // The callback holds the flag weakly, so a press after the narrator is gone finds nothing to
    // set.
    if (auto flag = opened.lock()) *flag = true;
  };
  Enter(Step::WalletOpen, now);
}

void StoreNarrator::OpenShop(const ServicesBoot& boot, double now) {
  if (now - m_since < kWalletLook) return;
  // A missing manager, an empty stack and a different screen on top all give null here and end the
  // visit the same way.
  auto* screen = dynamic_cast<Quillarc::WalletModalScreen*>(boot.screens ? boot.screens->PeekScreen() : nullptr);
  if (!screen) return Finish("wallet: the wallet screen is gone before the shop opens");
  m_say("-- the player presses the wallet's shop button");
  screen->OpenShop();
  // The flag is read straight after the press, so the screen has to run its callback within
  // OpenShop.
  if (!*m_shopOpened) return Finish("wallet: the shop button opens nothing");
  auto purchases = m_purchases.lock();
  if (!purchases || purchases->Status() != SystemStatus::Available)
    return Finish("store: the shop is closed: the store is not available");
  if (!purchases->GetProducts(this)) return Finish("store: the shop cannot list its products");
  Enter(Step::Listing, now);
}

void StoreNarrator::OnGetProductsCompleted(PurchasingError error, const std::optional<std::string>&,
                                           const std::vector<Systems::Purchasing::Product>* products,
                                           const void* context) {
  // The narrator passes itself as the context of its requests, which tells its own answers from
  // those to other callers.
  if (context != this || m_step != Step::Listing) return;
  if (error != PurchasingError::None || !products)
    return Finish("store: the shop cannot list its products (" + Platform::EnumName(error) + ")");
  std::string list;
  // An empty price afterwards means the product was not listed, and the store purchase is then
  // skipped. A product without a localized price gets "no price" and is still bought.
  m_price.clear();
  for (const auto& product : *products) {
    const std::string price = product.LocalizedPrice.value_or("no price");
    list += (list.empty() ? "" : ", ") + product.Config.UniqueId + " " + price;
    if (product.Config.UniqueId == kStoreProduct) m_price = price;
  }
  m_say("store: the shop lists " + (list.empty() ? std::string("nothing") : list));
  // Whoever owns the item bought for tokens has been here before and only looks.
  auto inventory = m_inventory.lock();
  if (inventory && inventory->GetOwnedInventoryItem(kCurrencyItemGrant))
    return Finish(std::string("store: the player owns the ") + kCurrencyItemGrant + " already and buys nothing");
  auto purchases = m_purchases.lock();
  if (m_price.empty() || !purchases) return BuyForTokens(m_now);
  m_say(std::string("-- the player buys ") + kStoreProduct + " for " + m_price + " in the store");
  if (!purchases->BuyProduct(kStoreProduct, this)) {
    m_say("store: the buy did not start");
    return BuyForTokens(m_now);
  }
  Enter(Step::Buying, m_now);
}

void StoreNarrator::OnBuyProductCompleted(PurchasingError error, const std::optional<std::string>&,
                                          const Systems::Purchasing::BuyProductResult* result, const void* context) {
  if (context != this || m_step != Step::Buying) return;
  if (error != PurchasingError::None || !result) {
    m_say("store: the buy failed (" + Platform::EnumName(error) + ")");
    return BuyForTokens(m_now);
  }
  // The economy has recorded the purchase by now and sent its receipt to the back-end.
  m_say("store: the store confirms the purchase of " + result->Config().UniqueId + "; its receipt goes to the back-end");
  Enter(Step::Redeeming, m_now);
}

void StoreNarrator::OnRedeemUnclaimedRealPurchaseCompleted(
    bool result, const Systems::Economy::UnclaimedRealPurchase& unclaimedItem,
    const std::shared_ptr<const Systems::Economy::EconomyPurchaseAck>& ack) {
  // This event has no context to compare, so the step and the product's id identify the purchase.
  if (m_step != Step::Redeeming || unclaimedItem.StoreId != kStoreProduct) return;
  if (result)
    m_say("store: the back-end grants " + unclaimedItem.StoreId + " for its receipt" +
          (ack && ack->IsSandboxPurchase ? " (a sandbox purchase)" : ""));
  else
    m_say("store: the back-end did not grant " + unclaimedItem.StoreId + "; the purchase waits on the device");
  // Granted or not, the visit continues with the currency purchases.
  BuyForTokens(m_now);
}

void StoreNarrator::BuyForTokens(double now) {
  auto economy = m_economy.lock();
  if (!economy) return Finish("store: the economy's shop is closed");
  const char* id = kCurrencyItems[m_currencyItem];
  const auto& items = economy->StoreItems();
  const auto found = items.find(id);
  // An id that maps to a null item counts as not in the shop.
  if (found == items.end() || !found->second) return Finish(std::string("store: the shop has no ") + id);
  m_say("-- the player buys " + found->second->Name + " (" + id + ") for " + Cost(*found->second));
  // The step is set before the request, so an answer delivered during the call is already
  // accepted.
  Enter(Step::BuyingForTokens, now);
  economy->PurchaseStoreItemAsync(id, std::nullopt);
}

void StoreNarrator::OnPurchaseStoreItem(bool successful, const std::string& itemId,
                                        const std::shared_ptr<const Systems::Economy::EconomyPurchaseAck>&) {
  if (m_step != Step::BuyingForTokens || itemId != kCurrencyItems[m_currencyItem]) return;
  const std::string line = successful ? "store: " + itemId + " is the player's" : "store: the purchase of " + itemId + " failed";
  // A failed item is passed over, not retried. With two items the index goes from 0 to 1 and the
  // next is bought, then from 1 to 2 and the visit ends. The step check above comes first, so the
  // index past the end is never used for a lookup.
  if (++m_currencyItem == std::size(kCurrencyItems)) return Finish(line);
  m_say(line);
  BuyForTokens(m_now);
}

}  // namespace Aerorig
