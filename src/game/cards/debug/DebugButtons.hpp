#pragma once
// The card package's developer panel: the wallet's count of the currency it is set to, kept
// up to date as the economy changes, and the season pass's status and dates when handed them.

#include <memory>
#include <string>

#include "game/cards/CardServices.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace CardCollection {

class DebugButtons : public Platform::Behaviour, public Quillarc::Framework::Systems::Economy::IEconomySystemListener {
 public:
  void Start() override;
  void OnDestroy() override;

  void SetCoinId(std::string coinId) { _coinId = std::move(coinId); }
  void OnUpdated(const Quillarc::Framework::Systems::SeasonPass::SeasonPassDataV2& data);
  // Buttons of the panel that change nothing.
  void AddCoins() {}
  void RemoveCoins() {}
  void AddXp() {}
  void ResetXp() {}

  void OnCurrencyUpdated(const Quillarc::Framework::Systems::Economy::CurrencyMap& currencies,
                         const std::vector<Quillarc::Framework::Systems::Economy::UpdatedCurrencyData>& updated) override;

  const std::string& CoinDisplay() const noexcept { return _coinDisplay; }
  const std::string& DatesDisplay() const noexcept { return _datesDisplay; }
  bool ActivatorShown() const noexcept { return _activatorShown; }

 private:
  std::string _coinId = "FreeCurrency";
  std::string _coinDisplay;
  std::string _datesDisplay;
  bool _activatorShown = false;
  std::weak_ptr<EconomySystem> _economy;
};

}  // namespace CardCollection
