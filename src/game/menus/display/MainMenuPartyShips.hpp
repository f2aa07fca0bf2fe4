#pragma once
// The local party on the hub: one display ship per party place with the member's ship, trail
// and pilot, a glow under each occupied place and a name tag over the other members' ships.
// The local player always stands on the first place. It follows the party, the player's
// profile and the game flow by itself.

#include <vector>

#include "game/core/managers/IPartySystemListener.hpp"
#include "game/core/player/IProfileManagerListener.hpp"
#include "game/core/states/IStateManagerListener.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV {

class MenuNametag;
class PartyDisplayShip;

class MainMenuPartyShips : public Platform::Behaviour,
                           public Tessarine::Party::IPartySystemListener,
                           public Managers::IProfileManagerListener,
                           public Managers::IStateManagerListener {
 public:
  // --- editor settings ---
  std::vector<Platform::Ref<Platform::Transform>> _positions;
  Platform::Template _templateMenuShip;  // makes a PartyDisplayShip
  std::vector<Platform::Ref<Platform::GameObject>> _podiumGlows;
  std::vector<Platform::Ref<MenuNametag>> _nameTags;

  void Sync();
  const std::vector<Platform::Ref<PartyDisplayShip>>& Ships() const noexcept { return _ships; }
  int MaxPartyMembers() const noexcept { return _maxPartyMembers; }

  void OnUserJoinedParty(const SKV::PartyMember&, const SKV::Party&) override { Sync(); }
  void OnUserLeftParty(const SKV::PartyMember&, const SKV::Party&) override { Sync(); }
  void OnJoinedParty(const SKV::Party&, Tessarine::Party::EJoinPartyReason) override { Sync(); }
  void OnLeftParty(const SKV::Party&, Tessarine::Party::ELeavePartyReason) override { Sync(); }
  void OnPartyLeaderChanged(const SKV::PartyMember&, const SKV::Party&) override { Sync(); }
  void OnMemberDataReceived(const std::string&, const SKV::PartyMemberData&) override { Sync(); }
  void UserChanged() override { Sync(); }
  void EquippedCosmeticsChanged() override { Sync(); }
  void OnStateChanged(EnumValue oldState, EnumValue newState) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetPlace(std::size_t place, bool occupied);

  std::vector<Platform::Ref<PartyDisplayShip>> _ships;
  int _maxPartyMembers = 0;
};

// The hub's party places as the scene lays them out: four places in a shallow arc behind the
// player's, each with its glow and name tag.
MainMenuPartyShips& CreateHubPartyShips();

}  // namespace SKV
