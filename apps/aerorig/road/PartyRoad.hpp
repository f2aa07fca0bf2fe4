#pragma once
// The devices of a road meet as friends and race as one party, through the popups a player
// uses: the first player sends each other player a friend request from that player's info
// popup, each accepts it in its friends popup, and once both wait in the hub the first invites
// its new friend from the friends popup's invite popup (accepted in the friend's friends popup)
// or, when the popup does not list a friend new to the game, shares its party link from the
// party tab, which the friend opens. The party is closed: its leader's game lets them in. Every
// device's party changes, the party's notices and the messages it takes are told as it sees them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/managers/IPartySystemListener.hpp"

namespace Tessarine::Party {
class PartySystem;
}

namespace Aerorig {

// Prints one device's party changes. Members are named by the road's names for their players.
class PartyNarrator final : public Tessarine::Party::IPartySystemListener {
 public:
  using Say = std::function<void(const std::string&)>;
  using NameOf = std::function<std::string(const std::string& backendUserId)>;
  PartyNarrator(Say say, NameOf nameOf) : m_say(std::move(say)), m_nameOf(std::move(nameOf)) {}

  void OnUserJoinedParty(const SKV::PartyMember& member, const SKV::Party& party) override;
  void OnUserLeftParty(const SKV::PartyMember& member, const SKV::Party& party) override;
  void OnJoinedParty(const SKV::Party& party, Tessarine::Party::EJoinPartyReason reason) override;
  void OnLeftParty(const SKV::Party& party, Tessarine::Party::ELeavePartyReason reason) override;
  void OnPartyLeaderChanged(const SKV::PartyMember& leader, const SKV::Party& party) override;
  void OnPartyDataReceived(const SKV::PartyData& data) override;
  void OnPartyError(Tessarine::Party::PartySystemError error) override;

 private:
  Say m_say;
  NameOf m_nameOf;
  int m_lastRoom = -1;  // 1: the party data names a session, 0: the menus
};

// One device as the meeting sees it.
struct PartyRoadDevice {
  std::string name;
  std::string accountId;
  std::string backendUserId;
  std::function<void(const std::function<void()>&)> run;  // inside the device
  std::function<void(const std::string&)> say;
};

// The meeting, step by step, one call a frame.
class PartyMeeting final {
 public:
  explicit PartyMeeting(std::vector<PartyRoadDevice> devices);
  ~PartyMeeting();
  // True once every device is in the first device's party. `waiting` says which devices wait
  // in the hub with nothing else to do, ready for the party's popups.
  bool Step(const std::vector<bool>& waiting);
  bool Together() const { return m_together; }
  // Every frame, also once together: tells the messages a device dropped as forged and the
  // party's loading notices as they show and close.
  void Watch();
  // Back in the hub after the races, before the players quit: the leader hands the lead to a
  // member, the new leader removes another member from its friends popup, who asks the new
  // leader through its party link to be let back in (turned down: they are not friends), tries
  // the party's door by its id (turned down by the
  // leader's game), then asks a friend still in the party (let in on the friend's word), and the
  // new leader disbands the party. `active` names the devices still playing; `now` is the
  // road's time. True once done, or given up after a while at one step.
  bool Farewell(const std::vector<bool>& active, double now);

 private:
  std::vector<PartyRoadDevice> m_devices;
  struct Messages;
  std::vector<std::unique_ptr<Messages>> m_messages;
  struct Door;
  std::vector<std::unique_ptr<Door>> m_doors;
  // Inside the host: what its social popups show, and pressing invite for the friend there.
  bool OpenFriendsPopupOnFriend(const PartyRoadDevice& device);
  bool PressInviteInInvitePopup(const PartyRoadDevice& device);
  // Inside the host: the other player's info popup, and its add-friend button pressed.
  bool AddFriendFromInfoPopup(const PartyRoadDevice& device);
  // Inside a device: its friends popup on the requests tab, and accept pressed on the entry of
  // that kind from that account; true once pressed.
  bool AcceptInFriendsPopup(std::size_t device, const std::string& fromAccount, bool partyInvite);
  std::vector<int> m_friendStage;  // per device: 0 nothing yet, 1 asked, 2 accepted
  std::vector<std::string> m_notices;  // per device: the notice text told last
  std::vector<int> m_doorTurnedDown;  // per device: join requests its game turned down
  // Presses the friend's info button in the friends popup, tells what the player info popup
  // shows and closes it again.
  void LookAtFriendsInfo(const PartyRoadDevice& device);
  bool m_infoSeen = false;  // the host looked at one friend's info
  std::vector<bool> m_invited;
  std::vector<bool> m_viaLink;  // the invite popup did not list them: they get the party link
  std::vector<bool> m_joinedByInvite;
  int m_listWait = 0;  // steps the invite popup has shown without the friend
  static constexpr int kListWait = 30;
  // Inside the host: the party link shared from the friends popup's party tab through the
  // sharing popup and the share sheet; empty until shared.
  std::string SharePartyLink();
  static constexpr double kFarewellPatience = 30.0;  // seconds of road time at one farewell step
  int m_popups = 0;  // 0: closed, 1: the friends popup is open, 2: the invite popup too
  std::vector<int> m_forged;
  // The farewell: its step, when that began, and who plays which part (device indices).
  struct FarewellState;
  std::unique_ptr<FarewellState> m_farewell;
  bool FarewellStep(FarewellState& farewell, const std::vector<bool>& active);
  int m_stage = 0;
  bool m_together = false;
};

}  // namespace Aerorig
