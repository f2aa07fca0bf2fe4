#pragma once
// One of the HUD's two side warnings (left and right). The HUD picks the ship to warn about
// every frame; this draws an arrow that grows as the ship closes in and flashes when it is
// about to overtake, or an urgent flashing sign when a boosting ship is about to ram. It
// fades over 0.4 s once there is nothing to warn about.

#include <limits>
#include <memory>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class NetworkedShip;

class IncomingShipWarning : public Platform::Behaviour {
 public:
  static constexpr float DistRange = 25.0f;  // race distance
  static constexpr float WarningDist = 10.0f;  // world distance
  static constexpr float FlashRate = 0.15f;
  static constexpr float HideDelay = 0.4f;
  static constexpr float SidePercent = 0.05f;

  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> indicatorImage;  // the urgent sign
  Platform::Ref<Platform::UI::Image> arrowImage;
  std::shared_ptr<Platform::Sprite> warningSprite;
  std::shared_ptr<Platform::Sprite> urgentSprite;
  bool isLeftWarning = true;

  float Distance() const noexcept { return DistRange; }
  // The ship to warn about this frame, or null.
  void UpdateWarning(const NetworkedShip* myShip, const NetworkedShip* closestShip);

  float DrawAlpha() const noexcept { return m_drawAlpha; }
  float HideDelayTimer() const noexcept { return m_hideDelayTimer; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Flash(Platform::UI::Image& image, float dt);
  void SetAlpha(float alpha);

  float m_flashTimer = 0.0f;
  float m_hideDelayTimer = 0.0f;
  float m_drawAlpha = 1.0f;
  Platform::Vector3 m_startPos;
  float m_currentSideOffset = 0.0f;
  float m_timeSinceActive = std::numeric_limits<float>::infinity();
};

}  // namespace SKV
