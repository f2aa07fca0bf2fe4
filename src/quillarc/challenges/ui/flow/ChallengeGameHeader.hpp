#pragma once
// A game's name and icon as the challenge screens head their lists with it.

#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/challenges/ChallengesGameConfig.hpp"
#include "quillarc/root/widgets/WebImage.hpp"

namespace Quillarc::UI::Challenges {

// The icon is an image asset when the configuration names one, else a download.
inline void ShowGameHeader(const Framework::Systems::Challenges::ChallengesGameConfig& config, Platform::UI::Text* name,
                           WebImage* icon) {
  if (name) name->SetText(config.DisplayName);
  if (!icon) return;
  if (!config.Icon.empty())
    icon->SetSavedSprite(Platform::Sprite::Create(config.Icon, {128.0f, 128.0f}));
  else
    icon->SetURL(config.IconPath);
}

}  // namespace Quillarc::UI::Challenges
