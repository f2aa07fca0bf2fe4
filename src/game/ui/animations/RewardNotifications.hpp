/*
 * Declares two gauge components that are driven through their public fields: a caller writes a
 * target, and the following Updates ease the image towards it.
 */
#pragma once
// The two reward-progress gauges: a radial one whose fill eases towards its target while a
// glow turns, and a bar whose fill width eases towards its target.

#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class Sprite;
class Transform;
}  // namespace Platform
namespace Platform::UI {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI

namespace SKV {

// Update checks each reference on its own, so a gauge without a glow image still fills.
class RadialRewardNotification : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::RectTransform> m_rectTransform;
  Platform::Ref<Platform::UI::RectTransform> m_glowRectTransform;
  Platform::Ref<Platform::UI::Image> m_fillImage;
  Platform::Ref<Platform::UI::Image> m_glowImage;
  Platform::Ref<Platform::UI::Image> m_crateImage;
  std::vector<Platform::Color> m_rarityColors;
  std::vector<std::shared_ptr<Platform::Sprite>> m_crateSprites;
  Platform::Ref<Platform::UI::Text> m_progressText;
  Platform::Color m_progressHighlightColor;
  Platform::Ref<Platform::UI::CanvasGroup> m_notificationCanvasGroup;
  Platform::Ref<Platform::UI::RectTransform> m_displayRectTransform;
  Platform::Ref<Platform::UI::Text> m_unlockText;
  // In the same unit as the image's fill amount; Update does not clamp it.
  float m_targetProgress = 0.0f;
  // Share of the remaining gap closed per second, not a constant rate: at 2.5 a 0.1 s frame closes
  // a quarter of it.
  float m_fillSpeed = 2.5f;
  float m_glowRotateSpeed = 15.0f;
  // Lets Update raise the canvas group's alpha towards 1; the fill and the glow move without it.
  bool m_isNotificationActive = false;

  void PlayAnimation(int crateRarity) {}

 protected:
  void Update() override;
};

// Shows progress through the fill image's x scale, leaving y and z alone; without that image
// Update does nothing.
class StandardRewardNotification : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Text> m_progressText;
  Platform::Ref<Platform::UI::Image> m_iconImage;
  Platform::Ref<Platform::UI::Image> m_fillImage;
  std::vector<Platform::Color> m_rarityColors;
  Platform::Color m_successColor;
  // A local x scale, not a percentage: 0.5 is half the unscaled width, and 50 would be fifty times
  // it.
  float m_targetFillPercent = 0.0f;
  float m_fillSpeed = 5.0f;

  void PlayIncreaseProgressAnimation(int crateRarity) {}

 protected:
  void Start() override;
  void Update() override;

 private:
  Platform::Vector3 m_startPosition;
};

}  // namespace SKV
