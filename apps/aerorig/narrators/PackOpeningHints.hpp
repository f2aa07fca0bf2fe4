#pragma once
// What a pack opening played for the player besides its cards, as the road says it: the
// pack's hint to cut it open, the inspector's flip sound and each new card's feedback.

#include <string>

namespace CardCollection {
class CardsUI_UnlockAnimation;
}

namespace Aerorig {

// Read once the cards are turned, before they go into the deck.
std::string PackOpeningHints(const CardCollection::CardsUI_UnlockAnimation& sequence);

}  // namespace Aerorig
