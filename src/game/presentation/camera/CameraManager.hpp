#pragma once
// Creates the persistent cameras once at start-up (the main camera the race rig drives, an
// interface camera and a particle camera, under "Cameras", which survives scene changes)
// and offers operations on the main camera's overlay stack and on culling layers.
//
// The configuration names each camera's template; a name registered with
// RegisterCameraTemplate builds that camera, any other (the empty default included) gets
// the plain one: the main camera tagged "MainCamera" with the virtual-camera rig and the
// speed-line effect on it, the other two overlay cameras, switched off until a state asks.

#include <string>
#include <vector>

#include "game/core/managers/ICameraManager.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV::Managers {

class ICameraManagerListener {
 public:
  virtual ~ICameraManagerListener() = default;
};

class CameraManager : public GameSystem<ICameraManagerListener>, public ICameraManager {
 public:
  static constexpr const char* kClassName = "SKV.Managers.CameraManager";
  static constexpr const char* kRootName = "Cameras";

  // Templates the configuration can name; registering a name again replaces it.
  static void RegisterCameraTemplate(Platform::Template cameraTemplate);
  static void ClearCameraTemplates();

  void Initialise(const GameManagerConfig& config) override;

  Platform::Camera* GetMainCamera() const override { return MainCamera.Get(); }
  Platform::Camera* GetUICamera() const override { return UICamera.Get(); }
  Platform::Camera* GetParticleCamera() const override { return ParticleCamera.Get(); }
  void EnableCamera(Platform::Camera* camera, bool enable) override;
  bool AddToStack(Platform::Camera* camera) override;
  bool RemoveFromStack(Platform::Camera* camera) override;
  // Read afresh from the main camera; empty without one.
  std::vector<Platform::Ref<Platform::Camera>> GetCameraStack() const;
  bool ChangeCullingMaskFromCamera(Platform::Camera* camera, std::string_view layerName, bool active) override;
  // The rig on the local player's ship.
  IRaceCamera* PlayerRaceCamera() const override;

  CameraConfig _cameraConfig;
  Platform::Ref<Platform::Camera> MainCamera;
  Platform::Ref<Platform::Camera> UICamera;
  Platform::Ref<Platform::Camera> ParticleCamera;
  std::vector<Platform::Ref<Platform::Camera>>* _cameraStack = nullptr;

 private:
  Platform::Camera* Create(const std::string& templateName, const char* role, Platform::GameObject& root);
};

}  // namespace SKV::Managers
