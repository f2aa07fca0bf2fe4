#pragma once
// Marks another racer. In world mode a text over its ship reads the ship's place and faces
// the camera, beside the racer's avatar. In interface mode a marker at the screen's edge
// points at a racer in the neighbouring place while that racer is off screen or very far
// away, with the distance to it in metres. Neither shows for the player's own ship.

#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class Camera;
class SpriteRenderer;
class TextMesh;
namespace UI {
class CanvasGroup;
class Image;
class Text;
}  // namespace UI
}  // namespace Platform

namespace SKV {

class NetworkedShip;

class PlacementIndicator : public Platform::Behaviour {
 public:
  // --- editor settings ---
  bool isUI = false;
  float smoothTime = 0.1f;
  // Interface mode: the racer the marker was built into.
  Platform::Ref<NetworkedShip> ship;

  // World mode: the place with its ending, turned to face the camera.
  void UpdateText();

  // "1<size=60%><voffset=0.5em>st" and so on; "N/A" without a ship.
  static std::string PlaceText(const NetworkedShip* ship);
  // The distance read-out of a marker: the race-distance gap in metres, rounded up.
  static std::string DistanceText(const NetworkedShip* ship, const NetworkedShip* player);
  // The marker's size: 0 out of reach, growing to 1 as the gap closes; `offScreen` false
  // means only too far, where the size grows with the distance beyond the far plane's reach.
  static float MarkerSize(bool offScreen, float gap, bool behindInPlace, float distance, float farPlane);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void UpdateWorld();
  void UpdateMarker();
  // The world-mode indicator of the marker's ship takes the place text over again.
  void HideMarker();

  Platform::Ref<NetworkedShip> m_worldShip;
  Platform::Ref<Platform::TextMesh> m_worldText;
  Platform::Ref<Platform::SpriteRenderer> m_picture;
  Platform::Ref<Platform::UI::CanvasGroup> m_group;
  Platform::Ref<Platform::UI::Image> m_background;
  Platform::Ref<Platform::UI::Text> m_markerText;
  Platform::Vector3 m_velocity;
  int m_shownPlace = -1;  // the place the world text was last written for (0: no racer)
  bool m_pictured = true;  // whether the engine may take a picture: the markers are only seen
  Platform::EventHandle m_despawned;
};

}  // namespace SKV
