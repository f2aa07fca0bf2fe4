#pragma once
// The results scene's podium: the ships and pilots of the first three racers on their places,
// each with its name tag, turning slowly, and the interface camera framed for the screen's
// shape between a thin (21:9) and a tablet (4:3) view.

#include <array>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/Canvas.hpp"

namespace SKV::UI {

class PodiumNameTag;

class Podium : public Platform::Behaviour {
 public:
  static constexpr int kPodiumLayer = 11;
  static constexpr float kTurnSpeed = 5.0f;  // degrees a second

  // --- editor settings ---
  Platform::Ref<Platform::Transform> _firstPlaceShip, _secondPlaceShip, _thirdPlaceShip;
  Platform::Ref<Platform::UI::Canvas> worldCanvas;
  Platform::Ref<PodiumNameTag> _firstNameTag, _secondNametag, _thirdNametag;
  Platform::Ref<Platform::Transform> _podiumViewTabletTransform, _podiumViewThinTransform;
  float _podiumViewTabletFOV = 40.0f;
  float _podiumViewThinFOV = 30.0f;
  float _aspectPhone = 7.0f / 3.0f;
  float _aspectTablet = 4.0f / 3.0f;

  // Where the screen's shape lies between the thin view (0) and the tablet view (1).
  float ViewBlend(float aspect) const;
  const std::vector<Platform::Ref<Platform::GameObject>>& ShipModels() const noexcept { return _shipModels; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FrameCamera();
  void BuildPodium();

  std::vector<Platform::Ref<Platform::GameObject>> _shipModels;
  // The interface camera sees the podium's layer while the podium stands.
  Platform::Ref<Platform::Camera> m_camera;
};

}  // namespace SKV::UI
