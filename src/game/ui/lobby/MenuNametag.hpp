#pragma once
// The tag over a party member's ship in the hub: the player's name and avatar, facing the
// camera; tapping it (unless the tap lands on the interface) bounces it and opens the
// player's information popup.

#include <memory>
#include <string>
#include <vector>

#include "game/core/player/PlayerStatsHandler.hpp"
#include "game/ui/framework/AnimationCurvesContainer.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/ui/events/EventHandlers.hpp"

namespace Platform {
class Camera;
class Collider2D;
class Sprite;
class SpriteRenderer;
class TextMesh;
}  // namespace Platform

namespace SKV {

class MenuNametag : public Platform::Behaviour, public Platform::UI::IPointerDownHandler {
 public:
  struct MenuNametagData {
    Managers::PlayerStatsHandler::PublicStats Stats;
    bool HasStats = false;
    std::string UserId;
    std::string DisplayName;
    std::string AvatarId;
    bool LocalPlayer = false;
  };

  // --- editor settings ---
  Platform::Ref<Platform::TextMesh> m_nameText;
  Platform::Ref<Platform::SpriteRenderer> m_icon;
  Platform::Ref<Platform::SpriteRenderer> m_background;
  Platform::Ref<Platform::SpriteRenderer> m_background_invert;
  Platform::Ref<Platform::Collider2D> m_collider;
  Platform::Ref<Platform::Collider2D> m_collider_inverted;
  std::shared_ptr<Platform::Sprite> m_defaultSprite;
  float animateRate = 1.0f;
  UI::AnimationCurveIds bounceCurveId = UI::AnimationCurveIds::BounceButton;

  MenuNametagData Data;
  bool Inverted() const noexcept { return m_inverted; }
  bool Animating() const noexcept { return animating; }

  void SetInverted(bool inverted);
  // Shows Data's name and avatar.
  void Refresh();
  void TagPressed();
  void OnPointerDown(Platform::UI::PointerEventData& eventData) override;

 protected:
  void Update() override;

 private:
  Platform::Ref<Platform::Camera> m_cam;
  Platform::AnimationCurve bounceCurve;
  bool m_started = false;
  bool m_inverted = false;
  bool animating = false;
  float animateTime = 0.0f;
  Platform::Vector3 startingScale = Platform::Vector3::one;
  std::vector<Platform::UI::RaycastResult> m_hits;
};

}  // namespace SKV
