#pragma once
// One racer's minimap icon: a round background and the racer's avatar, big for the player
// and small for the others.

#include <memory>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Sprite.hpp"

namespace SKV {

class MiniMapIcon : public Platform::Behaviour {
 public:
  AERORIG_NESTED_ENUM(Configuration, int, (Small, 0), (Big, 1));

  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> m_backgroundImage;
  Platform::Ref<Platform::UI::Image> m_iconImage;
  float m_smallConfigurationSize = 40.0f;
  float m_smallConfigurationAlpha = 0.7f;
  float m_bigConfigurationSize = 50.0f;
  float m_bigConfigurationAlpha = 1.0f;

  void SetConfiguration(Configuration configuration);
  void SetIconImageSprite(std::shared_ptr<Platform::Sprite> sprite);
  Configuration CurrentConfiguration() const noexcept { return m_configuration; }

 private:
  Configuration m_configuration = Configuration::Small;
  bool m_configured = false;
};

}  // namespace SKV
