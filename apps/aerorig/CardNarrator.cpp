#include "CardNarrator.hpp"

#include "quillarc/root/QuillarcSdk.hpp"

namespace Aerorig {

namespace Cards = Quillarc::Framework::Systems::Cards;

namespace {

std::string Counts(const std::optional<Quillarc::Framework::Systems::Rewards::ClaimedRewardResponse::CountMap>& counts) {
  std::string text;
  if (counts)
    for (const auto& [id, count] : *counts) text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + id;
  return text.empty() ? "nothing" : text;
}

}  // namespace

CardNarrator::~CardNarrator() {
  if (auto cards = m_cards.lock()) cards->RemoveListener(this);
}

void CardNarrator::Frame() {
  if (m_step != Step::Waiting) return;
  auto cards = m_cards.lock();
  if (!cards) {
    cards = Quillarc::QuillarcSdk::FindSystem<Cards::ICardSystem>();
    if (!cards) return;
    m_cards = cards;
    cards->AddListener(this);
  }
  if (cards->Status() != Quillarc::Framework::Systems::SystemStatus::Available || !cards->CardSystemConfig()) return;
  const std::size_t packs = cards->CardSystemConfig()->PacksOpenConfig.Packs.size();
  m_say("cards: the card rules arrived with " + std::to_string(packs) + (packs == 1 ? " pack" : " packs") +
        "; the daily reward is claimed");
  m_step = cards->ClaimDailyRewardAsync(std::any(this)) ? Step::Claiming : Step::Done;
}

void CardNarrator::OnClaimDailyRewardComplete(Cards::ClaimDailyRewardError error, const std::optional<std::string>&,
                                              Cards::ClaimedRewardPtr reward, const std::any& context) {
  if (m_step != Step::Claiming || !context.has_value() || std::any_cast<CardNarrator*>(context) != this) return;
  if (error != Cards::ClaimDailyRewardError::None || !reward) {
    m_say("cards: no daily reward (" + Platform::EnumName(error) + ")");
    m_step = Step::Done;
    return;
  }
  m_say("cards: the daily reward gives " + Counts(reward->RewardedCurrenciesAndItems()));
  auto cards = m_cards.lock();
  const auto& instances = reward->RewardedItemInstanceIds();
  if (!cards || !instances || instances->empty()) {
    m_step = Step::Done;
    return;
  }
  const std::string pack = instances->begin()->first;
  m_step = cards->OpenCardPackAsync(pack) ? Step::Opening : Step::Done;
}

void CardNarrator::OnOpenPackComplete(bool success, const std::string&, Cards::ClaimedRewardPtr response) {
  if (m_step != Step::Opening) return;
  m_step = Step::Done;
  if (!success || !response) {
    m_say("cards: the pack did not open");
    return;
  }
  // Which cards, and how many, the back-end draws: the line names neither, so a seed prints the same road.
  const auto& cards = response->RewardedItemInstanceIds();
  m_say(cards && !cards->empty() ? "cards: the pack opens and its cards join the collection"
                                 : "cards: the pack opens empty");
}

}  // namespace Aerorig
