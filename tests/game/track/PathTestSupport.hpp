#pragma once
// Path graphs for tests, built the way a track scene holds them: a path object with one
// child object per node, linked before the path registers them.

#include <limits>
#include <string>
#include <vector>

#include "game/track/paths/LevelPath.hpp"
#include "game/track/paths/PathPoint.hpp"
#include "game/track/paths/RacePlacement.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"

namespace PathTests {

struct BuiltPath {
  SKV::LevelPath* path = nullptr;
  std::vector<SKV::PathPoint*> nodes;
};

// Nodes at the positions without links; `link` wires them, then the path registers them.
template <typename Link>
BuiltPath MakePath(const std::vector<Platform::Vector3>& positions, bool positionPath, Link link,
                   const std::string& name = "Path") {
  Platform::GameObject& root = Platform::GameObject::Create(name);
  root.SetActive(false);
  BuiltPath built;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    Platform::GameObject& child = Platform::GameObject::Create(name + "Node" + std::to_string(i), root.transform());
    child.transform().SetPosition(positions[i]);
    built.nodes.push_back(&child.AddComponent<SKV::PathPoint>());
  }
  link(built.nodes);
  built.path = &root.AddComponent<SKV::LevelPath>();
  built.path->isPositionPath = positionPath;
  root.SetActive(true);
  return built;
}

// A closed lap: node 0 starts it, each node leads to the next, the last is the final node and
// leads back to the start.
inline BuiltPath MakeLap(const std::vector<Platform::Vector3>& positions, bool positionPath = true,
                         const std::string& name = "Lap") {
  return MakePath(positions, positionPath, [](std::vector<SKV::PathPoint*>& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i]->neighbours.push_back(nodes[(i + 1) % nodes.size()]);
    nodes.front()->startingNode = true;
    nodes.front()->nodeID = 0;
    nodes.back()->FinalNode = true;
  }, name);
}

// Gives a placement a race distance through a long lap with no nodes, for tests that only
// need the distance.
inline void SetRaceDistance(SKV::RacePlacement& placement, float distance) {
  static constexpr float kLap = 1.0e4f;
  Platform::GameObject& object = Platform::GameObject::Create("DistancePath");
  auto& path = object.AddComponent<SKV::LevelPath>();
  path.pathDistance = kLap;
  placement.SetPath(&path, Platform::Vector3::zero);
  placement.backwards = 0;
  if (distance > 0.0f) {
    placement.lap = 0;
    placement.LapDistance = distance;
  } else {
    placement.lap = -1;
    placement.LapDistance = kLap + distance;
  }
}

}  // namespace PathTests
