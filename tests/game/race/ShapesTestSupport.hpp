#pragma once
// Shared pieces of the collision shape and track tool tests: a fresh booted engine per
// test with the console captured, and small mesh builders.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace ShapesTests {

constexpr float kStep = 1.0f / 60.0f;

using EngineTests::ConsoleCapture;

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { engine->Boot(); }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Tick(kStep);
  }

  ConsoleCapture console;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
};

inline std::shared_ptr<Platform::Mesh> MakeMesh(std::vector<Platform::Vector3> vertices,
                                                std::vector<int> triangles, std::string name = "test mesh") {
  auto mesh = std::make_shared<Platform::Mesh>();
  mesh->name = std::move(name);
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

// A square wall ring: the outline corners at height `low`, the same corners at `high`, one
// quad per side (foot, top, next foot) + (next foot, top, next top). With splitVertices every
// quad has four vertices of its own, as exported meshes with hard normals do.
inline std::shared_ptr<Platform::Mesh> WallRing(const std::vector<Platform::Vector2>& corners, float low,
                                                float high, bool splitVertices) {
  std::vector<Platform::Vector3> vertices;
  std::vector<int> triangles;
  const int n = static_cast<int>(corners.size());
  if (!splitVertices) {
    for (auto c : corners) vertices.emplace_back(c.x, c.y, low);
    for (auto c : corners) vertices.emplace_back(c.x, c.y, high);
    for (int i = 0; i < n; ++i) {
      int j = (i + 1) % n;
      triangles.insert(triangles.end(), {i, n + i, j, j, n + i, n + j});
    }
  } else {
    for (int i = 0; i < n; ++i) {
      int j = (i + 1) % n;
      int base = static_cast<int>(vertices.size());
      vertices.emplace_back(corners[i].x, corners[i].y, low);
      vertices.emplace_back(corners[j].x, corners[j].y, low);
      vertices.emplace_back(corners[i].x, corners[i].y, high);
      vertices.emplace_back(corners[j].x, corners[j].y, high);
      triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
  }
  return MakeMesh(std::move(vertices), std::move(triangles), "wall ring");
}

inline std::vector<Platform::Vector2> Square(float size) {
  return {{0, 0}, {size, 0}, {size, size}, {0, size}};
}

}  // namespace ShapesTests
