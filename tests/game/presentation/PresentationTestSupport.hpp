#pragma once
// The race scene of the presentation's tests: the race fixture's ships and race managers
// with the real game flow, a main camera, and the player's ship carrying the real camera rig
// and camera effects.

#include <gtest/gtest.h>

#include <memory>

#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/presentation/camera/CameraAddons.hpp"
#include "game/presentation/camera/CameraSetup.hpp"
#include "game/presentation/camera/ThrustsCamera.hpp"
#include "game/race/RaceTestSupport.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"

namespace PresentationTests {

using Platform::Vector3;
using RaceTests::kStep;

inline void RegisterFlow() {
  SKV::Managers::GameSystemFactory::Register("SKV.Managers.StateManager",
                                             [] { return std::make_unique<SKV::Managers::StateManager>(); });
}

class PresentationFixture : public RaceTests::RaceFixture {
 protected:
  explicit PresentationFixture(void (*registerManagers)() = &RegisterFlow) : RaceFixture(registerManagers) {
    states = SKV::GameManager::StateManager();
    Platform::GameObject& main = Platform::GameObject::Create("Main Camera");
    main.SetTag("MainCamera");
    camera = &main.AddComponent<Platform::Camera>();
    speedLines = &Platform::GameObject::Create("SpeedLines", main.transform()).AddComponent<Platform::ParticleSystem>();
  }

  // The player's ship, facing +z at `position`, with its rig made as the game makes it. Not
  // started: it stays where a test puts it.
  RaceTests::Racer MakePlayer(Vector3 position = Vector3::zero) {
    RaceTests::RacerOptions options;
    options.player = true;
    options.start = false;
    RaceTests::Racer r = MakeRacer("Player", position, 0.0f, options);
    r.ship->cameraPrefab = SKV::ThrustsCameraTemplate();
    Platform::GameObject& spawn = Platform::GameObject::Create("Player spawn");
    spawn.transform().SetPosition(position);
    r.ship->SetDefaultValues(&spawn.transform());
    rig = dynamic_cast<SKV::ThrustsCamera*>(r.ship->m_camera.Get());
    addons = rig ? rig->GetComponent<SKV::CameraAddons>() : nullptr;
    return r;
  }

  // Puts the racer where a test wants it, facing along `forward`, moving `velocity` per step.
  static void Place(const RaceTests::Racer& r, Vector3 position, Vector3 forward, Vector3 velocity = Vector3::zero) {
    r.object->transform().SetPositionAndRotation(position, Platform::Quaternion::LookRotation(forward));
    r.racer->movementVelocity = velocity;
    r.state().vel = velocity;
  }

  SKV::Managers::StateManager* states = nullptr;
  Platform::Camera* camera = nullptr;
  Platform::ParticleSystem* speedLines = nullptr;
  SKV::ThrustsCamera* rig = nullptr;
  SKV::CameraAddons* addons = nullptr;
};

}  // namespace PresentationTests
