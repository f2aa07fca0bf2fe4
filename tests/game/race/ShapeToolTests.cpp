// The pieces around the shapes: the edge shape's collider, the preview of the shapes
// below an object, and the collision debug behaviour that runs the pairwise tests.

#include <gtest/gtest.h>

#include "ShapesTestSupport.hpp"
#include "game/race/collision/ColAABB.hpp"
#include "game/race/collision/ColEdge2D.hpp"
#include "game/race/collision/ColLine.hpp"
#include "game/race/devtools/ColRenderer.hpp"
#include "game/race/collision/ColSATBox.hpp"
#include "game/race/collision/CollisionDebugSettings.hpp"
#include "game/race/devtools/TestPlayerCollisions.hpp"
#include "game/race/collision/Triangle2D.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics2d/EdgeCollider2D.hpp"
#include "platform/engine/rendering/Gizmos.hpp"
#include "platform/engine/rendering/MeshFilter.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"
#include "platform/engine/rendering/Shader.hpp"

using namespace SKV;
using namespace ShapesTests;
using Platform::GameObject;
using Platform::LogType;
using Platform::Vector2;
using Platform::Vector3;

namespace {

using Points = std::vector<Vector3>;
using Path = std::vector<Vector2>;

// Builds game objects by hand, attaches shapes and tools to them, runs frames with Tick where a
// component does its work per frame, and compares the outcome with worked coordinates. Drawing is
// checked through the list that Platform::Gizmos::Drawn returns, which keeps growing over several
// draw calls within a test. DebugCollisions builds on this fixture and adds a wall and a box that
// steps towards it; its tests count frames, so they depend on the positions and step set in its
// constructor. The test framework makes a new fixture object per test, so no engine or console
// state carries over between them.
class ShapeToolTest : public EngineTest {};

TEST_F(ShapeToolTest, EdgeShapeTakesItsObjectsEdgeColliderWhenCreated) {
  GameObject& wall = GameObject::Create("Wall");
  auto& chain = wall.AddComponent<Platform::EdgeCollider2D>();
  auto& edge = wall.AddComponent<ColEdge2D>();
  EXPECT_EQ(edge.edgeCollider.Get(), &chain);

  // A different type is set first, so the check further down can only pass if AddPointsToCollider
  // itself changes it to COL_EDGE2D.
  edge.collisionType = Utilities::COLLISION_TYPE::COL_AABB;
  const Path points{{0, 0}, {3, 0}, {3, 4}};
  edge.AddPointsToCollider(points);
  EXPECT_EQ(edge.collisionType, Utilities::COLLISION_TYPE::COL_EDGE2D);
  EXPECT_EQ(chain.points(), points);
  EXPECT_EQ(chain.edgeRadius(), 1.0f);
}

TEST_F(ShapeToolTest, EdgeShapeOutlinesItsMeshWithTheOlderVariant) {
  GameObject& wall = GameObject::Create("Wall");
  auto& chain = wall.AddComponent<Platform::EdgeCollider2D>();
  auto& edge = wall.AddComponent<ColEdge2D>();
  edge.collisionMesh = WallRing(Square(10), 0.0f, 2.0f, false);
  edge.ConvertMeshToCollider();
  // Four corners become six points: the outline returns to {0, 0} to close and then repeats that
  // point once more. The exact comparison pins the repeat, so a conversion that drops duplicates
  // fails here.
  EXPECT_EQ(chain.points(), (Path{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {0, 0}}));

  // A mesh without an outline leaves the collider as it was.
  edge.collisionMesh = MakeMesh({{0, 0, 0}}, {}, "no wall");
  // The mesh has one vertex and no triangles. The conversion reports it by name and returns
  // without touching the six points from before.
  edge.ConvertMeshToCollider();
  EXPECT_EQ(chain.points().size(), 6u);
  EXPECT_EQ(console.Count(LogType::Error, "no wall has no triangles"), 1u);
}

TEST_F(ShapeToolTest, EdgeShapeKeepsItsObjectInThePlaneEveryFrame) {
  GameObject& wall = GameObject::Create("Wall");
  wall.AddComponent<Platform::EdgeCollider2D>();
  wall.AddComponent<ColEdge2D>();
  wall.transform().SetLocalPosition(Vector3(1, 2, 3));
  Tick();
  // Only the depth is forced to 0; x and y have to survive the frame.
  EXPECT_EQ(wall.transform().localPosition(), Vector3(1, 2, 0));
}

TEST_F(ShapeToolTest, PreviewGathersTheOutlinesOfDirectChildrenInTheObjectsPlane) {
  GameObject& root = GameObject::Create("Track");
  // The root is off the origin so that the expected vertices prove positions are taken relative to
  // it. The box at (5, 5) minus (2, 3) is centred on (3, 2), and extents of 1 to either side give
  // x 2 to 4 and y 1 to 3.
  root.transform().SetPosition(Vector3(2, 3, 7));
  GameObject& boxObject = GameObject::Create("Box", root.transform());
  boxObject.transform().SetPosition(Vector3(5, 5, 1));
  boxObject.AddComponent<ColAABB>().extents = Vector3(1, 1, 1);
  // A child without a shape must add no vertices and must not stop the search.
  GameObject::Create("Plain", root.transform());
  GameObject& triangleObject = GameObject::Create("Triangle", root.transform());
  // Relative to the root this is (-2, -3). Here the extents are full lengths from the corner, not
  // half sizes: 2 along x reaches (0, -3) and 1 along y reaches (-2, -2).
  triangleObject.transform().SetPosition(Vector3(0, 0, 0));
  triangleObject.AddComponent<Triangle2D>().extents = Vector3(2, 1, 1);
  // A grandchild of the root. If the search went deeper than one level, its box would add six more
  // vertices.
  GameObject& deep = GameObject::Create("Deep", boxObject.transform());
  deep.AddComponent<ColAABB>().extents = Vector3(9, 9, 9);
  auto& preview = root.AddComponent<ColRenderer>();
  Tick();

  auto* filter = root.GetComponent<Platform::MeshFilter>();
  ASSERT_NE(filter, nullptr);
  ASSERT_EQ(filter->sharedMesh(), preview.mesh);
  const Platform::Mesh& mesh = *preview.mesh;
  // The first six vertices are the box as two triangles, the last three the triangle shape, in the
  // order of the children. The depth is 200 throughout, although the children lie at depths 1 and
  // 0.
  EXPECT_EQ(mesh.vertices(), (Points{{4, 3, 200},
                                     {4, 1, 200},
                                     {2, 1, 200},
                                     {4, 3, 200},
                                     {2, 1, 200},
                                     {2, 3, 200},
                                     {-2, -3, 200},
                                     {0, -3, 200},
                                     {-2, -2, 200}}));
  // Corners are not shared between triangles, so the indices simply count up, and the colour list
  // needs one entry for each of the nine vertices.
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(mesh.colors(), std::vector<Platform::Color>(9, Platform::Color(1, 0, 0, 1)));
  auto* renderer = root.GetComponent<Platform::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(renderer->sharedMaterial(), nullptr);
  EXPECT_EQ(renderer->sharedMaterial()->shader()->name(), "Sprites/Diffuse");
}

TEST_F(ShapeToolTest, CollisionDebugSettingsDefaults) {
  CollisionDebugSettings settings;
  EXPECT_TRUE(settings.drawDebugLines);
  EXPECT_EQ(settings.debugColor, Platform::Color(1, 0, 0, 1));
  EXPECT_EQ(settings.activeDebugColor, Platform::Color(0, 1, 0, 1));
  EXPECT_EQ(settings.circleRadius, 20.0f);
}

// A wall at the origin and a box that starts at x -5 and steps 0.5 to the right per frame. Both
// have extents of 1, so they touch with centres 2 apart and first overlap when the box is at -1.5.
// Changing the start, the step or an extent shifts the frame counts in the tests below.
class DebugCollisions : public ShapeToolTest {
 protected:
  static constexpr int kWallLayer = 8;

  DebugCollisions() {
    GameObject& wall = GameObject::Create("Wall");
    wall.SetLayer(kWallLayer);
    wallCollider = &wall.AddComponent<Platform::BoxCollider>();
    // The collider's full size of 2 covers the same cube as the shape's half size of 1. The
    // collider is what the 3D query finds; the shape is what the pairwise test uses.
    wallCollider->SetSize(Vector3(2, 2, 2));
    wallShape = &wall.AddComponent<ColAABB>();
    wallShape->extents = Vector3(1, 1, 1);

    GameObject& player = GameObject::Create("Player");
    player.transform().SetPosition(Vector3(-5, 0, 0));
    box = &player.AddComponent<ColSATBox>();
    box->extents = Vector3(1, 1, 1);
    tester = &player.AddComponent<TestPlayerCollisions>();
    tester->moveDir = Vector3(0.5f, 0, 0);
    tester->myCollider = box;
    // The mask has one bit per layer, so layer 8 becomes 1 << 8 = 256.
    tester->wallsMask = 1 << kWallLayer;
  }
  Platform::BoxCollider* wallCollider;
  ColAABB* wallShape;
  ColSATBox* box;
  TestPlayerCollisions* tester;
};

TEST_F(DebugCollisions, BoxMovesUntilANearShapeReportsAHitAndKeepsItsProjection) {
  // Seven misses take the box from -5 to -1.5; -2 exactly touches, which is no hit.
  Tick(7);
  EXPECT_FALSE(tester->collided);
  EXPECT_EQ(tester->transform().position(), Vector3(-1.5f, 0, 0));
  // The list is filled although nothing was hit: it holds the shapes found near the box, not the
  // ones it collided with.
  ASSERT_EQ(tester->lastCollidedFunctions.size(), 1u);
  EXPECT_EQ(tester->lastCollidedFunctions[0].Get(), wallShape);
  // The eighth frame tests at -1.5, where centres 1.5 apart against a reach of 2 overlap by 0.5.
  // That is the length of the projection below. After the hit the box no longer steps.
  Tick();
  EXPECT_TRUE(tester->collided);
  EXPECT_EQ(tester->collidedProj, Vector3(0.5f, 0, 0)) << "the wall's way out, as its Collide gives it";
  EXPECT_EQ(tester->transform().position(), Vector3(-1.5f, 0, 0));
  Tick(3);
  EXPECT_EQ(tester->transform().position(), Vector3(-1.5f, 0, 0));
}

TEST_F(DebugCollisions, ShapesFoundLastStayWhenNothingOverlapsAnyMore) {
  Tick();
  ASSERT_EQ(tester->lastCollidedFunctions.size(), 1u);
  wallCollider->SetEnabled(false);  // the 3D query finds nothing now; the shape is still there
  // With the first frame this makes eight, the same count as for a hit with the collider on. The
  // hit can only come from the shape kept in the list.
  Tick(7);
  EXPECT_TRUE(tester->collided);
  EXPECT_EQ(tester->lastCollidedFunctions.size(), 1u);
}

TEST_F(DebugCollisions, FarFromEveryWallTheBoxJustMoves) {
  // Moved before the first frame, so no earlier query can have left the wall in the list.
  tester->transform().SetPosition(Vector3(-50, 0, 0));
  Tick(3);
  EXPECT_TRUE(tester->lastCollidedFunctions.empty());
  EXPECT_EQ(tester->transform().position(), Vector3(-48.5f, 0, 0));
}

TEST_F(DebugCollisions, DrawsItsStateInTheSceneView) {
  tester->testOrb = Vector3(1, 2, 3);
  Tick();
  tester->OnDrawGizmos();
  // Eight frames in all, so the second drawing shows the hit state, the first one the state before
  // it.
  Tick(7);
  tester->OnDrawGizmos();
  const auto& drawn = Platform::Gizmos::Drawn();
  // Three drawings per call: 0 to 2 show the miss in red, 3 to 5 the hit in green. Drawing 4 runs
  // from the box along the kept projection, -1.5 + 0.5 = -1.
  ASSERT_EQ(drawn.size(), 6u);
  EXPECT_EQ(drawn[0].color, Platform::Color(1, 0, 0, 1));
  EXPECT_EQ(drawn[0].radius, 0.1f);
  EXPECT_EQ(drawn[2].from, Vector3(1, 2, 3));
  EXPECT_EQ(drawn[2].radius, 10.0f);
  EXPECT_EQ(drawn[3].color, Platform::Color(0, 1, 0, 1));
  EXPECT_EQ(drawn[4].from, Vector3(-1.5f, 0, 0));
  EXPECT_EQ(drawn[4].to, Vector3(-1.0f, 0, 0));
}

}  // namespace

namespace {

TEST_F(ShapeToolTest, LineDrawsItsSegmentWhenItsSettingsAskForIt) {
  GameObject& object = GameObject::Create("Line");
  object.transform().SetPosition(Vector3(1, 1, 0));
  auto& line = object.AddComponent<ColLine>();
  // The direction is an offset from the object, so the segment ends at (1, 1) + (2, 0) = (3, 1).
  line.Direction = Vector3(2, 0, 0);
  line.OnDrawGizmos();
  EXPECT_TRUE(Platform::Gizmos::Drawn().empty()) << "no settings";
  auto settings = std::make_shared<CollisionDebugSettings>();
  line.debugSettings = settings;
  line.OnDrawGizmos();
  line.editMode = true;
  line.OnDrawGizmos();
  // Switched off on the settings object the line already holds. The last call then adds nothing,
  // which leaves two drawings in the normal colour and two in the edit mode colour.
  settings->drawDebugLines = false;
  line.OnDrawGizmos();
  const auto& drawn = Platform::Gizmos::Drawn();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].kind, Platform::GizmoDrawing::Kind::Sphere);
  EXPECT_EQ(drawn[0].from, Vector3(1, 1, 0));
  EXPECT_EQ(drawn[0].radius, 0.1f);
  EXPECT_EQ(drawn[0].color, settings->debugColor);
  EXPECT_EQ(drawn[1].to, Vector3(3, 1, 0));
  EXPECT_EQ(drawn[3].color, settings->activeDebugColor);
}

}  // namespace
