#pragma once
// The container of a track's level-editing pieces, and the pieces themselves: it gathers the
// track pieces below it when it starts. The editor tooling builds the collision points; the
// game never does.

#include <memory>
#include <string_view>
#include <vector>

#include "game/race/devtools/TrackCollisionDebugSettings.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/rendering/MeshFilter.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"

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

// One piece of track: where it snaps to its neighbours and the wall meshes it brings. It
// has no behaviour of its own in the game.
class LevelEditorTrackPiece final : public Platform::Behaviour {
 public:
  static constexpr float MinDistanceCheck = 5.0f;

  std::vector<Platform::Ref<Platform::Transform>> snapPoints;
  std::vector<Platform::Ref<Platform::MeshFilter>> trackColliders;
  Platform::Vector3 lastPos;
  bool Moving = false;
  std::vector<TrackCollisionManager::CollisionPoints> colliders;

  const std::shared_ptr<const TrackCollisionDebugSettings>& debugSettings() const noexcept {
    return m_debugSettings;
  }
  void SetDebugSettings(std::shared_ptr<const TrackCollisionDebugSettings> settings) {
    m_debugSettings = std::move(settings);
  }
  TrackCollisionManager* trackManager() const noexcept { return m_trackManager.Get(); }
  void SetTrackManager(TrackCollisionManager* manager) { m_trackManager = manager; }

 private:
  std::shared_ptr<const TrackCollisionDebugSettings> m_debugSettings;
  Platform::Ref<TrackCollisionManager> m_trackManager;
};

}  // namespace SKV
