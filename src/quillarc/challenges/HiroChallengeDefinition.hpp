#pragma once
// A meta-game challenge template as a challenge definition: its texts from the template's
// properties, its player limits from the template.

#include <string>

#include "platform/backend/metagame/ChallengeTypes.hpp"
#include "quillarc/challenges/ChallengeDefinition.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Challenges {

class HiroChallengeDefinition final : public Framework::Systems::Challenges::ChallengeDefinition {
 public:
  static constexpr const char* DisplayNameKey = "display_name";
  static constexpr const char* DescriptionKey = "description";
  static constexpr const char* CategoryKey = "category";
  static constexpr const char* TitleImageUrlKey = "title_image_url";

  HiroChallengeDefinition(const std::string& identifier, const Platform::MetaGame::ChallengeTemplate& challengeTemplate);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Challenges
