/*
 * Copies the economy's currency quantities into the wallet data source. Start empties the source,
 * builds its entries from the configuration and only then registers as a listener. From there an
 * update passes through OnCurrencyUpdated to UpdateCurrencies, which clears what is no longer
 * reported, shows the rest and adds up the gems. Show and Clear set an entry's two amounts with
 * the help of the loaded flags, which are static and so outlive a single manager.
 */
#include "quillarc/economy/wallet/WalletDataManager.hpp"

#include "platform/engine/core/Console.hpp"
#include "quillarc/economy/wallet/WalletDataSource.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc {

using DataSources::WalletDataSource;
using Details = WalletDataSource::CurrencyDetails;
using Framework::Systems::IEconomySystem;
using Tessarine::DataBinding::DataArray;

namespace {

std::shared_ptr<Details> MakeDetails(const Economy::CurrencyData& data) {
  auto details = std::make_shared<Details>();
  details->SetupFromData(data);
  return details;
}

// A first value shows at once; a later change keeps the old amount to count up from.
void Show(Details& entry, std::int64_t quantity, bool& loaded) {
  // An unchanged quantity leaves PreviousAmount and the flag alone. With the flag unset, 100 sets
  // both amounts to 100; a later 130 gives a previous amount of 100, and a repeated 130 keeps that
  // 100.
  if (quantity != entry.Amount.GetTypedValue()) {
    if (loaded) {
      // Has to run before Amount is overwritten below, since Amount still holds the old value
      // here.
      entry.PreviousAmount.SetValue(entry.Amount.GetTypedValue());
    } else {
      loaded = true;
      entry.PreviousAmount.SetValue(quantity);
    }
  }
  entry.Amount.SetValue(quantity);
}

// Zeroes both amounts so that no old value is left to count from, and lowers the flag so that Show
// takes the next nonzero quantity as a first value.
void Clear(Details& entry, bool& loaded) {
  loaded = false;
  entry.PreviousAmount.SetValue(0);
  entry.Amount.SetValue(0);
}

}  // namespace

void WalletDataManager::Start() {
  WalletDataSource* wallet = WalletDataSource::Instance();
  if (!wallet) return;
  wallet->Reset();
  if (_currenciesConfig) {
    // Each single entry sits in an array of one, and UpdateCurrencies reads it back at index 0.
    // The entries must exist before AddListener, as an update fills entries but creates none.
    wallet->FreeCurrency.SetValue(DataArray<Details>({MakeDetails(_currenciesConfig->_freeCurrencyData)}));
    wallet->PremiumCurrency.SetValue(DataArray<Details>({MakeDetails(_currenciesConfig->_premiumCurrencyData)}));
    wallet->GemSummary.SetValue(DataArray<Details>({MakeDetails(_currenciesConfig->_gemSummaryData)}));
    std::vector<std::shared_ptr<Details>> gems;
    for (const Economy::CurrencyData& gem : _currenciesConfig->_gemCurrencyData) gems.push_back(MakeDetails(gem));
    wallet->Gems.SetValue(DataArray<Details>(std::move(gems)));
  }
  // The economy answers a new listener with what it holds already.
  if (auto economy = QuillarcSdk::FindSystem<IEconomySystem>()) {
    _economySystem = economy;
    economy->AddListener(this);
  }
}

// A listener that is gone must not be called again.
void WalletDataManager::OnDestroy() {
  // The economy is held weakly and may be gone already, in which case there is nothing to leave.
  if (auto economy = _economySystem.lock()) economy->RemoveListener(this);
  _economySystem.reset();
}

void WalletDataManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  if (auto economy = _economySystem.lock()) economy->RefreshAsync();
}

void WalletDataManager::OnStatusChanged(Framework::Systems::SystemStatus newStatus) {
  Platform::Console::Log("New wallet status is " + Platform::EnumName(newStatus));
}

void WalletDataManager::OnInitialisedForUser() {
  // Ends the loading state that Reset began in Start.
  if (WalletDataSource* wallet = WalletDataSource::Instance()) wallet->IsDataLoading.SetValue(false);
}

void WalletDataManager::OnCurrencyUpdated(const Framework::Systems::Economy::CurrencyMap& currencies,
                                          const std::vector<Framework::Systems::Economy::UpdatedCurrencyData>&) {
  // The list of changes is ignored because only the full map shows which ids are missing.
  UpdateCurrencies(currencies);
}

void WalletDataManager::UpdateCurrencies(const Framework::Systems::Economy::CurrencyMap& currencies) {
  WalletDataSource* wallet = WalletDataSource::Instance();
  if (!wallet) return;
  Details* free = wallet->FreeCurrency.GetTypedValue()[0];
  Details* premium = wallet->PremiumCurrency.GetTypedValue()[0];
  Details* summary = wallet->GemSummary.GetTypedValue()[0];
  const DataArray<Details>& gems = wallet->Gems.GetTypedValue();

  // 1. An entry the economy no longer reports shows 0, and its next value is a first one.
  if (free && !currencies.contains(free->Identifier.GetTypedValue())) Clear(*free, loadedStartingFreeCurrency);
  if (premium && !currencies.contains(premium->Identifier.GetTypedValue())) Clear(*premium, loadedStartingPremiumCurrency);
  for (std::size_t i = 0; i < gems.size(); ++i)
    if (Details* gem = gems[i]; gem && !currencies.contains(gem->Identifier.GetTypedValue()))
      Clear(*gem, loadedStartingGemCurrency);

  // 2. The reported currencies, summing the configured gems.
  std::int64_t gemTotal = 0;
  for (const auto& [id, currency] : currencies) {
    // A null entry still counted as reported in step 1, so its currency keeps its old amounts and
    // adds nothing to the gem total.
    if (!currency) continue;
    if (free && id == free->Identifier.GetTypedValue()) {
      Show(*free, currency->Quantity, loadedStartingFreeCurrency);
    } else if (premium && id == premium->Identifier.GetTypedValue()) {
      Show(*premium, currency->Quantity, loadedStartingPremiumCurrency);
    } else {
      for (std::size_t i = 0; i < gems.size(); ++i) {
        Details* gem = gems[i];
        if (!gem || gem->Identifier.GetTypedValue() != id) continue;
        // Gems of 3 and 5 bring the total to 8; an id that matches no configured gem is left out.
        gemTotal += currency->Quantity;
        Show(*gem, currency->Quantity, loadedStartingGemCurrency);
        break;
      }
      loadedStartingGemCurrency = true;
    }
  }
  // 3. The gem total.
  if (summary) Show(*summary, gemTotal, loadedStartingTotalGemCurrency);
}

}  // namespace Quillarc
