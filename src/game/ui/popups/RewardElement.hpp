#pragma once
// One unlocked item of the reward popup: its art on the colours of its rarity, and how many
// of it came when more than none.

#include <memory>

#include "game/menus/ICosmeticManager.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class Sprite;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Platform

namespace SKV::UI {

struct RewardElementConfiguration {
  std::shared_ptr<Platform::Sprite> Sprite;
  int Count = 0;
  Managers::ICosmeticManager::ItemRarity CrateRarity = Managers::ICosmeticManager::ItemRarity::Common;
};

class RewardElement : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> m_artImage;
  Platform::Ref<Platform::UI::Image> m_backgroundImage;
  Platform::Ref<Platform::UI::Image> m_vignetteImage;
  Platform::Ref<Platform::UI::Text> m_countText;

  void Init(const RewardElementConfiguration& configuration);
};

}  // namespace SKV::UI
