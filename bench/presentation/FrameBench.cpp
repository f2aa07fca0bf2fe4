// The race presentation's work of one frame for 8 ships: each ship's two flames (opacity,
// body values, shake, trail targets, wall-grind particles), its two ribbon trails and their
// cosmetic layers (life, width and colour blends), its wall-grind spray, and the audio
// manager's mixer levels and engine-sound values. Goal: under 50 us, and nothing allocated
// once warmed up ("allocs/op").
//
// The ships are remote ones (the flames follow a published scale factor), so the frame is the
// presentation's own and not the ships' flight.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/audio/AudioManager.hpp"
#include "game/presentation/effects/CustomTrail.hpp"
#include "game/presentation/effects/ShipTrail.hpp"
#include "game/presentation/effects/ShipVisuals.hpp"
#include "game/presentation/effects/ShipWallParticle.hpp"
#include "game/presentation/effects/TrailItem.hpp"
#include "platform/engine/audio/AudioMixer.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"

namespace {

using namespace SKV;
using Bench::Allocations;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kShips = 8;

struct ShipModel {
  ShipVisuals* visuals = nullptr;
  std::vector<ShipTrail*> trails;
  std::vector<CustomTrail*> ribbons;
  std::vector<ShipWallParticle*> sprays;
};

class PresentationFrame {
 public:
  PresentationFrame() {
    Platform::Console::SetEcho(false);
    engine.Boot();
    TrailItemLook look;
    look.trailGradient.SetKeys({{Platform::Color(0, 0, 1, 1), 0.0f}, {Platform::Color(0, 1, 1, 1), 1.0f}},
                               {{1.0f, 0.0f}, {0.0f, 1.0f}});
    look.boostTrailGradient.SetKeys({{Platform::Color(1, 0, 0, 1), 0.0f}, {Platform::Color(1, 1, 0, 1), 1.0f}},
                                    {{1.0f, 0.0f}, {0.0f, 1.0f}});
    const Platform::Template item = MakeTrailItemTemplate(look);
    for (int s = 0; s < kShips; ++s) {
      Platform::GameObject& racer = Platform::GameObject::Create("Racer");
      racer.AddComponent<NetworkedShip>();
      Platform::GameObject& model = Platform::GameObject::Create("Model", racer.transform());
      model.SetActive(false);
      auto& body = Platform::GameObject::Create("Body", model.transform()).AddComponent<Platform::MeshRenderer>();
      body.SetSharedMaterial(std::make_shared<Platform::Material>(nullptr, "Body"));
      auto& visuals = model.AddComponent<ShipVisuals>();
      visuals.m_shipMeshRenderer = &body;
      for (int i = 0; i < 2; ++i)
        visuals.shipTrailPositions.push_back(&Platform::GameObject::Create("Anchor", model.transform()).transform());
      model.SetActive(true);
      visuals.InitTrails(item);
      ShipModel ship;
      ship.visuals = &visuals;
      for (IShipTrail* trail : visuals.shipFlameTrails) {
        auto* shipTrail = dynamic_cast<ShipTrail*>(trail);
        ship.trails.push_back(shipTrail);
        ship.ribbons.push_back(shipTrail->trail);
        ship.sprays.push_back(shipTrail->newWallParticle);
      }
      racer.transform().SetPosition({static_cast<float>(s) * 5.0f, 0.0f, 0.0f});
      ships.push_back(ship);
    }
    mixer = Platform::AudioMixer::Create("GameMixer");
    auto music = mixer->AddGroup("Music", *mixer->master());
    auto sfx = mixer->AddGroup("SFX", *mixer->master());
    mixer->ExposeParameter("MUSVol", "Master/Music:Volume");
    mixer->ExposeParameter("SFXVol", "Master/SFX:Volume");
    data.RtpcsData.m_shipVelocity.m_valueIncreaseTime = 0.3f;
    data.RtpcsData.m_shipVelocity.SetTargetRTPCValue(1.5f);
  }

  // One frame of every ship's presentation.
  void Frame() {
    time += kStep;
    for (std::size_t s = 0; s < ships.size(); ++s) {
      ShipModel& ship = ships[s];
      Platform::Transform& racer = *ship.visuals->transform().parent();
      racer.SetPosition(racer.position() + Platform::Vector3(0.0f, 0.0f, 0.5f));
      const float scale = 1.5f + std::sin(time * 3.0f + static_cast<float>(s));
      ship.visuals->wallGrinding = (s % 2) == 0;
      for (int i = 0; i < 2; ++i) {
        ship.visuals->UpdateNetworkedVFX(i, scale, i == 0);
        ship.ribbons[static_cast<std::size_t>(i)]->Step(kStep);
        ship.trails[static_cast<std::size_t>(i)]->Step(kStep);
        ship.sprays[static_cast<std::size_t>(i)]->Play(scale * 0.5f, Platform::Vector3::zero, Platform::Vector3::one);
      }
    }
    // The audio manager's frame: both bus levels and the nine engine-sound values.
    mixer->SetFloat("MUSVol", Managers::AudioManager::SliderToMixerVal(0.5f));
    mixer->SetFloat("SFXVol", Managers::AudioManager::SliderToMixerVal(1.0f));
    data.RtpcsData.UpdateAll(kStep);
  }

  Platform::Engine engine;
  std::vector<ShipModel> ships;
  AudioManagerAssets data;
  std::shared_ptr<Platform::AudioMixer> mixer;
  float time = 0.0f;
};

void BM_PresentationFrameEightShips(benchmark::State& state) {
  PresentationFrame frame;
  for (int i = 0; i < 240; ++i) frame.Frame();  // warm: pools and key buffers at their sizes
  Allocations allocations;
  for (auto _ : state) allocations([&] { frame.Frame(); });
  allocations.Report(state);
}
BENCHMARK(BM_PresentationFrameEightShips)->Unit(benchmark::kMicrosecond);

}  // namespace
