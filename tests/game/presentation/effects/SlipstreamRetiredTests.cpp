// The switched-off slipstream looks on a ship model: each keeps what it once drove at rest.

#include <gtest/gtest.h>

#include "game/presentation/EffectsTestSupport.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/effects/SlipstreamRetired.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"

namespace PresentationTests {
namespace {

using Platform::Vector3;

// Drives each switched-off slipstream component on an inactive child of one racer. A test adds the
// component, wires the fields it reads and only then shows the child, so the component wakes fully
// set up. One Tick then brings it to rest. Most tests also disturb the result by hand, before or
// after that first frame, to prove that the component itself holds the rest state.
class RetiredSlipstreamTest : public EngineTest {
 protected:
  RetiredSlipstreamTest() {
    Platform::GameObject& racerObject = Platform::GameObject::Create("Racer");
    racerObject.transform().SetPosition(Vector3(10.0f, 0.0f, 20.0f));
    racer = &racerObject.AddComponent<SKV::NetworkedShip>();
  }
  // An inactive child of the racer, so its components start only once it is shown.
  Platform::GameObject& Child(const char* name) {
    Platform::GameObject& object = Platform::GameObject::Create(name, racer->transform());
    object.SetActive(false);
    return object;
  }
  SKV::NetworkedShip* racer = nullptr;
};

TEST_F(RetiredSlipstreamTest, TheRingStaysTransparentAtItsStartHeight) {
  Platform::GameObject& object = Child("Ring");
  object.transform().SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
  auto& sprite = object.AddComponent<Platform::SpriteRenderer>();
  sprite.SetColor(Platform::Color(0.2f, 0.4f, 0.6f, 1.0f));
  auto& ring = object.AddComponent<SKV::SlipstreamRings>();
  object.SetActive(true);
  Tick();
  // Only x and z come from the child's local position. The height of 2 set above plays no part in
  // the end height of -250.
  EXPECT_EQ(ring.endPos, Vector3(1.0f, -250.0f, 3.0f));

  // Height and colour are both disturbed here, so the next frame has to put them back. White has a
  // blue of 1, so reading 0.6 afterwards proves that the first colour was kept and restored, not
  // merely made transparent.
  object.transform().SetLocalPosition(Vector3(1.0f, 0.0f, 3.0f));
  sprite.SetColor(Platform::Color::white);
  Tick();
  EXPECT_EQ(object.transform().localPosition(), Vector3(1.0f, 150.0f, 3.0f));
  EXPECT_FLOAT_EQ(sprite.color().a, 0.0f);
  EXPECT_FLOAT_EQ(sprite.color().b, 0.6f) << "its own colour, only transparent";
}

TEST_F(RetiredSlipstreamTest, TheWindMeshLeavesTheShipStandsStillAndStaysHidden) {
  Platform::GameObject& object = Child("Wind");
  Platform::GameObject& particles = Platform::GameObject::Create("Particles", object.transform());
  auto& system = particles.AddComponent<Platform::ParticleSystem>();
  auto& renderer = particles.AddComponent<Platform::MeshRenderer>();
  auto shared = std::make_shared<Platform::Material>(nullptr, "Wind");
  shared->SetColor("_SlipColor", Platform::Color(0.0f, 1.0f, 0.0f, 1.0f));
  shared->SetFloat("_SpeedScaler", 3.0f);
  renderer.SetSharedMaterial(shared);
  auto& wind = object.AddComponent<SKV::SlipstreamWindMesh>();
  wind.particle = &system;
  wind.particleSystemRenderer = &renderer;
  object.SetActive(true);
  Tick();

  // The child was created under the racer, so a null parent means the component detached itself.
  EXPECT_EQ(object.transform().parent(), nullptr);
  ASSERT_NE(wind.Material(), nullptr);
  // The component works on a material of its own. Writing the speed of 0 into the shared one would
  // change every renderer that uses it, so the 3 set above must survive there.
  EXPECT_NE(wind.Material(), shared) << "the ship's shared material is left alone";
  EXPECT_FLOAT_EQ(shared->GetFloat("_SpeedScaler"), 3.0f);
  EXPECT_FLOAT_EQ(wind.Material()->GetFloat("_SpeedScaler"), 0.0f);
  // The green comes from the _SlipColor set on the shared material above.
  EXPECT_FLOAT_EQ(wind.c.g, 1.0f);
  EXPECT_FALSE(particles.activeSelf());
  // Shown again by hand: hiding only once at the start would leave the particles visible after
  // this frame.
  particles.SetActive(true);
  Tick();
  EXPECT_FALSE(particles.activeSelf());
}

TEST_F(RetiredSlipstreamTest, OnScreenParticlesStayStoppedBeforeTheCameraOnTheGround) {
  Platform::GameObject& view = Platform::GameObject::Create("View");
  view.transform().SetPosition(Vector3(0.0f, 5.0f, 0.0f));
  // Looking down and along +x: only the flattened heading counts.
  view.transform().SetRotation(Platform::Quaternion::LookRotation(Vector3(1.0f, -1.0f, 0.0f)));
  Platform::GameObject& object = Child("OnScreen");
  auto& system = object.AddComponent<Platform::ParticleSystem>();
  auto& onScreen = object.AddComponent<SKV::SlipstreamOnScreenParticles>();
  onScreen.m_camera = &view.transform();
  onScreen.forwardOffset = 4.0f;
  onScreen.upOffset = 2.0f;
  object.SetActive(true);
  // Started by hand, so the later check proves that the component stopped the system and not that
  // it never ran.
  system.Play();
  Tick();

  EXPECT_FALSE(system.isPlaying());
  // The heading (1, -1, 0) flattens to +x. From the camera at (0, 5, 0), the forward offset of 4
  // gives x = 4, and the upOffset of 2 moves it sideways on the ground to z = -2, leaving the
  // height at 5.
  const Vector3 at = object.transform().position();
  EXPECT_NEAR(at.x, 4.0f, 1e-4f);
  EXPECT_NEAR(at.y, 5.0f, 1e-4f);
  EXPECT_NEAR(at.z, -2.0f, 1e-4f);
  const Vector3 facing = object.transform().forward();
  // From (4, 5, -2) back to the camera is (-4, 0, 2). Both are at the same height, so the facing
  // has no vertical part.
  const Vector3 toCamera = Vector3(-4.0f, 0.0f, 2.0f).normalized();
  EXPECT_NEAR(facing.x, toCamera.x, 1e-4f);
  EXPECT_NEAR(facing.y, 0.0f, 1e-4f);
  EXPECT_NEAR(facing.z, toCamera.z, 1e-4f);
}

TEST_F(RetiredSlipstreamTest, TheOldParticleLooksAreHiddenFromTheStartAndTheOldVisualsWheneverShown) {
  Platform::GameObject& object = Child("Looks");
  auto& tarvo = object.AddComponent<SKV::SlipstreamVisuals_Tarvo>();
  Platform::ParticleSystem* systems[3];
  // Taken by reference to the pointer, so the loop fills the array itself.
  for (auto*& system : systems)
    system = &Platform::GameObject::Create("Look", object.transform()).AddComponent<Platform::ParticleSystem>();
  tarvo.m_particleSystem = systems[0];
  tarvo.m_particleSystem_mesh2 = systems[1];
  tarvo.m_particleSystem_NoTube = systems[2];
  auto& olvar = object.AddComponent<SKV::SlipstreamVisuals_Olvar>();
  Platform::GameObject& visuals = Platform::GameObject::Create("OldVisuals", object.transform());
  olvar.visuals = &visuals;
  object.SetActive(true);
  Tick();

  for (const auto* system : systems) EXPECT_FALSE(system->gameObject().activeSelf());
  EXPECT_FALSE(visuals.activeSelf());
  // The visuals are checked a second time because they must be hidden on any later frame too, not
  // just at the start.
  visuals.SetActive(true);
  Tick();
  EXPECT_FALSE(visuals.activeSelf());
}

}  // namespace
}  // namespace PresentationTests
