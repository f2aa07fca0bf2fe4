/*
 * Runs the racing line tools in a small engine scene: an assist that keeps a limited set of drawn
 * lines, a component that turns a point list into a closed line, and a recorder that samples a
 * racer's position. The tests set a component's public fields before the first tick, so its
 * start-up already sees them. The results are then read from the tools' own lists and from the
 * line renderers they feed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/net/NetworkedShip.hpp"
#include "game/race/devtools/RaceLine_PlayerAssist.hpp"
#include "game/race/devtools/RacingLine_LineRenderer.hpp"
#include "game/race/devtools/RacingLine_Recorder.hpp"
#include "game/race/ZoneTestSupport.hpp"
#include "game/track/paths/PathPoint.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Gizmos.hpp"
#include "platform/engine/rendering/LineRenderer.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/Shader.hpp"
#include "platform/engine/core/Transform.hpp"

using Platform::GameObject;
using Platform::LineRenderer;
using Platform::Vector3;
using SKV::PathPoint;

namespace {

class RacingLineToolTest : public ZoneTests::EngineFixture {
 protected:
  // The shader is null, which is enough here: the tests compare the material by identity and read
  // back a float set on it.
  std::shared_ptr<Platform::Material> material =
      std::make_shared<Platform::Material>(std::shared_ptr<Platform::Shader>{}, "Line");
};

TEST_F(RacingLineToolTest, RaceLinesKeepTheNewestFiveAndDrawTheirPoints) {
  auto& assist = GameObject::Create("Assist").AddComponent<SKV::RaceLine_PlayerAssist>();
  assist.lineMaterial = material;
  // Six nodes are one more than the assist keeps, so adding the last one pushes out the line of
  // nodes[0].
  std::vector<PathPoint> nodes(6);
  std::vector<LineRenderer*> renderers;
  for (PathPoint& node : nodes) {
    auto& line = assist.AddRaceLine(&node);
    // The first pointer goes stale once its line's object is destroyed, so after the tick only
    // entries 1 to 5 may be used.
    renderers.push_back(line.lineController.lineRenderer.Get());
  }
  Tick();  // the dropped line's object goes at the end of the frame
  ASSERT_EQ(assist.raceLines.size(), 5u);
  EXPECT_FALSE(assist.ContainsNode(&nodes[0]));
  for (int i = 1; i < 6; ++i) EXPECT_TRUE(assist.ContainsNode(&nodes[i])) << i;
  EXPECT_EQ(assist.raceLines.front().lineController.lineRenderer.Get(), renderers[1]);
  EXPECT_EQ(GameObject::FindObjectsOfType<LineRenderer>().size(), 5u);

  LineRenderer& renderer = *renderers[5];
  EXPECT_EQ(renderer.gameObject().GetName(), "Line");
  EXPECT_EQ(renderer.sharedMaterial(), material);
  EXPECT_FLOAT_EQ(renderer.startWidth(), 50.0f);
  EXPECT_FLOAT_EQ(renderer.endWidth(), 50.0f);

  const std::vector<Vector3> points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  auto& controller = assist.raceLines.back().lineController;
  controller.SetPoints(points);
  ASSERT_EQ(renderer.positionCount(), 3);
  EXPECT_EQ(renderer.GetPosition(2), Vector3(10, 10, 0));
  // A shorter list has to shrink the renderer from 3 positions to 1, or the old tail would still
  // be drawn.
  controller.SetPoints(std::vector<Vector3>{{1, 2, 3}});
  EXPECT_EQ(renderer.positionCount(), 1);
  EXPECT_EQ(controller.points.size(), 1u);
}

TEST_F(RacingLineToolTest, TheLineRendererClosesItsLoopAtItsHeightThenHidesInPlay) {
  GameObject& object = GameObject::Create("RacingLine");
  auto& renderer = object.AddComponent<LineRenderer>();
  auto& line = object.AddComponent<SKV::RacingLine_LineRenderer>();
  // The z values differ on purpose: all come out as 16, so the line's height replaces a point's
  // own z. Three points give four positions, the last repeating the first.
  line.points = {{0, 0, 3}, {100, 0, -4}, {100, 100, 0}};
  Tick();
  ASSERT_EQ(renderer.positionCount(), 4);
  EXPECT_EQ(renderer.GetPosition(0), Vector3(0, 0, 16));
  EXPECT_EQ(renderer.GetPosition(1), Vector3(100, 0, 16));
  EXPECT_EQ(renderer.GetPosition(3), renderer.GetPosition(0));
  EXPECT_FLOAT_EQ(renderer.widthMultiplier(), 28.0f);
  EXPECT_FALSE(renderer.enabled());
  EXPECT_FALSE(line._active);

  Platform::Gizmos::Clear();
  Platform::Gizmos::DrawSceneView();
  const auto& drawn = Platform::Gizmos::Drawn();
  // One sphere per point, with none for the closing position, and drawn although the renderer is
  // now disabled.
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1].kind, Platform::GizmoDrawing::Kind::Sphere);
  EXPECT_EQ(drawn[1].from, Vector3(100, 0, 16));
  EXPECT_FLOAT_EQ(drawn[1].radius, 20.0f);
  EXPECT_EQ(drawn[1].color, Platform::Color::black);

  // No points, no line.
  GameObject& empty = GameObject::Create("Empty");
  auto& emptyRenderer = empty.AddComponent<LineRenderer>();
  empty.AddComponent<SKV::RacingLine_LineRenderer>();
  Tick();
  EXPECT_EQ(emptyRenderer.positionCount(), 0);
}

TEST_F(RacingLineToolTest, TheRecorderTakesAPointEveryQuarterSecondWhileItsRacerIsOnThePath) {
  GameObject& ship = GameObject::Create("Ship");
  auto& racer = ship.AddComponent<SKV::NetworkedShip>();
  GameObject& marker = GameObject::Create("Recorder", ship.transform());
  auto& recorder = marker.AddComponent<SKV::RacingLine_Recorder>();
  recorder.lineMaterial = material;
  // The seeded point shows that a new recording starts by emptying the old list.
  recorder.recordedPoints = {{1, 1, 1}};
  recorder.recordPoints = true;
  Tick();
  EXPECT_TRUE(recorder.recordedPoints.empty());
  EXPECT_FLOAT_EQ(material->GetFloat("_Distance"), 600.0f);

  // Off the path nothing is recorded.
  Tick(40);
  EXPECT_TRUE(recorder.recordedPoints.empty());

  PathPoint node;
  racer.placement.node = &node;
  // The ship moves one unit a frame, so the spacing in x counts frames: 15 units are 15 frames, a
  // quarter second at 60 frames a second. 120 frames hold 8 such intervals, and the last point may
  // fall just past the end, hence 7 or 8.
  for (int frame = 1; frame <= 120; ++frame) {
    ship.transform().SetPosition(Vector3(static_cast<float>(frame), 0, 0));
    Tick();
  }
  ASSERT_GE(recorder.recordedPoints.size(), 7u);
  ASSERT_LE(recorder.recordedPoints.size(), 8u);
  for (std::size_t i = 1; i < recorder.recordedPoints.size(); ++i)
    EXPECT_NEAR(recorder.recordedPoints[i].x - recorder.recordedPoints[i - 1].x, 15.0f, 1.0f) << i;

  recorder.recordPoints = false;
  const std::size_t held = recorder.recordedPoints.size();
  // Sixty more frames would add about four points. Switching off keeps the recorded ones.
  Tick(60);
  EXPECT_EQ(recorder.recordedPoints.size(), held);
}

}  // namespace
