/*
 * Applies a size and an alpha to the icon's images according to the chosen configuration, and
 * swaps the avatar sprite; missing images are skipped.
 */
#include "game/ui/hud/MiniMapIcon.hpp"

#include <utility>

#include "platform/engine/ui/RectTransform.hpp"

namespace SKV {

// The minimap sets it every frame: only a change touches the images.
void MiniMapIcon::SetConfiguration(Configuration configuration) {
  // Small is also the initial value, so without m_configured a first call with Small would return
  // early and leave the images unstyled.
  if (m_configured && configuration == m_configuration) return;
  m_configured = true;
  m_configuration = configuration;
  const bool big = configuration == Configuration::Big;
  const float size = big ? m_bigConfigurationSize : m_smallConfigurationSize;
  const float alpha = big ? m_bigConfigurationAlpha : m_smallConfigurationAlpha;
  if (Platform::UI::Image* background = m_backgroundImage.Get()) {
    Platform::UI::RectTransform::Of(background->gameObject()).SetSizeDelta({size, size});
    background->SetColor({1.0f, 1.0f, 1.0f, alpha});
  }
  // The avatar image takes only the alpha; its own size is not set here.
  if (Platform::UI::Image* icon = m_iconImage.Get()) icon->SetColor({1.0f, 1.0f, 1.0f, alpha});
}

void MiniMapIcon::SetIconImageSprite(std::shared_ptr<Platform::Sprite> sprite) {
  if (Platform::UI::Image* icon = m_iconImage.Get()) icon->SetSprite(std::move(sprite));
}

}  // namespace SKV
