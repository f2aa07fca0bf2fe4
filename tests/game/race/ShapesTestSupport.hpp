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
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace ShapesTests {

constexpr float kStep = 1.0f / 60.0f;

class ConsoleCapture {
 public:
  ConsoleCapture() : m_echo(Platform::Console::Echo()) {
    Platform::Console::SetEcho(false);
    m_handle =
        Platform::Console::Written().Add([this](const Platform::ConsoleEntry& e) { m_entries.push_back(e); });
  }
  ~ConsoleCapture() {
    Platform::Console::Written().Remove(m_handle);
    Platform::Console::SetEcho(m_echo);
  }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  const std::vector<Platform::ConsoleEntry>& Entries() const { return m_entries; }
  std::size_t Count(Platform::LogType type, const std::string& part) const {
    std::size_t n = 0;
    for (const auto& e : m_entries)
      if (e.type == type && e.message.find(part) != std::string::npos) ++n;
    return n;
  }
  std::size_t Count(Platform::LogType type) const {
    std::size_t n = 0;
    for (const auto& e : m_entries)
      if (e.type == type) ++n;
    return n;
  }
  void Clear() { m_entries.clear(); }

 private:
  bool m_echo;
  Platform::EventHandle m_handle;
  std::vector<Platform::ConsoleEntry> m_entries;
};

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
