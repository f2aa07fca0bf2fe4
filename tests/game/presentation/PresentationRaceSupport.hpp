#pragma once
// The race scene for the ship effects and sounds: the race fixture's racers and managers with
// the real settings, state and audio managers, and a ship model with its visuals and two
// trail items hung on a racer.

#include <memory>

#include "game/core/player/OnboardingManager.hpp"
#include "game/core/player/SettingsManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/presentation/audio/AudioManager.hpp"
#include "game/presentation/effects/ShipTrail.hpp"
#include "game/presentation/effects/ShipVisuals.hpp"
#include "game/presentation/effects/TrailItem.hpp"
#include "kit/audio/AudioManager.hpp"
#include "game/race/RaceTestSupport.hpp"
#include "platform/engine/device/Haptics.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"

namespace PresentationTests {

class PresentationRaceFixture : public RaceTests::RaceFixture {
 protected:
  PresentationRaceFixture() : RaceFixture(&RegisterManagers) {
    Platform::Haptics::Reset();
    Platform::GameObject::Create("AudioEngine").AddComponent<Tessarine::Audio::AudioManager>();
    audio = SKV::GameManager::Get<SKV::Managers::AudioManager>();
    settings = SKV::GameManager::Get<SKV::Managers::SettingsManager>();
    states = SKV::GameManager::Get<SKV::Managers::StateManager>();
  }

  static void RegisterManagers() {
    using SKV::Managers::GameSystemFactory;
    GameSystemFactory::Register("SKV.Managers.SettingsManager",
                                [] { return std::make_unique<SKV::Managers::SettingsManager>(); });
    GameSystemFactory::Register("StateManager", [] { return std::make_unique<SKV::Managers::StateManager>(); });
    GameSystemFactory::Register("OnboardingManager",
                                [] { return std::make_unique<SKV::Managers::OnboardingManager>(); });
    SKV::Managers::AudioManager::Register();
  }

  // A model under the racer: a body with its material, two anchors, the visuals, and two
  // trail items of the default template.
  SKV::ShipVisuals& MakeModel(RaceTests::Racer& r) {
    Platform::GameObject& model = Platform::GameObject::Create("Model", r.object->transform());
    model.SetActive(false);
    auto& body = Platform::GameObject::Create("Body", model.transform()).AddComponent<Platform::MeshRenderer>();
    body.SetSharedMaterial(std::make_shared<Platform::Material>(nullptr, "Body"));
    auto& visuals = model.AddComponent<SKV::ShipVisuals>();
    visuals.m_shipMeshRenderer = &body;
    for (int i = 0; i < 2; ++i)
      visuals.shipTrailPositions.push_back(&Platform::GameObject::Create("Anchor", model.transform()).transform());
    model.SetActive(true);
    SKV::TrailItemLook look;
    look.flameColor = Platform::Color(0.0f, 0.0f, 1.0f, 1.0f);
    look.boostFlameColor = Platform::Color(1.0f, 0.0f, 0.0f, 1.0f);
    visuals.InitTrails(SKV::MakeTrailItemTemplate(look));
    return visuals;
  }

  SKV::Managers::AudioManager* audio = nullptr;
  SKV::Managers::SettingsManager* settings = nullptr;
  SKV::Managers::StateManager* states = nullptr;
};

}  // namespace PresentationTests
