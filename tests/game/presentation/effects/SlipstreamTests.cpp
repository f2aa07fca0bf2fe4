// The slipstream's wake mesh and quick-boost rings.

#include <gtest/gtest.h>

#include "game/presentation/EffectsTestSupport.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/effects/SlipstreamWake.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"

namespace PresentationTests {
namespace {

// Puts a wake mesh under a racer and checks how its opacity follows the slipstream's direction,
// and how the wake and the rings react to the static ShipSlipstream events. Those events carry the
// ship they concern, and the components must act only when it is their own racer. Opacity is
// tested by calling Step directly, the boost by raising events and letting frames run.
class SlipstreamTest : public EngineTest {
 protected:
  SlipstreamTest() {
    Platform::GameObject& racerObject = Platform::GameObject::Create("Racer");
    racer = &racerObject.AddComponent<SKV::NetworkedShip>();
    Platform::GameObject& wakeObject = Platform::GameObject::Create("Wake", racerObject.transform());
    // Kept inactive until the renderer has its material, because the wake component works with
    // that material once it wakes.
    wakeObject.SetActive(false);
    wakeObject.AddComponent<Platform::MeshRenderer>().SetSharedMaterial(std::make_shared<Platform::Material>(nullptr, "Wake"));
    wake = &wakeObject.AddComponent<SKV::SlipstreamScrollingTexture>();
    wakeObject.SetActive(true);
  }
  SKV::NetworkedShip* racer = nullptr;
  SKV::SlipstreamScrollingTexture* wake = nullptr;
};

TEST_F(SlipstreamTest, FacingAcrossTheWakeHalvesItsOpacityAndFacingAgainstItHidesIt) {
  wake->InSlipstream = true;
  wake->CurrentSlipStreamDir = Platform::Vector3::forward;  // the racer faces +z
  // The opacity eases up from its start, so it needs several steps before there is a value worth
  // halving.
  for (int i = 0; i < 30; ++i) wake->Step(kStep);
  const float aligned = wake->m_opacity;
  EXPECT_GT(aligned, 0.0f);

  // dot = -0.25: each frame's eased opacity is halved.
  wake->CurrentSlipStreamDir = Platform::Vector3(0.968246f, 0.0f, -0.25f);
  // Easing starts from the opacity stored by the last step, so it has to be read before the next
  // one.
  const float before = wake->m_opacity;
  wake->Step(kStep);
  // One step closes 0.3 x kStep of the gap to the target. The halving applies after that easing,
  // and the halved value is what gets stored and sent to the material.
  const float eased = before + (wake->opacityTarget - before) * (0.3f * kStep);
  EXPECT_NEAR(wake->m_opacity, eased * 0.5f, 1e-4f);
  EXPECT_NEAR(wake->Material()->GetFloat("_SlipstreamOpacity"), wake->m_opacity, 1e-6f);

  // Directly against the racer the dot is -1, and the opacity drops to exactly 0 in a single step
  // instead of easing out.
  wake->CurrentSlipStreamDir = Platform::Vector3::back;
  wake->Step(kStep);
  EXPECT_EQ(wake->m_opacity, 0.0f);
}

TEST_F(SlipstreamTest, OnlyThisShipsQuickBoostPlaysItsWakeAndRings) {
  Platform::GameObject& ringsObject = Platform::GameObject::Create("Rings", racer->transform());
  ringsObject.SetActive(false);
  auto& rings = ringsObject.AddComponent<SKV::SlipstreamSlipRings>();
  rings.m_loopParticles = &Platform::GameObject::Create("Loop", ringsObject.transform()).AddComponent<Platform::ParticleSystem>();
  rings.m_endParticles = &Platform::GameObject::Create("End", ringsObject.transform()).AddComponent<Platform::ParticleSystem>();
  ringsObject.SetActive(true);

  Platform::GameObject& otherObject = Platform::GameObject::Create("Other");
  SKV::NetworkedShip& other = otherObject.AddComponent<SKV::NetworkedShip>();
  // Both components belong to the first racer, so a boost of another ship must leave them idle.
  SKV::ShipSlipstream::OnQuickBoostedBySlipstream.Invoke(&other);
  EXPECT_FALSE(wake->isQuickBoostPlaying);
  EXPECT_FALSE(rings.isQuickBoostPlaying);

  SKV::ShipSlipstream::OnQuickBoostedBySlipstream.Invoke(racer);
  EXPECT_TRUE(wake->isQuickBoostPlaying);
  EXPECT_FLOAT_EQ(wake->quickBoostTimer, 1.5f);
  EXPECT_TRUE(rings.isQuickBoostPlaying);
  Tick();
  EXPECT_TRUE(rings.m_loopParticles->isPlaying());
  // At 60 frames a second, 90 frames are 1.5 s. With the frame before them they outlast the boost
  // timer, so the loop gives way to the end particles.
  Tick(90);
  EXPECT_FALSE(rings.isQuickBoostPlaying);
  EXPECT_FALSE(rings.m_loopParticles->isPlaying());
  EXPECT_TRUE(rings.m_endParticles->isPlaying());

  // Leaving the slipstream ends the rings of this ship only.
  rings.m_endParticles->Stop();
  // The end particles were stopped just above, so any playing from here on is a fresh start caused
  // by these events.
  SKV::ShipSlipstream::OnSlipstreamRemainTrigger.Invoke(&other, false);
  EXPECT_FALSE(rings.m_endParticles->isPlaying());
  // The boost is already over here, so leaving the slipstream starts the end particles even
  // without a running boost.
  SKV::ShipSlipstream::OnSlipstreamRemainTrigger.Invoke(racer, false);
  EXPECT_TRUE(rings.m_endParticles->isPlaying());
}

}  // namespace
}  // namespace PresentationTests
