/*
 * Turns a challenge template into a definition: texts come from its additional properties, player
 * limits from its own fields, and the id from the caller.
 */
#include "quillarc/challenges/HiroChallengeDefinition.hpp"

#include <limits>
#include <stdexcept>

#include "quillarc/challenges/DataUtils.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Challenges {

namespace {

// Throws for a limit outside 32 bits, so the constructor fails instead of storing a wrapped
// number.
std::int32_t Narrowed(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw std::out_of_range("player limit does not fit 32 bits");
  return static_cast<std::int32_t>(value);
}

}  // namespace

HiroChallengeDefinition::HiroChallengeDefinition(const std::string& identifier,
                                                 const Platform::MetaGame::ChallengeTemplate& challengeTemplate) {
  const auto* properties = &challengeTemplate.additional_properties;
  // A missing key gives an empty string, so an absent text and an empty one look the same in the
  // definition.
  const auto text = [&](const char* key) {
    return DataUtils::GetAdditionalProperty(properties, key, std::optional<std::string>("")).value_or("");
  };
  SetId(identifier);
  SetName(text(DisplayNameKey));
  SetDescription(text(DescriptionKey));
  SetCategory(text(CategoryKey));
  SetTitleImageUrl(text(TitleImageUrlKey));
  SetMinPlayers(Narrowed(challengeTemplate.players.min));
  SetMaxPlayers(Narrowed(challengeTemplate.players.max));
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Challenges
