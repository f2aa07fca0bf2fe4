#pragma once
// The menu scene's switch between its camera set-ups: the hub's containers and cameras by
// menu state, and the hub camera that fits the party's size. Each entry is a scene object
// holding virtual cameras; the rig on the main camera follows whichever is live.

#include "game/core/root/ManagerRef.hpp"
#include "game/core/managers/IPartySystemListener.hpp"
#include "game/core/states/IStateManagerListener.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class IPartySystem;
namespace Managers {
class StateManager;
}

class MainMenuCameraHandler : public Platform::Behaviour,
                              public Managers::IStateManagerListener,
                              public Tessarine::Party::IPartySystemListener {
 public:
  Platform::Ref<Platform::GameObject> _hubCamerasContainer;
  Platform::Ref<Platform::GameObject> _garageCamerasContainer;
  Platform::Ref<Platform::GameObject> _hubSoloCamera;
  Platform::Ref<Platform::GameObject> _hubSmallPartyCamera;
  Platform::Ref<Platform::GameObject> _hubLargePartyCamera;
  Platform::Ref<Platform::GameObject> _garageCustomizeCamera;
  ManagerRef<Managers::StateManager> _stateManager;
  IPartySystem* _partySystem = nullptr;

  void OnStateChanged(EnumValue oldState, EnumValue newState) override;
  void OnUserJoinedParty(const PartyMember& member, const Party& party) override { PickHubCamera(); }
  void OnUserLeftParty(const PartyMember& member, const Party& party) override { PickHubCamera(); }
  void OnJoinedParty(const Party& party, Tessarine::Party::EJoinPartyReason reason) override { PickHubCamera(); }
  void OnLeftParty(const Party& party, Tessarine::Party::ELeavePartyReason reason) override { PickHubCamera(); }

  // Solo below 2 members, small party for 2 or 3, large party above.
  void PickHubCamera();

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace SKV
