/*
 * Turns the season pass state into printed lines, polled every frame but speaking only on news.
 * Frame compares the toast's running count with the last one seen, and Hub compares the whole card
 * text with the last one printed, so both can be called freely. All output goes through m_say.
 */
#include "SeasonPassNarrator.hpp"

#include "game/ui/results/SeasonPassToastUI.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Aerorig {

namespace SP = Quillarc::Framework::Systems::SeasonPass;

// What the road prints depends only on this race: the season's totals grow from one start of
// the road to the next, and the same seed must print the same road.
void SeasonPassNarrator::Frame(Platform::GameObject* toastObject) {
  auto* toast = toastObject ? toastObject->GetComponent<SKV::UI::SeasonPassToastUI>() : nullptr;
  // Remembering the count rather than a flag gives one line per new count, however many frames the
  // toast stays up.
  if (!toast || toast->ToastsStarted() == m_toasts) return;
  m_toasts = toast->ToastsStarted();
  const auto& segments = toast->Segments();
  std::int32_t reached = 0;
  bool full = false;
  for (const auto& segment : segments) {
    reached += segment.reachesLevel ? 1 : 0;
    full = full || segment.full;
  }
  // Two segments of which one reaches a level end the line with "the bar fills in 2 segments, 1
  // level reached".
  std::string line = "season pass toast: +" + std::to_string(toast->EarnedXp()) + " XP, x" +
                     SKV::UI::SeasonPassToastUI::MultiplierText(toast->Multiplier()) + ", the bar fills in " +
                     std::to_string(segments.size()) + (segments.size() == 1 ? " segment" : " segments");
  if (reached > 0) line += ", " + std::to_string(reached) + (reached == 1 ? " level" : " levels") + " reached";
  if (full) line += ", the season is complete";
  m_say(line);
}

void SeasonPassNarrator::Hub() {
  // Either the system or the current pass may be absent; the hub then prints nothing and keeps the
  // last card.
  auto system = Quillarc::QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  auto pass = system ? system->CurrentSeasonPass() : nullptr;
  if (!pass) return;
  std::string card = "season pass card: " + pass->Id() + ", " + Platform::EnumName(pass->CurrentStatus()) + ", " +
                     std::to_string(pass->TotalLevels()) + " levels of " +
                     std::to_string(pass->GetXpRequirementForLevel(1)) + " XP and more";
  if (const auto premium = pass->GetRail(SP::SeasonPassRailV2::RailType::Premium)) {
    std::string currency;
    std::int64_t price = 0;
    premium->GetCost(currency, price);
    // Ownership is checked before the price, and an empty currency is what marks a rail as not
    // priced.
    if (premium->IsOwned)
      card += ", premium owned";
    else
      card += currency.empty() ? ", premium not priced" : ", premium " + std::to_string(price) + " " + currency;
  }
  // Any difference in the text counts as a change, so a new status, price or ownership prints the
  // card again.
  if (card == m_card) return;
  m_card = card;
  m_say(card);
}

}  // namespace Aerorig
