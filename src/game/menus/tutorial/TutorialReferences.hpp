#pragma once
// The tutorial level's objects the lessons work with: the seven lesson triggers, the ship
// targets, the camera pans, the ghost-ship demonstrations, the two ring containers and the
// bots of the final race.

#include <vector>

#include "game/menus/tutorial/TutorialCameraPan.hpp"
#include "game/menus/tutorial/TutorialPartTrigger.hpp"
#include "game/net/NetworkedShip.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV::States {

class TutorialReferences : public Platform::Behaviour {
 public:
  using Object = Platform::Ref<Platform::GameObject>;
  using Trigger = Platform::Ref<TutorialPartTrigger>;

  Trigger _firstTurnsTutorialPartTrigger, _wallAvoidanceTutorialPartTrigger, _firstGrindTutorialPartTrigger,
      _slowZoneTutorialPartTrigger, _cutoutZoneTutorialPartTrigger, _boostZoneTutorialPartTrigger,
      _raceAITutorialPartTrigger;
  Object _firstGrindShipPositionTarget, _wallAvoidanceShipDirectionTarget, _firstGrindShipDirectionTarget,
      _slowZoneShipDirectionTarget, _cutoutZoneShipaDirectionTarget, _boostZoneShipDirectionTarget,
      _raceAIShipDirectionTarget;
  TutorialCameraPan _firstGrindTutorialCameraPan, _slowZoneTutorialCameraPan, _cutoutZoneTutorialCameraPan,
      _boostZoneTutorialCameraPan;
  Object _wallAvoidanceReplayObject, _firstGrindSlowReplayObject, _firstGrindFastReplayObject;
  Platform::Ref<Platform::Transform> _firstTurnsTutorialRingsContainer, _allOtherTutorialRingsContainer;
  std::vector<Platform::Ref<NetworkedShip>> _aiShips;

  Platform::GameObject* CutoutZoneShipDirectionTarget() const { return _cutoutZoneShipaDirectionTarget.Get(); }
};

}  // namespace SKV::States
