#pragma once
// The container of a track's level-editing pieces: it gathers the track pieces below it
// when it starts. The editor tooling builds the collision points; the game never does.

#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Vector2.hpp"

namespace SKV {

class ColMeshEdgeExtractor2D;
class LevelEditorTrackPiece;

class TrackCollisionManager final : public Platform::Behaviour {
 public:
  class CollisionPoints {
   public:
    std::vector<Platform::Vector2> colPoints;

    // Appends the extractor's world points, first to last when fwd, else last to first.
    void AddColliders(const ColMeshEdgeExtractor2D& edge, bool fwd);
  };

  static constexpr int wallLayer = 6;
  static constexpr std::string_view solidTag = "MATERIAL_TYPE_SOLID";
  static constexpr float MinDistanceCheck = 5.0f;

  std::vector<CollisionPoints> colliders;
  std::vector<LevelEditorTrackPiece*> trackPieces;

  // Every track piece on this object and its active descendants, in search order.
  void CreateColliders();
  // Squared distance at most MinDistanceCheck.
  static bool IsPointClose(Platform::Vector2 a, Platform::Vector2 b);

 protected:
  void Start() override { CreateColliders(); }
};

}  // namespace SKV
