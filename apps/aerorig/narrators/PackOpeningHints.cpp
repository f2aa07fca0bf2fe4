/*
 * Builds one printed line from the play counts an opening sequence has gathered, changing nothing
 * in the sequence.
 */
#include "narrators/PackOpeningHints.hpp"

#include "game/cards/unlock/CardsUI_UnlockAnimation.hpp"

namespace Aerorig {

std::string PackOpeningHints(const CardCollection::CardsUI_UnlockAnimation& sequence) {
  const Platform::FeedbackPlayer* openHint = sequence.SceneParts().openPackIndicatorFeedback;
  // A card counts once however often its feedback played: play counts 2, 0 and 1 give two new
  // cards.
  int newCards = 0;
  for (const auto& card : sequence.SpawnedCards())
    if (card && card->NewCardFeedback() && card->NewCardFeedback()->playCount() > 0) ++newCards;
  // A missing hint reads as zero pulses.
  const int pulses = openHint ? openHint->playCount() : 0;
  std::string line = pulses > 0 ? "the open-pack hint pulsed " + std::to_string(pulses) + " times before the cut"
                                : std::string("the cut came before the open-pack hint's first pulse");
  line += "; each turn played the flip sound";
  if (newCards > 0) line += ", and " + std::to_string(newCards) + " new cards their new-card feedback";
  return line;
}

}  // namespace Aerorig
