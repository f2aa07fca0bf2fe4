#pragma once
// One picture of the race as the player sees it: the scene through the race camera (the
// boosters' flames are the ship models' own, as the presentation sizes and fades them; the
// racers' name tags are texts of the scene) and the interface on top, 640 x 360. Until the
// race has a camera of its own the picture follows the player's ship from behind and above.

#include <memory>
#include <string>

#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/pictures/PictureRenderer.hpp"

namespace Platform {
class Camera;
class Transform;
}

namespace Aerorig {

class RacePicture {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 360;

  RacePicture();
  ~RacePicture();

  // Null while there is nothing to see the race through (no camera, no player's ship).
  const Platform::PictureImage* Draw();
  // The scene through the given camera, the interface on top.
  const Platform::PictureImage& Draw(const Platform::Camera& camera) { return m_renderer.Render(camera); }
  // The scene seen from that place (a menu's stand has no camera of its own), the interface on top.
  const Platform::PictureImage& Draw(const Platform::Transform& view);

  // The zone colours of the game's surface tags.
  static Platform::PictureStyle Style();

 private:
  const Platform::Camera* RaceCamera();

  Platform::PictureRenderer m_renderer;
  Platform::Ref<Platform::Camera> m_chase;
  Platform::Ref<Platform::Camera> m_view;
};

}  // namespace Aerorig
