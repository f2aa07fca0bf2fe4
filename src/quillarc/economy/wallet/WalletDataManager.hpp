#pragma once
// The scene component that fills the wallet data source from the economy system and the
// currencies configuration and keeps it current: the first value of an entry shows at once,
// every later change leaves the old amount for the views to count up from. Coming back to
// the game asks the economy for a refresh. It listens while it lives.

#include <cstdint>
#include <memory>

#include "platform/engine/core/Behaviour.hpp"
#include "quillarc/economy/CurrenciesConfig.hpp"
#include "quillarc/economy/economy/IEconomySystem.hpp"

namespace Quillarc {

class WalletDataManager final : public Platform::Behaviour, public Framework::Systems::Economy::IEconomySystemListener {
 public:
  const Economy::CurrenciesConfig* _currenciesConfig = nullptr;

  void Start() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;

  void OnStatusChanged(Framework::Systems::SystemStatus newStatus) override;
  void OnInitialisedForUser() override;
  void OnCurrencyUpdated(const Framework::Systems::Economy::CurrencyMap& currencies,
                         const std::vector<Framework::Systems::Economy::UpdatedCurrencyData>& updatedCurrencyData) override;

  // Whether the entry's next change is its first value, shared by every manager of the process.
  static inline bool loadedStartingFreeCurrency = false;
  static inline bool loadedStartingPremiumCurrency = false;
  static inline bool loadedStartingGemCurrency = false;
  static inline bool loadedStartingTotalGemCurrency = false;

 private:
  void UpdateCurrencies(const Framework::Systems::Economy::CurrencyMap& currencies);

  std::weak_ptr<Framework::Systems::IEconomySystem> _economySystem;
};

}  // namespace Quillarc
