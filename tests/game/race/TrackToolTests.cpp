// Track collision tools: polygon colliders from flat meshes, walls from edge colliders,
// and the level-editing containers.

#include <gtest/gtest.h>

#include "ShapesTestSupport.hpp"
#include "game/race/collision/ColMeshEdgeExtractor2D.hpp"
#include "game/race/collision/ColliderCreator.hpp"
#include "game/race/collision/ConvertEdgeColliderToMesh.hpp"
#include "game/race/devtools/TrackCollisionDebugSettings.hpp"
#include "game/race/devtools/TrackCollisionManager.hpp"
#include "platform/engine/physics2d/EdgeCollider2D.hpp"
#include "platform/engine/physics/MeshCollider.hpp"
#include "platform/engine/rendering/MeshFilter.hpp"
#include "platform/engine/physics2d/PolygonCollider2D.hpp"

using namespace SKV;
using namespace ShapesTests;
using Platform::GameObject;
using Platform::LogType;
using Platform::Vector2;
using Platform::Vector3;

namespace {

using Path = std::vector<Vector2>;

// Builds colliders the way the game would: the mesh goes in first, then one frame runs so the
// creator can act. CreateFrom returns whatever collider the object has after that frame, or null
// when none was added, so tests that depend on one check for null.
class TrackToolTest : public EngineTest {
 protected:
  // An object with the mesh in a filter and a collider creator, started.
  Platform::PolygonCollider2D* CreateFrom(std::shared_ptr<Platform::Mesh> mesh) {
    GameObject& object = GameObject::Create("Flat");
    object.AddComponent<Platform::MeshFilter>().SetSharedMesh(std::move(mesh));
    object.AddComponent<ColliderCreator>();
    Tick();
    return object.GetComponent<Platform::PolygonCollider2D>();
  }
};

// A flat square ring: outer corners 0-3, inner corners 4-7, two triangles per side.
std::shared_ptr<Platform::Mesh> FlatRing() {
  std::vector<Vector3> vertices{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0},
                                {3, 3, 0}, {7, 3, 0},  {7, 7, 0},   {3, 7, 0}};
  std::vector<int> triangles;
  for (int i = 0; i < 4; ++i) {
    // The last side wraps round: i = 3 gives j = 0.
    int j = (i + 1) % 4;
    // For i = 0 this adds (0, 1, 5) and (0, 5, 4). The diagonals and the spokes between corners i
    // and 4 + i each end up in two triangles, so only the four outer and four inner edges are used
    // once and form the boundary.
    triangles.insert(triangles.end(), {i, j, 4 + j, i, 4 + j, 4 + i});
  }
  return MakeMesh(vertices, triangles, "flat ring");
}

TEST_F(TrackToolTest, FlatRingGivesItsOuterAndInnerLoops) {
  auto* collider = CreateFrom(FlatRing());
  ASSERT_NE(collider, nullptr);
  ASSERT_EQ(collider->pathCount(), 2);
  EXPECT_EQ(collider->GetPath(0), (Path{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  // The inner boundary runs the other way round.
  EXPECT_EQ(collider->GetPath(1), (Path{{3, 3}, {3, 7}, {7, 7}, {7, 3}}));
  EXPECT_EQ(console.Count(LogType::Error), 0u);
}

TEST_F(TrackToolTest, ALaterLoopIsWalkedOnlyFromTheIndexAfterTheHighestVisited) {
  // Two separate triangles, the second's vertices (3, 4, 5) numbered after the first's:
  // both loops. Renumbered so that the first loop reaches 5, the second (3, 4, 1) is left out.
  auto apart =
      MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 0, 0}, {6, 0, 0}, {5, 1, 0}}, {0, 1, 2, 3, 4, 5});
  auto* both = CreateFrom(apart);
  ASSERT_EQ(both->pathCount(), 2);
  EXPECT_EQ(both->GetPath(1), (Path{{5, 0}, {6, 0}, {5, 1}}));

  // The first loop visits 0, 5 and 2, so the next start would be index 6, one past the last
  // vertex. In the mesh above it visits 0, 1 and 2, and the next walk starts at 3.
  auto skipped =
      MakeMesh({{0, 0, 0}, {6, 0, 0}, {0, 1, 0}, {5, 0, 0}, {5, 1, 0}, {1, 0, 0}}, {0, 5, 2, 3, 1, 4});
  auto* one = CreateFrom(skipped);
  ASSERT_EQ(one->pathCount(), 1);
  EXPECT_EQ(one->GetPath(0), (Path{{0, 0}, {1, 0}, {0, 1}}));
}

TEST_F(TrackToolTest, BoundaryEdgesKeepTheEditorDictionaryOrder) {
  // Three triangles on the edge 0-6: removing 0-6 frees the first slot, which 0-3 takes, so
  // the walk leaves 0 towards 3 (in plain insertion order it would go to 4).
  std::vector<Vector3> vertices;
  // Each vertex sits at (i, i x i), so a point in the path tells its index: (3, 9) is vertex 3.
  for (int i = 0; i < 7; ++i) vertices.emplace_back(static_cast<float>(i), static_cast<float>(i * i), 0.0f);
  // Vertex 0 has edges leading to 4 and 3, and the third triangle brings 0-6 in once more. Which
  // of them the walk follows depends only on their order in the dictionary.
  auto* collider = CreateFrom(MakeMesh(vertices, {6, 0, 4, 3, 6, 0, 0, 6, 1}));
  ASSERT_EQ(collider->pathCount(), 1);
  // The walk is 0, 3, 6, 1 and back to 0. Vertex 4 is left out although its edges are on the
  // boundary, and having reached 6, the last index, the creator has no later start to try.
  EXPECT_EQ(collider->GetPath(0), (Path{{0, 0}, {3, 9}, {6, 36}, {1, 1}}));
}

// The rim 1, 2, 3, 4 is a complete loop, but the first walk has to start at vertex 0, so none of
// it is used.
TEST_F(TrackToolTest, VertexZeroOffTheBoundaryLogsAndLeavesTheColliderEmpty) {
  // A fan around vertex 0: every edge at 0 is shared.
  auto fan = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}},
                      {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}, "fan");
  auto* collider = CreateFrom(fan);
  ASSERT_NE(collider, nullptr);
  // The component is still added, so a collider that exists may have no paths.
  EXPECT_EQ(collider->pathCount(), 0);
  EXPECT_EQ(console.Count(LogType::Error, "Vertex 0 of mesh fan is not on its boundary"), 1u);
}

TEST_F(TrackToolTest, ABoundaryThatNeverReturnsToItsStartStopsInsteadOfWalkingForever) {
  // Two triangles meeting at vertex 0 only: the first loop closes, the walk from 3 runs into
  // the first loop and would go round it for ever.
  auto bowTie =
      MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {-1, 0, 0}, {-1, -1, 0}}, {0, 1, 2, 0, 3, 4}, "bow tie");
  // From 3 the walk goes to 4 and 0, and 0 leads on to 1, 2 and 0 again, never back to 3.
  auto* collider = CreateFrom(bowTie);
  // The walk that failed leaves no partial path behind, and the loop closed before it is kept.
  ASSERT_EQ(collider->pathCount(), 1);
  EXPECT_EQ(collider->GetPath(0), (Path{{0, 0}, {1, 0}, {1, 1}}));
  EXPECT_EQ(console.Count(LogType::Error, "does not close from vertex 3"), 1u);
}

TEST_F(TrackToolTest, ColliderCreatorLeavesObjectsWithAColliderOrWithoutAMeshFilter) {
  GameObject& has = GameObject::Create("Has");
  has.AddComponent<Platform::MeshFilter>().SetSharedMesh(FlatRing());
  auto& existing = has.AddComponent<Platform::PolygonCollider2D>();
  // One path marks the collider as untouched, since the ring mesh would have given it two.
  existing.SetPathCount(1);
  has.AddComponent<ColliderCreator>();
  GameObject& bare = GameObject::Create("Bare");
  bare.AddComponent<ColliderCreator>();
  Tick();
  EXPECT_EQ(has.GetComponents<Platform::PolygonCollider2D>().size(), 1u);
  EXPECT_EQ(existing.pathCount(), 1);
  EXPECT_EQ(bare.GetComponent<Platform::PolygonCollider2D>(), nullptr);
}

// Traces three edge points into a wall two segments long. The mesh holds the points twice, first
// at z = 0 and then at z = zOffset, so point i of n pairs with vertex i + n.
TEST_F(TrackToolTest, EdgeColliderBecomesADoubleSidedWall) {
  GameObject& source = GameObject::Create("Edges");
  source.transform().SetPosition(Vector3(4, 9, 2));
  auto& edges = source.AddComponent<Platform::EdgeCollider2D>();
  ASSERT_TRUE(edges.SetPoints(std::vector<Vector2>{{0, 0}, {2, 0}, {2, 3}}));
  GameObject& wall = GameObject::Create("Wall");
  auto& filter = wall.AddComponent<Platform::MeshFilter>();
  auto& meshCollider = wall.AddComponent<Platform::MeshCollider>();
  auto& convert = wall.AddComponent<ConvertEdgeColliderToMesh>();
  convert.zOffset = 5;
  convert.SetEdgeCollider(&edges);
  convert.SetMeshFilter(&filter);
  convert.SetMeshCollider(&meshCollider);
  convert.GenerateMesh();

  // The source's x stays, its y of 9 becomes the wall's z, and the wall's y is 0. The source's z
  // of 2 and the zOffset of 5 play no part here.
  EXPECT_EQ(wall.transform().position(), Vector3(4, 0, 9));
  ASSERT_NE(filter.sharedMesh(), nullptr);
  const Platform::Mesh& mesh = *filter.sharedMesh();
  // The vertices keep the collider's own point coordinates, because the source's position is
  // carried by the wall's transform.
  EXPECT_EQ(mesh.vertices(),
            (std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 0, 5}, {2, 0, 5}, {2, 3, 5}}));
  // Normals go by row, -z for the near points and +z for the far ones, whatever the direction of
  // the segment.
  EXPECT_EQ(mesh.normals(),
            (std::vector<Vector3>{{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}));
  // Each segment takes four triangles: two for one side, then the same two with their winding
  // reversed for the other. With n = 3, segment 0 uses vertices 0, 1, 3 and 4.
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 3, 1, 1, 3, 4, 1, 3, 0, 4, 3, 1,  //
                                                1, 4, 2, 2, 4, 5, 2, 4, 1, 5, 4, 2}));
  EXPECT_EQ(mesh.bounds().min(), Vector3(0, 0, 0));
  EXPECT_EQ(mesh.bounds().max(), Vector3(2, 3, 5));
  // The filter and the collider share one mesh object, so a change to it reaches both.
  EXPECT_EQ(meshCollider.sharedMesh().get(), filter.sharedMesh().get());
}

TEST_F(TrackToolTest, EdgeConversionWithoutASourceOnlyLogs) {
  GameObject& wall = GameObject::Create("Wall");
  wall.transform().SetPosition(Vector3(1, 2, 3));
  auto& convert = wall.AddComponent<ConvertEdgeColliderToMesh>();
  convert.GenerateMesh();
  // A conversion that went ahead would have set y to 0, so the unchanged position shows that the
  // source is checked before the wall is moved.
  EXPECT_EQ(wall.transform().position(), Vector3(1, 2, 3));
  EXPECT_EQ(console.Count(LogType::Error, "No edge collider"), 1u);
}

TEST_F(TrackToolTest, TrackManagerGathersPiecesOfActiveDescendantsWhenItStarts) {
  GameObject& root = GameObject::Create("Track");
  auto& manager = root.AddComponent<TrackCollisionManager>();
  auto& own = root.AddComponent<LevelEditorTrackPiece>();
  GameObject& a = GameObject::Create("A", root.transform());
  auto& pieceA = a.AddComponent<LevelEditorTrackPiece>();
  GameObject& hidden = GameObject::Create("Hidden", root.transform());
  hidden.AddComponent<LevelEditorTrackPiece>();
  hidden.SetActive(false);
  GameObject& deep = GameObject::Create("Deep", a.transform());
  auto& pieceDeep = deep.AddComponent<LevelEditorTrackPiece>();
  // The null entry must be gone afterwards: the list is rebuilt at the start, not appended to.
  manager.trackPieces = {nullptr};
  Tick();
  // The piece on the manager's own object counts too, and parents come before their children.
  EXPECT_EQ(manager.trackPieces, (std::vector<LevelEditorTrackPiece*>{&own, &pieceA, &pieceDeep}));
  EXPECT_TRUE(manager.colliders.empty());
  EXPECT_EQ(TrackCollisionManager::wallLayer, 6);
  EXPECT_EQ(TrackCollisionManager::solidTag, "MATERIAL_TYPE_SOLID");
}

TEST_F(TrackToolTest, PointsAreCloseWithinASquaredDistanceOfFive) {
  struct Case {
    Vector2 a, b;
    bool close;
  };
  // The limit is inclusive and applies to the squared distance, so points may be about 2.236
  // apart. The case on the limit uses whole numbers, 1 x 1 + 2 x 2, which floats hold exactly.
  const Case cases[] = {
      {{0, 0}, {2.2f, 0}, true},   // 4.84
      {{0, 0}, {2.3f, 0}, false},  // 5.29
      {{1, 1}, {2, 3}, true},      // exactly 5
      {{0, 0}, {0, 0}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(TrackCollisionManager::IsPointClose(c.a, c.b), c.close);
}

TEST_F(TrackToolTest, CollisionPointsTakeTheWorldOutlineEitherWay) {
  ColMeshEdgeExtractor2D edge;
  edge.worldColliderPoints = {{1, 1}, {2, 2}, {3, 3}};
  TrackCollisionManager::CollisionPoints points;
  points.colPoints = {{0, 0}};
  points.AddColliders(edge, true);
  points.AddColliders(edge, false);
  // Points are appended after those already there, and the repeated (3, 3) where the two runs meet
  // is not merged.
  EXPECT_EQ(points.colPoints, (Path{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {3, 3}, {2, 2}, {1, 1}}));
}

TEST_F(TrackToolTest, DebugSettingsDefaultsAndPartialAssets) {
  TrackCollisionDebugSettings defaults;
  EXPECT_TRUE(defaults.drawDebugLines);
  EXPECT_EQ(defaults.debugColor, Platform::Color(1, 0, 0, 1));
  EXPECT_EQ(defaults.circleRadius, 20.0f);
  EXPECT_EQ(defaults.snapDistance, 50.0f);
  EXPECT_TRUE(defaults.autoSnap && defaults.liveSnapping && defaults.snapRotations);
  EXPECT_EQ(defaults.maxRotationSnap, 45.0f);
  // Keys absent from the asset keep their default values, so an asset may list only what it
  // changes.
  auto loaded =
      nlohmann::json::parse(R"({"snapDistance": 12, "autoSnap": false})").get<TrackCollisionDebugSettings>();
  EXPECT_EQ(loaded.snapDistance, 12.0f);
  EXPECT_FALSE(loaded.autoSnap);
  EXPECT_EQ(loaded.maxRotationSnap, 45.0f);
}

}  // namespace
