#pragma once
// One node of a track's path graph. Its successors in race direction are its neighbours;
// the first one is the main line that lap distances and the camera curve run towards.
// Ids and lap distances are handed out from the starting node when the path registers.

#include <vector>

#include "game/race/ship/IPathNode.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/rendering/Gizmos.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class LevelPath;

// How a node draws itself in the editor.
struct PathDebugSettings {
  bool drawDebugLines = true;
  Platform::Color debugColor{1.0f, 0.0f, 0.0f, 1.0f};
};

// Final, so that the path code's calls through a PathPoint* stay direct calls.
class PathPoint final : public Platform::Behaviour, public Platform::IDrawGizmos, public IPathNode {
 public:
  // The quadratic curve that leaves a node towards its first neighbour; the control point is
  // an offset from the node.
  struct BezierCurve {
    PathPoint* pathPoint = nullptr;
    Platform::Vector3 point;

    bool CanInterpolate() const;
    // time is held to 0..1.
    Platform::Vector3 Interpolate(float time) const;
  };

  // Set on the track; the first entry is the main successor.
  std::vector<PathPoint*> neighbours;
  // Links each neighbour back to this node at registration.
  bool dualDirections = false;
  // A shortcut taken only while boosting is allowed.
  bool isABoostNode = false;
  // Null draws in opaque red.
  const PathDebugSettings* debug = nullptr;
  // The node on the start line; id assignment starts here.
  bool startingNode = false;
  std::int32_t nodeID = 0;
  // The last node before the start line.
  bool FinalNode = false;
  bool idSet = false;
  Platform::Vector3 cameraOffsetDir;
  // Distance from the start line along the path.
  float lapDistance = 0.0f;
  LevelPath* myPath = nullptr;
  BezierCurve bezierCurve;

  bool FirstNode() const noexcept override { return startingNode; }
  void SetFirstNode(bool value) noexcept { startingNode = value; }
  const std::vector<PathPoint*>& Neighbours() const noexcept { return neighbours; }
  Platform::Vector3 Position() const override { return transform().position(); }

  void Setup(LevelPath* levelPath);
  // Depth first from this node: the first visit of a node keeps its id and distance.
  void SetID(std::int32_t value, float dist);

  PathPoint* GetFirstNeighbour() const;
  // Earlier neighbour on equal distances; null without neighbours.
  PathPoint* GetNearestNeighbour(Platform::Vector3 pos) const;
  // The neighbour that best continues along dir; a shortcut is taken whenever canBoost is
  // set (the last one listed), never otherwise. Null when every neighbour was skipped.
  PathPoint* GetNeighbourInDirection(Platform::Vector3 dir, bool canBoost) const override;
  // Adds the node to the neighbours unless it is there already.
  void IsNeighbour(PathPoint* neighbour);

  void OnDrawGizmos() override;
};

// Draws a node's camera curve in the editor.
class PointVisualiser : public Platform::Behaviour, public Platform::IDrawGizmos {
 public:
  PathPoint* pathPoint = nullptr;
  const PathDebugSettings* settings = nullptr;

  // After the values were edited: finds the node beside it and ties the curve to it.
  void OnValidate();
  void OnDrawGizmos() override;
};

}  // namespace SKV
