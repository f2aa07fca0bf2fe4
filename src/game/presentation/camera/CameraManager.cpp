/*
 * Builds three cameras under one root that outlives scene changes, then edits the main camera's
 * overlay stack and culling masks on request. Initialise calls Create once per camera, which
 * instantiates the registered template of the configured name or falls back to BuildPlain. The
 * templates sit in one static list shared by all managers, so a template has to be registered
 * before Initialise runs to have any effect. The stack methods go to the main camera's own stack
 * on each call, so they keep no second copy that could drift from it.
 */
#include "game/presentation/camera/CameraManager.hpp"

#include <algorithm>

#include "game/core/managers/IRaceCamera.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/visuals/IThrustsCamera.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/physics/LayerMask.hpp"
#include "platform/engine/rendering/CameraRig.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"
#include "platform/engine/scenes/TemplateList.hpp"

namespace SKV::Managers {

namespace {

// The list is built on first use, so a template can be registered even during another file's
// static initialisation.
Platform::TemplateList& Templates() {
  static Platform::TemplateList templates;
  return templates;
}

const Platform::Template* FindTemplate(const std::string& name) { return Templates().Find(name); }

void BuildPlain(Platform::GameObject& object, const char* role) {
  auto& camera = object.AddComponent<Platform::Camera>();
  // role is a C string: the string_view makes this compare characters, where a bare == would
  // compare pointers.
  if (std::string_view(role) == "MainCamera") {
    object.SetTag("MainCamera");
    object.AddComponent<Platform::CameraRig>();
    // The race rig finds its speed lines among the main camera's children.
    Platform::GameObject::Create("SpeedLines", object.transform()).AddComponent<Platform::ParticleSystem>();
  } else {
    camera.SetRenderType(Platform::CameraRenderType::Overlay);
    camera.SetEnabled(false);
    // Stacked over the main camera, the interface camera draws the interface alone: seeing
    // the world too, it would draw every racer a second time over the main view.
    if (std::string_view(role) == "UICamera") camera.SetCullingMask(Platform::LayerMask::GetMask({"UI"}));
  }
}

}  // namespace

void CameraManager::RegisterCameraTemplate(Platform::Template cameraTemplate) {
  Templates().Register(std::move(cameraTemplate));
}

void CameraManager::ClearCameraTemplates() { Templates().Clear(); }

Platform::Camera* CameraManager::Create(const std::string& templateName, const char* role, Platform::GameObject& root) {
  // The plain camera is the fallback for an unknown name alone. A template that is found but
  // yields no object or holds no camera gives null.
  if (const Platform::Template* made = FindTemplate(templateName)) {
    Platform::GameObject* object = Platform::Object::Instantiate(*made, &root.transform());
    return object ? object->GetComponentInChildren<Platform::Camera>(true) : nullptr;
  }
  Platform::GameObject& object = Platform::GameObject::Create(role, root.transform());
  BuildPlain(object, role);
  return object.GetComponent<Platform::Camera>();
}

void CameraManager::Initialise(const GameManagerConfig& config) {
  _cameraConfig = config.CameraConfig;
  Platform::GameObject& root = Platform::GameObject::Create(kRootName);
  Platform::Object::DontDestroyOnLoad(root);
  MainCamera = Create(_cameraConfig.MainCamera, "MainCamera", root);
  UICamera = Create(_cameraConfig.UICamera, "UICamera", root);
  ParticleCamera = Create(_cameraConfig.ParticleCamera, "ParticleCamera", root);
  // Points into the main camera itself, so it is valid only while that camera lives.
  _cameraStack = MainCamera ? &MainCamera->cameraStack() : nullptr;
  GameSystem::Initialise(config);
}

void CameraManager::EnableCamera(Platform::Camera* camera, bool enable) {
  if (camera) camera->SetEnabled(enable);
}

// Appends the camera, or returns false when there is no main camera, the argument is null or the
// camera is already stacked.
bool CameraManager::AddToStack(Platform::Camera* camera) {
  Platform::Camera* main = MainCamera.Get();
  if (!main || !camera) return false;
  auto& stack = main->cameraStack();
  if (std::any_of(stack.begin(), stack.end(), [&](const auto& c) { return c.Get() == camera; })) return false;
  stack.emplace_back(camera);
  return true;
}

bool CameraManager::RemoveFromStack(Platform::Camera* camera) {
  Platform::Camera* main = MainCamera.Get();
  if (!main || !camera) return false;
  auto& stack = main->cameraStack();
  // The first match is enough, since AddToStack refuses a camera that is already there.
  auto it = std::find_if(stack.begin(), stack.end(), [&](const auto& c) { return c.Get() == camera; });
  if (it == stack.end()) return false;
  stack.erase(it);
  return true;
}

// Returns a copy: editing the result leaves the camera's stack as it was.
std::vector<Platform::Ref<Platform::Camera>> CameraManager::GetCameraStack() const {
  Platform::Camera* main = MainCamera.Get();
  return main ? main->cameraStack() : std::vector<Platform::Ref<Platform::Camera>>{};
}

bool CameraManager::ChangeCullingMaskFromCamera(Platform::Camera* camera, std::string_view layerName, bool active) {
  if (!camera) return false;
  const int layer = Platform::LayerMask::NameToLayer(layerName);
  // This test must come before the shift below, because shifting by a negative count is undefined.
  if (layer < 0) {
    Platform::Console::LogWarning("Layer '" + std::string(layerName) + "' does not exist.");
    return false;
  }
  // Layer 5 gives bit 32: switching it on turns mask 7 into 39, switching it off turns 39 back
  // into 7. The other layers keep their bits.
  const int bit = 1 << layer;
  camera->SetCullingMask(active ? camera->cullingMask() | bit : camera->cullingMask() & ~bit);
  return true;
}

// Any missing link from ship manager to ship gives null, as does a camera that is no IRaceCamera,
// because dynamic_cast yields null in both cases.
IRaceCamera* CameraManager::PlayerRaceCamera() const {
  const auto* ships = GameManager::Get<ShipManager>();
  const NetworkedShip* player = ships ? ships->m_playerShip.Get() : nullptr;
  const Ship* ship = player ? player->shipControl.Get() : nullptr;
  return dynamic_cast<IRaceCamera*>(ship ? ship->m_camera.Get() : nullptr);
}

}  // namespace SKV::Managers
