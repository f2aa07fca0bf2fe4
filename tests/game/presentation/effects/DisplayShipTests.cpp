// The garage's display ship: its fade-in, the trail items on its flame points and the pilot's
// seat, and the single visible flame mesh.

#include <gtest/gtest.h>

#include "game/presentation/EffectsTestSupport.hpp"
#include "game/presentation/effects/CustomTrail.hpp"
#include "game/presentation/effects/ShipModel_Menu.hpp"
#include "game/presentation/effects/ShadeMaterialVertices.hpp"
#include "platform/engine/rendering/MeshFilter.hpp"
#include "game/presentation/effects/ShipTrail.hpp"
#include "game/presentation/effects/TrailItem.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"

namespace PresentationTests {
namespace {

// Builds a ship with a body material, a seat and two flame points, then runs one frame.
class DisplayShipTest : public EngineTest {
 protected:
  DisplayShipTest() {
    Platform::GameObject& object = Platform::GameObject::Create("DisplayShip");
    // The object stays inactive while its parts are attached, so the ship starts up only at
    // SetActive(true), when its renderer, seat and flame points are already set.
    object.SetActive(false);
    auto& body = object.AddComponent<Platform::MeshRenderer>();
    body.SetSharedMaterial(std::make_shared<Platform::Material>(nullptr, "Body"));
    ship = &object.AddComponent<SKV::ShipModel_Menu>();
    ship->m_meshRenderer = &body;
    ship->m_characterPosition = &Platform::GameObject::Create("Seat", object.transform()).transform();
    for (int i = 0; i < 2; ++i)
      ship->m_flamePoints.push_back(&Platform::GameObject::Create("FlamePoint", object.transform()).transform());
    object.SetActive(true);
    // This is the one frame of fading that the first test expects to find.
    Tick();
  }
  SKV::ShipModel_Menu* ship = nullptr;
};

TEST_F(DisplayShipTest, FadesInAtFivePerSecondOnItsOwnMaterial) {
  const float after = ship->ShipMaterial()->GetFloat("_Alpha");
  EXPECT_NEAR(after, 5.0f * kStep, 1e-5f);
  EXPECT_FLOAT_EQ(ship->ShipMaterial()->GetFloat("_ThrusterLeft"), 0.5f);
  // The seat was created at the default scale, so the 67 comes from the ship's own setup.
  EXPECT_FLOAT_EQ(ship->m_characterPosition->localScale().x, 67.0f);
  // With the fixture's frame this makes 13 frames: 13 * 5 / 60 is about 1.08, which is held at 1.
  Tick(12);
  EXPECT_FLOAT_EQ(ship->ShipMaterial()->GetFloat("_Alpha"), 1.0f);
}

// Trails are matched to flame points by index, and each one's colour overwrites the last on the
// single body material, so the green of the second remains.
TEST_F(DisplayShipTest, TrailsHangOnTheFlamePointsAndTheLastColoursTheBody) {
  SKV::TrailItemLook first, second;
  first.flameColor = Platform::Color(1, 0, 0, 1);
  second.flameColor = Platform::Color(0, 1, 0, 1);
  std::vector<SKV::ShipTrail*> trails;
  for (const SKV::TrailItemLook& look : {first, second})
    trails.push_back(Platform::Object::Instantiate(SKV::MakeTrailItemTemplate(look))->GetComponent<SKV::ShipTrail>());
  ship->ApplyTrails(trails);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(trails[i]->transform().parent(), ship->m_flamePoints[i].Get());
    // The scale is local to the flame point and must be set after the trail is attached, or the
    // new parent could alter it.
    EXPECT_EQ(trails[i]->transform().localScale(), Platform::Vector3(50.0f, 50.0f, 75.0f));
  }
  EXPECT_EQ(ship->ShipMaterial()->GetColor("_Thrusters"), second.flameColor);
  ship->UpdateTrailVisibility(false);
  // Hiding switches off the object that carries the trail, while the pointer to the ShipTrail
  // stays usable.
  EXPECT_FALSE(trails[0]->trail->gameObject().activeSelf());
}

TEST_F(DisplayShipTest, APilotSitsInTheSeat) {
  Platform::GameObject& pilot = Platform::GameObject::Create("Pilot");
  // A scale other than 1 shows that seating the pilot really resets it.
  pilot.transform().SetLocalScale({3.0f, 3.0f, 3.0f});
  ship->ApplyCharacter(pilot);
  EXPECT_EQ(pilot.transform().parent(), ship->m_characterPosition.Get());
  EXPECT_EQ(pilot.transform().localScale(), Platform::Vector3::one);
  EXPECT_EQ(pilot.transform().localPosition(), Platform::Vector3::zero);
}

TEST_F(DisplayShipTest, OnlyTheFirstFlameMeshShows) {
  auto& selected = Platform::GameObject::Create("Flames").AddComponent<SKV::SelectedFlameMesh>();
  // New objects start active, so the test proves that the second and third are switched off, not
  // that the first is switched on.
  for (int i = 0; i < 3; ++i) selected.flames.emplace_back(&Platform::GameObject::Create("Flame"));
  Tick();
  EXPECT_TRUE(selected.flames[0]->activeSelf());
  EXPECT_FALSE(selected.flames[1]->activeSelf());
  EXPECT_FALSE(selected.flames[2]->activeSelf());
}

// Each vertex takes a blend from colorA to colorB at offset + u + v, written to a copy so that
// other users of the mesh keep their colours.
TEST_F(DisplayShipTest, VertexColoursRampOverTheTextureCoordinatesOfAPrivateMesh) {
  auto shared = std::make_shared<Platform::Mesh>();
  shared->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  // The last vertex has no coordinates and keeps its colour.
  shared->SetUVs({{0.0f, 0.0f}, {0.25f, 0.0f}, {0.5f, 0.5f}});
  const Platform::Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
  Platform::GameObject& object = Platform::GameObject::Create("Flame");
  // Inactive until the mesh, colours and offset are in place, because the component shades the
  // mesh when it starts.
  object.SetActive(false);
  auto& filter = object.AddComponent<Platform::MeshFilter>();
  filter.SetSharedMesh(shared);
  auto& shade = object.AddComponent<SKV::ShadeMaterialVertices>();
  shade.colorA = red;
  shade.colorB = blue;
  shade.offset = 0.25f;
  object.SetActive(true);
  Tick();

  ASSERT_NE(filter.sharedMesh(), shared);
  EXPECT_TRUE(shared->colors().empty()) << "the shared mesh is left as it was";
  const auto& colours = filter.sharedMesh()->colors();
  ASSERT_EQ(colours.size(), 4u);
  // The third vertex would get 0.25 + 0.5 + 0.5 = 1.25, so without the clamp the blend would run
  // past colorB.
  const float ramp[] = {0.25f, 0.5f, 1.0f};  // offset + u + v, the last clamped to 1
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(colours[i].r, 1.0f - ramp[i], 1e-6f) << i;
    EXPECT_NEAR(colours[i].b, ramp[i], 1e-6f) << i;
  }
  // The source mesh has no colours at all, so the vertex left out of the ramp is white.
  EXPECT_EQ(colours[3], Platform::Color::white);

  // Takes effect without a further frame. The first vertex sits at 0.25 from blue to red, which
  // leaves 0.75 of the blue.
  shade.ChangeColours(blue, red);
  EXPECT_NEAR(filter.sharedMesh()->colors()[0].b, 0.75f, 1e-6f);
}

}  // namespace
}  // namespace PresentationTests
