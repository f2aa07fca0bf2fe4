#pragma once
// One piece of track for the level-editing tools: where it snaps to its neighbours and the
// wall meshes it brings. It has no behaviour of its own in the game.

#include <memory>
#include <vector>

#include "game/race/TrackCollisionDebugSettings.hpp"
#include "game/race/TrackCollisionManager.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/MeshFilter.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/Vector3.hpp"

namespace SKV {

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
