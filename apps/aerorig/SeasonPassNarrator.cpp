#include "SeasonPassNarrator.hpp"

#include <cstdio>

#include "game/ui/results/SeasonPassToastUI.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Aerorig {

namespace SP = Quillarc::Framework::Systems::SeasonPass;

namespace {

std::string Two(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

}  // namespace

void SeasonPassNarrator::Frame(Platform::GameObject* toastObject) {
  auto* toast = toastObject ? toastObject->GetComponent<SKV::UI::SeasonPassToastUI>() : nullptr;
  if (!toast || toast->ToastsStarted() == m_toasts) return;
  m_toasts = toast->ToastsStarted();
  const auto& segments = toast->Segments();
  auto system = Quillarc::QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  auto pass = system ? system->CurrentSeasonPass() : nullptr;
  std::string bar;
  for (const auto& segment : segments) {
    if (!bar.empty()) bar += ", ";
    if (segment.full) {
      bar += "level " + std::to_string(segment.level) + " full";
      continue;
    }
    bar += "level " + std::to_string(segment.level) + " " + Two(segment.from) + "->" + Two(segment.to) + " in " +
           Two(segment.duration) + " s";
    if (segment.reachesLevel) bar += " | level " + std::to_string(segment.level + 1) + " reached";
  }
  std::string line = "season pass toast: +" + std::to_string(toast->EarnedXp()) + " XP";
  if (pass)
    line += ", level " + std::to_string(pass->CurrentLevel()) + " with " + std::to_string(pass->GetCurrentLevelXp()) +
            "/" + std::to_string(pass->GetXpRequirementForLevel(pass->CurrentLevel() + 1)) + " XP";
  line += ", x" + SKV::UI::SeasonPassToastUI::MultiplierText(toast->Multiplier());
  m_say(line + " [" + bar + "]");
}

void SeasonPassNarrator::Hub() {
  auto system = Quillarc::QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  auto pass = system ? system->CurrentSeasonPass() : nullptr;
  if (!pass) return;
  std::string card = "season pass card: " + pass->Id() + ", " + Platform::EnumName(pass->CurrentStatus()) + ", level " +
                     std::to_string(pass->CurrentLevel()) + "/" + std::to_string(pass->TotalLevels()) + ", " +
                     std::to_string(pass->GetCurrentLevelXp()) + "/" +
                     std::to_string(pass->GetXpRequirementForLevel(pass->CurrentLevel() + 1)) + " XP";
  const std::int32_t waiting = pass->GetUnclaimedRewardCount();
  card += waiting == 0 ? ", no rewards waiting"
                       : ", " + std::to_string(waiting) + (waiting == 1 ? " reward" : " rewards") + " to claim";
  if (const auto premium = pass->GetRail(SP::SeasonPassRailV2::RailType::Premium)) {
    std::string currency;
    std::int64_t price = 0;
    premium->GetCost(currency, price);
    if (premium->IsOwned)
      card += ", premium owned";
    else
      card += currency.empty() ? ", premium not priced" : ", premium " + std::to_string(price) + " " + currency;
  }
  if (card == m_card) return;
  m_card = card;
  m_say(card);
}

}  // namespace Aerorig
