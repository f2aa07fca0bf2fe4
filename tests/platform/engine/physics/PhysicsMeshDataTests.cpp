/*
 * Bakes small extruded walls into PhysicsMeshData and checks who shares the result. BakeShared
 * hands out one bake per distinct mesh content for as long as somebody holds it, while Bake makes
 * a new one at each call. The tests compare pointers, so the earlier bake has to stay held while
 * the later one is made. Bullet's triangle tree is left out of the bake and built inside it on the
 * first call to Triangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/physics/world/PhysicsMeshData.hpp"

using namespace Platform;

namespace {

// Two calls with the same arguments give equal content in separate Mesh objects, which is what the
// sharing tests rest on.
Mesh Wall(float height = 2.0f, bool closed = false) {
  return Mesh::ExtrudePolyline(std::vector<Vector2>{{0, 0}, {4, 0}, {4, 3}}, height, closed);
}

TEST(PhysicsMeshData, MeshesWithTheSameContentShareOneBakeWhateverTheirNames) {
  Mesh a = Wall();
  Mesh b = Wall();
  a.name = "left";
  b.name = "right";
  const auto first = PhysicsMeshData::BakeShared(a);
  const auto second = PhysicsMeshData::BakeShared(b);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  // A plain bake is always the caller's own.
  EXPECT_NE(PhysicsMeshData::Bake(a), first);
}

TEST(PhysicsMeshData, AnyDifferenceInContentGetsABakeOfItsOwn) {
  const Mesh base = Wall();
  const auto shared = PhysicsMeshData::BakeShared(base);
  ASSERT_NE(shared, nullptr);

  Mesh moved = Wall();
  std::vector<Vector3> vertices = moved.vertices();
  // One coordinate of one vertex, off by a thousandth, is enough to need another bake.
  vertices[1].x += 0.001f;
  moved.SetVertices(vertices);
  moved.SetTriangles(base.triangles());

  Mesh negativeZero = Wall();
  vertices = negativeZero.vertices();
  ASSERT_EQ(vertices[0].x, 0.0f);
  // Minus zero compares equal to zero, so a lookup that compared floats by value would wrongly
  // share here.
  vertices[0].x = -0.0f;
  negativeZero.SetVertices(vertices);
  negativeZero.SetTriangles(base.triangles());

  Mesh flipped = Wall();
  std::vector<int> triangles = flipped.triangles();
  // Swapping two corners turns the first triangle's winding round while its vertices stay the
  // same.
  std::swap(triangles[0], triangles[1]);
  flipped.SetTriangles(triangles);

  // Same triangles, but no wall profile any more: the physics treats it differently.
  Mesh plain = Wall();
  plain.SetTriangles(base.triangles());

  const Mesh taller = Wall(2.5f);
  const Mesh closed = Wall(2.0f, true);

  const std::vector<const Mesh*> others{&moved, &negativeZero, &flipped, &plain, &taller, &closed};
  for (const Mesh* other : others) {
    const auto data = PhysicsMeshData::BakeShared(*other);
    ASSERT_NE(data, nullptr);
    EXPECT_NE(data, shared);
    EXPECT_EQ(data->wall.has_value(), other->extrusion() != nullptr);
    // The bake stores vertices as a flat list of numbers, three for each mesh vertex.
    EXPECT_EQ(data->vertices.size(), other->vertices().size() * 3);
  }
  EXPECT_FALSE(PhysicsMeshData::BakeShared(plain)->wall.has_value());
  EXPECT_TRUE(shared->wall.has_value());
}

TEST(PhysicsMeshData, ABakeNobodyHoldsAnyMoreIsNotKept) {
  const Mesh mesh = Wall(7.0f);
  // The only owner is the temporary, which dies at the end of this statement. The weak pointer
  // then shows that the sharing itself keeps no bake alive.
  std::weak_ptr<const PhysicsMeshData> gone = PhysicsMeshData::BakeShared(mesh);
  EXPECT_TRUE(gone.expired());
  const auto again = PhysicsMeshData::BakeShared(mesh);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(PhysicsMeshData::BakeShared(mesh), again);
}

TEST(PhysicsMeshData, TheTreeIsBuiltOnceAtTheFirstAskEvenFromManyThreads) {
  const auto data = PhysicsMeshData::Bake(Wall(3.0f));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->shape->getOptimizedBvh(), nullptr);
  std::vector<const btOptimizedBvh*> seen(4, nullptr);
  {
    // The inner scope joins the threads before seen is read. Each thread writes its own element,
    // so only the tree's construction is contended.
    std::vector<std::jthread> askers;
    for (auto& tree : seen) askers.emplace_back([&data, &tree] { tree = data->Triangles().getOptimizedBvh(); });
  }
  ASSERT_NE(seen[0], nullptr);
  for (const btOptimizedBvh* tree : seen) EXPECT_EQ(tree, seen[0]);
  EXPECT_EQ(&data->Triangles(), data->shape.get());
}

TEST(PhysicsMeshData, AMeshWithAReportedProblemIsReportedOnEveryBake) {
  EngineTests::ConsoleCapture console;
  Mesh broken;
  broken.name = "broken";
  broken.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // Index 9 lies beyond the three vertices, so the second triangle is dropped and three indices
  // remain. Each of the two bakes logs one error.
  broken.SetTriangles({0, 1, 2, 0, 1, 9});
  const auto first = PhysicsMeshData::BakeShared(broken);
  const auto second = PhysicsMeshData::BakeShared(broken);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->indices.size(), 3u);
  EXPECT_EQ(console.Errors().size(), 2u);

  Mesh empty;
  // The only triangle uses the vertex that is not a number, so nothing is left to bake and the
  // result is null, with an error each time: two more make four.
  empty.SetVertices({{0, 0, 0}, {NAN, 0, 0}, {0, 1, 0}});
  empty.SetTriangles({0, 1, 2});
  EXPECT_EQ(PhysicsMeshData::BakeShared(empty), nullptr);
  EXPECT_EQ(PhysicsMeshData::BakeShared(empty), nullptr);
  EXPECT_EQ(console.Errors().size(), 4u);
}

}  // namespace
