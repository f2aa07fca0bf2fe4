// The outline of wall meshes: the extractor's variant and the edge shape's older one.

#include <gtest/gtest.h>

#include "ShapesTestSupport.hpp"
#include "game/race/collision/ColMeshEdgeExtractor2D.hpp"
#include "game/race/collision/MeshEdgeLoop.hpp"

using namespace SKV;
using namespace ShapesTests;
using Platform::LogType;
using Platform::Vector2;
using Platform::Vector3;
using Conversion = ColMeshEdgeExtractor2D::MeshToEdgeColliderConversion;
using Edge = MeshEdgeLoop::Edge;
using Variant = MeshEdgeLoop::Variant;

namespace SKV {
void PrintTo(const MeshEdgeLoop::Edge& e, std::ostream* os) { *os << "(" << e.v1 << ", " << e.v2 << ")"; }
}  // namespace SKV

namespace {

std::vector<Vector2> P(std::initializer_list<Vector2> points) { return points; }

// Points of the XY plane at the given vertex indices; the edge lists below index them.
std::shared_ptr<Platform::Mesh> PointMesh(int count) {
  std::vector<Vector3> vertices;
  for (int i = 0; i < count; ++i)
    vertices.emplace_back(static_cast<float>(i), static_cast<float>(i * i), 0.0f);
  return MakeMesh(vertices, {});
}

Vector2 At(int i) { return Vector2(static_cast<float>(i), static_cast<float>(i * i)); }

class MeshEdgeLoopTest : public EngineTest {};

TEST_F(MeshEdgeLoopTest, SquareRingGivesItsFootLoopFromTheFirstEdgeClosedOnce) {
  for (bool split : {false, true}) {
    SCOPED_TRACE(split ? "four vertices per quad" : "shared vertices");
    auto ring = WallRing(Square(10), 0.0f, 4.0f, split);
    EXPECT_EQ(Conversion::ConvertMeshToColliderPoints(ring.get()),
              P({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
  }
  EXPECT_EQ(console.Count(LogType::Error), 0u);
}

TEST_F(MeshEdgeLoopTest, EdgeShapeVariantRepeatsTheFirstPointOnceMore) {
  auto ring = WallRing(Square(10), 0.0f, 4.0f, false);
  EXPECT_EQ(MeshEdgeLoop::ConvertMeshToColliderPoints(*ring, Variant::EdgeShape),
            P({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {0, 0}}));
}

TEST_F(MeshEdgeLoopTest, ExtractorFillsLocalPointsAndPlacesThemThroughItsOwner) {
  auto& owner = Platform::GameObject::Create("Wall");
  owner.transform().SetPosition(Vector3(100, 50, 7));
  owner.transform().SetLocalScale(Vector3(2, 2, 2));
  ColMeshEdgeExtractor2D extractor;
  extractor.collisionMesh = WallRing(Square(10), 0.0f, 1.0f, true);
  extractor.owner = &owner;
  extractor.ConvertMeshToCollider();
  extractor.UpdateWorldColliderPoints();
  EXPECT_EQ(extractor.colliderPoints, P({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
  EXPECT_EQ(extractor.worldColliderPoints, P({{100, 50}, {120, 50}, {120, 70}, {100, 70}, {100, 50}}));
}

TEST_F(MeshEdgeLoopTest, OpenChainStartsAtItsOpenEndWhateverTheListOrder) {
  // Three edges of a strip, listed middle first: 1-2, 2-3, 0-1.
  auto mesh = PointMesh(4);
  std::vector<Edge> edges{{1, 2}, {2, 3}, {0, 1}};
  auto sorted = Conversion::SortEdges(edges, *mesh);
  EXPECT_EQ(sorted, (std::vector<Edge>{{2, 3}, {1, 2}, {0, 1}}));
  EXPECT_EQ(Conversion::ConvertEdgesToPositions(sorted, *mesh), P({At(3), At(2), At(1), At(0)}));
  // The older variant starts at the first edge and cannot link 0-1 backwards from 1-2.
  auto older = MeshEdgeLoop::SortEdges(edges, Variant::EdgeShape);
  EXPECT_EQ(older, (std::vector<Edge>{{1, 2}, {2, 3}, {0, 1}}));
  EXPECT_EQ(MeshEdgeLoop::ConvertEdgesToPositions(older, *mesh, Variant::EdgeShape),
            P({At(1), At(2), At(3), At(1)}));
}

TEST_F(MeshEdgeLoopTest, ClosedRingIsOrderedFromItsFirstEdge) {
  auto mesh = PointMesh(4);
  std::vector<Edge> edges{{2, 3}, {0, 1}, {3, 0}, {1, 2}};
  auto sorted = Conversion::SortEdges(edges, *mesh);
  EXPECT_EQ(sorted, (std::vector<Edge>{{2, 3}, {3, 0}, {0, 1}, {1, 2}}));
  EXPECT_EQ(Conversion::ConvertEdgesToPositions(sorted, *mesh), P({At(2), At(3), At(0), At(1), At(2)}));
}

TEST_F(MeshEdgeLoopTest, FirstEdgeIsReversedWhenOnlyItsStartLinksOn) {
  // 2-1 ends where 1-0 starts and no later edge starts at 0: 1-0 is read 0 then 1. 2-3
  // shares only its start with 2-1's start, which the third rule links.
  auto mesh = PointMesh(4);
  std::vector<Edge> edges{{1, 0}, {2, 1}, {2, 3}};
  EXPECT_EQ(Conversion::ConvertEdgesToPositions(edges, *mesh), P({At(0), At(1), At(2), At(3)}));
  // Without the last two rules 2-3 (sharing its start with the current edge's start) is
  // never linked.
  EXPECT_EQ(MeshEdgeLoop::ConvertEdgesToPositions(edges, *mesh, Variant::EdgeShape),
            P({At(0), At(1), At(2), At(0)}));
}

TEST_F(MeshEdgeLoopTest, UnlinkedEdgesLogAndGiveTheLinkedPart) {
  auto mesh = PointMesh(9);
  std::vector<Edge> edges{{0, 1}, {1, 2}, {5, 6}, {7, 8}};
  auto sorted = Conversion::SortEdges(edges, *mesh);
  EXPECT_EQ(sorted, (std::vector<Edge>{{0, 1}, {1, 2}}));
  EXPECT_EQ(console.Count(LogType::Error, MeshEdgeLoop::kUnlinkedError), 1u);
  // One edge left over is appended whether or not it links.
  console.Clear();
  EXPECT_EQ(Conversion::SortEdges({{0, 1}, {5, 6}}, *mesh), (std::vector<Edge>{{0, 1}, {5, 6}}));
  EXPECT_EQ(console.Count(LogType::Error), 0u);
}

TEST_F(MeshEdgeLoopTest, ALinkingPassSkipsTheEdgeThatSlidIntoTheRemovedSlot) {
  // From 0-1 the pass links 1-2; 2-3 slides into its slot and is passed over, so 2-5 after
  // it links first and 2-3 comes last.
  auto mesh = PointMesh(6);
  std::vector<Edge> edges{{0, 1}, {1, 2}, {2, 3}, {2, 5}};
  EXPECT_EQ(Conversion::SortEdges(edges, *mesh), (std::vector<Edge>{{0, 1}, {1, 2}, {2, 5}, {2, 3}}));
}

TEST_F(MeshEdgeLoopTest, HeightsRoundHalfToEvenInTheExtractorAndStayRawInTheOlderVariant) {
  struct Case {
    float z1, z2;
    bool mergedByExtractor;
  };
  const Case cases[] = {
      {0.4f, 0.3f, true}, {0.4f, 0.6f, false}, {0.5f, -0.4f, true},
      {2.5f, 1.6f, true}, {1.5f, 2.4f, true},  {0.5f, 0.6f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.z1 << " and " << c.z2);
    auto mesh = MakeMesh({{3, 4, c.z1}, {3, 4, c.z2}, {9, 9, 0}}, {0, 1, 2});
    auto duplicates = Conversion::GetDuplicateVerts(*mesh);
    EXPECT_EQ(duplicates.contains(1), c.mergedByExtractor);
    if (c.mergedByExtractor) {
      EXPECT_EQ(duplicates.at(1), 0);
    }
  }
  // Different XY never merges.
  auto apart = MakeMesh({{3, 4, 0}, {3, 4.001f, 0}, {9, 9, 0}}, {0, 1, 2});
  EXPECT_TRUE(Conversion::GetDuplicateVerts(*apart).empty());
}

TEST_F(MeshEdgeLoopTest, LowestGroupByRoundedOrRawHeight) {
  // Two wall strips: one foot edge at z = 0.4, one at z = 0.45, both tops at 3.
  auto mesh = MakeMesh(
      {
          {0, 0, 0.4f},
          {1, 0, 0.4f},
          {0, 0, 3},
          {1, 0, 3},  // strip A: 0-1 at 0.4
          {5, 0, 0.45f},
          {6, 0, 0.45f},
          {5, 0, 3.2f},
          {6, 0, 3.2f},  // strip B: 4-5 at 0.45
      },
      {0, 2, 1, 4, 6, 5});
  EXPECT_EQ(Conversion::GetLowestEdgeLoop(*mesh), (std::vector<Edge>{{0, 1}, {4, 5}}));
  EXPECT_EQ(MeshEdgeLoop::GetLowestEdgeLoop(*mesh, Variant::EdgeShape), (std::vector<Edge>{{0, 1}}));

  // Rings at 0.4 and 0.6 group as 0 and 1 rounded, 0.4 and 0.6 raw: the foot either way.
  auto ring = WallRing(Square(2), 0.4f, 0.6f, false);
  auto expected = std::vector<Edge>{{0, 1}, {1, 2}, {2, 3}, {3, 0}};
  EXPECT_EQ(Conversion::GetLowestEdgeLoop(*ring), expected);
  EXPECT_EQ(MeshEdgeLoop::GetLowestEdgeLoop(*ring, Variant::EdgeShape), expected);
}

TEST_F(MeshEdgeLoopTest, EachTriangleGivesOneEdgeByItsFirstLevelPair) {
  struct Case {
    Vector3 a, b, c;
    Edge edge;
  };
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 5}, {0, 1}},  // a and b level
      {{0, 0, 5}, {1, 0, 0}, {2, 0, 0}, {1, 2}},  // b and c level
      {{0, 0, 0}, {1, 0, 5}, {2, 0, 0}, {0, 2}},  // otherwise a to c
      {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {0, 2}},  // none level: a to c at c's height
  };
  for (const Case& c : cases) {
    auto mesh = MakeMesh({c.a, c.b, c.c}, {0, 1, 2});
    EXPECT_EQ(Conversion::GetLowestEdgeLoop(*mesh), std::vector<Edge>{c.edge});
  }
}

TEST_F(MeshEdgeLoopTest, OlderVariantMergesOnlyIntoTheFirstTriangleCountVertices) {
  // Two triangles: vertices 2 and 3 may merge into 0 or 1; 1 itself is never merged into 0.
  auto mesh = MakeMesh({{0, 0, 0}, {0, 0, 0}, {5, 5, 0}, {0, 0, 0}}, {0, 2, 3, 1, 2, 3});
  EXPECT_EQ(MeshEdgeLoop::GetDuplicateVerts(*mesh, Variant::EdgeShape), (std::map<int, int>{{3, 0}}));
  EXPECT_EQ(Conversion::GetDuplicateVerts(*mesh), (std::map<int, int>{{1, 0}, {3, 0}}));
  EXPECT_TRUE(
      MeshEdgeLoop::GetDuplicateVerts(*MakeMesh({{0, 0, 0}, {0, 0, 0}}, {0, 1}), Variant::EdgeShape).empty());
}

TEST_F(MeshEdgeLoopTest, MeshWithoutAnOutlineLogsAndGivesNoPoints) {
  // Without the check the lookup of the lowest group failed on an empty table.
  auto empty = MakeMesh({{0, 0, 0}, {1, 0, 0}}, {}, "empty wall");
  EXPECT_TRUE(Conversion::ConvertMeshToColliderPoints(empty.get()).empty());
  EXPECT_TRUE(MeshEdgeLoop::ConvertMeshToColliderPoints(*empty, Variant::EdgeShape).empty());
  EXPECT_EQ(console.Count(LogType::Error, "empty wall has no triangles"), 2u);

  auto broken = MakeMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 7}, "broken wall");
  EXPECT_TRUE(Conversion::ConvertMeshToColliderPoints(broken.get()).empty());
  EXPECT_EQ(console.Count(LogType::Error, "broken wall has a triangle index outside its vertices"), 1u);

  EXPECT_TRUE(Conversion::ConvertMeshToColliderPoints(nullptr).empty());
  ColMeshEdgeExtractor2D extractor;
  extractor.colliderPoints = {{1, 1}};
  extractor.ConvertMeshToCollider();
  EXPECT_TRUE(extractor.colliderPoints.empty());
  EXPECT_EQ(console.Count(LogType::Error, "No mesh"), 2u);
}

TEST_F(MeshEdgeLoopTest, WorldPointsWithoutAnOwnerStayAsTheyWere) {
  ColMeshEdgeExtractor2D extractor;
  extractor.colliderPoints = {{1, 1}};
  extractor.worldColliderPoints = {{7, 7}};
  extractor.UpdateWorldColliderPoints();
  EXPECT_EQ(extractor.worldColliderPoints, P({{7, 7}}));
  EXPECT_EQ(console.Count(LogType::Error, "No owner"), 1u);
}

}  // namespace
