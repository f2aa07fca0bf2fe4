#pragma once
// The tutorial level's staging laid over a track: the seven lesson triggers, the ship
// targets, the camera pans, the two ring courses and the end sequence, placed along the
// race's path by lap share once the track's paths are in. What an editor places by hand on
// the tutorial level is placed here from these shares.

#include <array>

#include "platform/engine/core/Behaviour.hpp"

namespace SKV {
class LevelPath;
}

namespace SKV::States {

class TutorialLevelLayout : public Platform::Behaviour {
 public:
  // Where along the lap each lesson starts, in lesson order.
  std::array<float, 7> triggerShares{0.02f, 0.2f, 0.3f, 0.42f, 0.55f, 0.68f, 0.8f};
  float triggerRadius = 40.0f;
  // The walls lesson waits where time stopped after the rings, wherever the ship came to rest.
  float wallAvoidanceRadius = 150.0f;
  // The first course's rings, and the rest of the lap's.
  int firstRings = 4, otherRings = 6;

  // Builds the staging on `track` (the track's root object) and returns the references.
  static void Stage(Platform::GameObject& track);

 protected:
  void Start() override;

 private:
  // A ghost ship flying the path from `from` to `to` (distances along it) in `samples` steps of
  // its record rate; made inactive, null when no ship model could be made.
  Platform::GameObject* StageGhost(const LevelPath& path, float from, float to, int samples);

  bool m_laidOut = false;
};

}  // namespace SKV::States
