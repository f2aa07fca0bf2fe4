/*
 * Keeps two texts current for display: a currency count rewritten on every economy update, and
 * season pass details rewritten when a caller hands over the data. Start registers the panel as an
 * economy listener and OnDestroy removes it, with only a weak pointer held in between.
 */
#include "game/cards/debug/DebugButtons.hpp"

#include <chrono>
#include <ctime>

#include "game/cards/Cards.hpp"

namespace CardCollection {

namespace {

// The invariant culture's general date and time.
std::string When(std::chrono::sys_seconds time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm parts{};
  // The text is in UTC whatever the device's time zone; with a four-digit year it takes 19
  // characters, well within the buffer.
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &parts);
  return text;
}

}  // namespace

void DebugButtons::Start() {
  if (auto economy = Cards::Instance().Services().Economy()) {
    economy->AddListener(this);
    _economy = economy;
  }
}

void DebugButtons::OnDestroy() {
  if (auto economy = _economy.lock()) economy->RemoveListener(this);
}

void DebugButtons::OnUpdated(const Quillarc::Framework::Systems::SeasonPass::SeasonPassDataV2& data) {
  _activatorShown = true;
  _datesDisplay = "Status: " + Platform::EnumName(data.CurrentStatus()) + "\nFetched: " + When(std::chrono::floor<std::chrono::seconds>(data.FetchDate())) +
                  "\nStart Date: " + When(data.StartDate()) + "\nEnd Date: " + When(data.EndDate());
}

// The count of the currency the panel names, not of whichever the wallet lists last.
void DebugButtons::OnCurrencyUpdated(const Quillarc::Framework::Systems::Economy::CurrencyMap& currencies,
                                     const std::vector<Quillarc::Framework::Systems::Economy::UpdatedCurrencyData>&) {
  const auto* currency = currencies.Get(_coinId);
  // A currency missing from the map, or present as a null entry, reads as "Coins: 0".
  _coinDisplay = "Coins: " + std::to_string(currency && *currency ? (*currency)->Quantity : 0);
}

}  // namespace CardCollection
