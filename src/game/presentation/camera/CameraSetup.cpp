/*
 * Supplies the race rig's template and registers how the camera manager is made: a maker function
 * filed under the manager's class name, and the template handed to RacerTemplate.
 */
#include "game/presentation/camera/CameraSetup.hpp"

#include <memory>

#include "game/core/root/GameSystemFactory.hpp"
#include "game/presentation/camera/CameraAddons.hpp"
#include "game/presentation/camera/CameraManager.hpp"
#include "game/presentation/camera/ThrustsCamera.hpp"
#include "game/net/race/RacerTemplate.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace SKV {

const Platform::Template& ThrustsCameraTemplate() {
  // Built on the first call and shared afterwards, so the returned reference stays valid between
  // calls.
  static const Platform::Template kRig("ThrustsCamera", [](Platform::GameObject& root) {
    root.AddComponent<ThrustsCamera>();
    root.AddComponent<CameraAddons>();
  });
  return kRig;
}

void RegisterCameras() {
  Managers::GameSystemFactory::Register(Managers::CameraManager::kClassName,
                                        [] { return std::make_unique<Managers::CameraManager>(); });
  RacerTemplate::SetCameraTemplate(ThrustsCameraTemplate());
}

}  // namespace SKV
