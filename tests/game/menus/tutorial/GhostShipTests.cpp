// The tutorial's ghost ship: a path too short to fly, the loop that jumps back to its start and
// hands the drawn trails over to spares, and the wall rays of its flames.

#include <gtest/gtest.h>

#include <cmath>

#include "game/menus/tutorial/Tutorial_GhostShip.hpp"
#include "game/presentation/effects/ShipModelTemplate.hpp"
#include "game/presentation/effects/ShipTrail.hpp"
#include "game/presentation/effects/ShipVisuals.hpp"
#include "game/ui/UITestSupport.hpp"
#include "platform/engine/core/Object.hpp"

namespace UITests {
namespace {

using SKV::Tutorial_GhostShip;
using Platform::Vector3;

const Platform::Template kTrail("GhostTrail", [](Platform::GameObject& root) { root.AddComponent<SKV::ShipTrail>(); });

class GhostShipTest : public EngineTest {
 protected:
  Tutorial_GhostShip& MakeGhost(int samples) {
    Platform::GameObject& root = Platform::GameObject::Create("Ghost");
    root.SetActive(false);
    Platform::GameObject* model = Platform::Object::Instantiate(SKV::MakeShipModelTemplate(), &root.transform());
    auto* visuals = model->GetComponent<SKV::ShipVisuals>();
    visuals->InitTrails(kTrail);
    auto& ghost = root.AddComponent<Tutorial_GhostShip>();
    ghost.model = model;
    ghost.trailTemplate = kTrail;
    ghost.playing = true;
    for (int i = 0; i < samples; ++i) {
      Tutorial_GhostShip::ShipRecording sample;
      sample.Position = {0.0f, 0.0f, 10.0f * static_cast<float>(i)};
      ghost.playAnimation.push_back(sample);
    }
    root.SetActive(true);
    Tick();
    return ghost;
  }
};

TEST_F(GhostShipTest, APathOfOneSampleLeavesTheModelWhereItIs) {
  Tutorial_GhostShip& ghost = MakeGhost(1);
  ghost.model->transform().SetPosition({5.0f, 0.0f, 5.0f});
  Tick(30);
  EXPECT_EQ(ghost.model->transform().position(), Vector3(5.0f, 0.0f, 5.0f));
}

TEST_F(GhostShipTest, TheLoopJumpsBackToItsStartAndTheDrawnTrailsStayBehind) {
  Tutorial_GhostShip& ghost = MakeGhost(3);
  ASSERT_EQ(ghost.FlameTrails().size(), 2u);
  ASSERT_EQ(ghost.DetachTrails().size(), 2u);
  Tick(3);
  EXPECT_GT(ghost.model->transform().position().z, 0.0f);
  // Two segments of six frames and a bit each: then it starts again from the first sample.
  std::vector<SKV::ShipTrail*> before;
  for (const auto& trail : ghost.FlameTrails()) before.push_back(trail.Get());
  ASSERT_TRUE(TickUntil([&] { return ghost.ReplayIndex() == 1; }, 30));
  ASSERT_TRUE(TickUntil([&] { return ghost.ReplayIndex() == 0; }, 30));
  EXPECT_EQ(ghost.ReplayIndex(), 0);
  EXPECT_LT(ghost.model->transform().position().z, 10.0f) << "back on the first segment";
  // The trails that drew the last loop were handed to the ghost's own object; spares fly on.
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(ghost.DetachTrails()[i].Get(), before[i]);
    EXPECT_EQ(before[i]->transform().parent(), &ghost.transform());
    EXPECT_NE(ghost.FlameTrails()[i].Get(), before[i]);
  }
}

TEST(GhostShipWallRay, EachFlameLooksBackAndOutwardsOnItsOwnSide) {
  Vector3 direction;
  float length = 0.0f;
  Tutorial_GhostShip::WallRay(Vector3::forward, Vector3::right, 0, direction, length);
  EXPECT_NEAR(direction.x, -0.5f / std::sqrt(2.5f), 1e-5f);  // left of the model
  EXPECT_NEAR(direction.z, -1.5f / std::sqrt(2.5f), 1e-5f);  // behind it
  EXPECT_NEAR(length, 0.6f * std::sqrt(2.5f), 1e-5f);
  EXPECT_NEAR(std::atan2(-direction.x, -direction.z) * 180.0f / 3.14159265f, 18.43f, 0.01f);
  Tutorial_GhostShip::WallRay(Vector3::forward, Vector3::right, 1, direction, length);
  EXPECT_NEAR(direction.x, 0.5f / std::sqrt(2.5f), 1e-5f);  // right of the model
}

}  // namespace
}  // namespace UITests
