#pragma once
// SoundEmitterPath: keeps a sound trigger on a path of waypoints as close to the listener as
// the path allows, by putting it each frame on the segment between the two waypoints nearest
// the listener (which need not be neighbours on the path).

#include <vector>

#include "kit/audio/SoundCueTrigger.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Tessarine::Audio {

class SoundEmitterPath : public Platform::Behaviour {
 public:
  // --- editor settings ---
  std::vector<Platform::Vector3> Waypoints;  // world positions
  bool JoinWaypointEnds = false;             // the editor drawing closes the path

  // The point of the segment vA-vB nearest to vPoint.
  static Platform::Vector3 ClosestPointOnLine(const Platform::Vector3& vA, const Platform::Vector3& vB,
                                              const Platform::Vector3& vPoint);

  SoundCueTrigger* Trigger() const noexcept { return m_trigger.Get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  Platform::Ref<Platform::Transform> m_listener;
  Platform::Ref<SoundCueTrigger> m_trigger;
  std::vector<Platform::Vector3> m_sortedWaypoints;
  bool m_hasWaypoints = false;
};

}  // namespace Tessarine::Audio
