/*
 * Checks how a mesh is raised from a flat polyline into upright walls, and how long it remembers
 * the profile it came from. The profile is available through extrusion() after a successful build,
 * and is null for rejected input or once triangles or vertices are replaced. Rejected input yields
 * an empty mesh and a console error instead of an exception.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/MathTestSupport.hpp"
#include "platform/engine/rendering/Mesh.hpp"

using namespace Platform;
using MathTest::Near;

namespace {

TEST(Mesh, ExtrudePolylineBuildsOneQuadPerSegmentAndRemembersTheProfile) {
  const std::vector<Vector2> points{{0, 0}, {4, 0}, {4, 3}};
  Mesh open = Mesh::ExtrudePolyline(points, 2.5f, false);
  // Each point gives a bottom and a top vertex that neighbouring segments share: 3 points make 6
  // vertices, and 2 segments of two triangles make 4.
  ASSERT_EQ(open.vertexCount(), 6);
  EXPECT_EQ(open.triangleCount(), 4);
  // Vertices go in pairs, bottom then top, so 2 and 3 belong to the second point. The polyline's
  // second coordinate becomes z, while height runs along y.
  EXPECT_TRUE(Near(open.vertices()[2], {4, 0, 0}));
  EXPECT_TRUE(Near(open.vertices()[3], {4, 2.5f, 0}));
  EXPECT_TRUE(Near(open.bounds().min(), {0, 0, 0}));
  EXPECT_TRUE(Near(open.bounds().max(), {4, 2.5f, 3}));
  for (int index : open.triangles()) EXPECT_LT(index, open.vertexCount());
  ASSERT_NE(open.extrusion(), nullptr);
  EXPECT_EQ(open.extrusion()->points.size(), 3u);
  EXPECT_FALSE(open.extrusion()->closed);
  EXPECT_EQ(open.extrusion()->height, 2.5f);

  // Closing the loop adds the last segment; a first point repeated at the end is merged,
  // as are points repeated back to back.
  Mesh closed = Mesh::ExtrudePolyline(std::vector<Vector2>{{0, 0}, {4, 0}, {4, 0}, {4, 3}, {0, 0}}, 1, true);
  // Merging leaves (0, 0), (4, 0) and (4, 3). The closing segment reuses their vertices, so the
  // count stays 6 while three segments give 6 triangles.
  EXPECT_EQ(closed.vertexCount(), 6);
  EXPECT_EQ(closed.triangleCount(), 6);
  ASSERT_NE(closed.extrusion(), nullptr);
  EXPECT_TRUE(closed.extrusion()->closed);
  EXPECT_EQ(closed.extrusion()->points.size(), 3u);
}

TEST(Mesh, BadPolylinesGiveAnEmptyMeshAndAnError) {
  EngineTests::ConsoleCapture console;
  // The repeated point merges down to a single one, which leaves no segment to build, just like
  // the one-point line.
  const std::vector<Vector2> one{{1, 1}}, same{{1, 1}, {1, 1}}, nan{{0, 0}, {NAN, 1}}, fine{{0, 0}, {1, 0}};
  for (const Mesh& mesh : {Mesh::ExtrudePolyline(one, 1, false), Mesh::ExtrudePolyline(same, 1, true),
                           Mesh::ExtrudePolyline(nan, 1, false), Mesh::ExtrudePolyline(fine, 0, false),
                           Mesh::ExtrudePolyline(fine, NAN, false)}) {
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_EQ(mesh.extrusion(), nullptr);
  }
  EXPECT_EQ(console.Errors().size(), 5u);
}

TEST(Mesh, EditingTheGeometryForgetsTheProfile) {
  Mesh mesh = Mesh::ExtrudePolyline(std::vector<Vector2>{{0, 0}, {1, 0}}, 1, false);
  mesh.SetTriangles({0, 1, 2});
  EXPECT_EQ(mesh.extrusion(), nullptr);
  // The profile is already gone, so a fresh mesh is needed to show that SetVertices drops it too.
  mesh = Mesh::ExtrudePolyline(std::vector<Vector2>{{0, 0}, {1, 0}}, 1, false);
  std::vector<Vector3> moved = mesh.vertices();
  moved[0].y = -3;
  mesh.SetVertices(moved);
  EXPECT_EQ(mesh.extrusion(), nullptr);
  // Moving one vertex down to -3 shows that the bounds follow the new vertices.
  EXPECT_EQ(mesh.bounds().min().y, -3.0f);
  mesh.Clear();
  EXPECT_EQ(mesh.vertexCount(), 0);
}

}  // namespace
