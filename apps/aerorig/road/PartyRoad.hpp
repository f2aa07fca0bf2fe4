#pragma once
// The devices of a road meet as friends and race as one party: the first player sends each
// other player a friend request, each accepts it, the first invites its new friends into its
// party with a party invite in the game (through the friends popup and the invite popup, as a
// player would), and each accepts it and joins. Every device's party
// changes and the messages it takes are told as it sees them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/managers/IPartySystemListener.hpp"
#include "quillarc/social/IFriendsSystem.hpp"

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
  // True once every device is in the first device's party.
  bool Step();
  bool Together() const { return m_together; }
  // Every frame, also once together: tells the messages a device dropped as forged.
  void Watch();
  // Back in the hub after the races, before the players quit: the leader hands the lead to a
  // member, the new leader removes another member, who asks the new leader to be let back in
  // (turned down: they are not friends) and then a friend still in the party (let in), and the
  // new leader disbands the party. `active` names the devices still playing; `now` is the
  // road's time. True once done, or given up after a while at one step.
  bool Farewell(const std::vector<bool>& active, double now);

 private:
  struct Friends;
  std::vector<PartyRoadDevice> m_devices;
  std::vector<std::unique_ptr<Friends>> m_friends;
  struct Messages;
  std::vector<std::unique_ptr<Messages>> m_messages;
  // Inside the host: what its social popups show, and pressing invite for the friend there.
  bool OpenFriendsPopupOnFriend(const PartyRoadDevice& device);
  bool PressInviteInInvitePopup(const PartyRoadDevice& device);
  // Presses the friend's info button in the friends popup, tells what the player info popup
  // shows and closes it again.
  void LookAtFriendsInfo(const PartyRoadDevice& device);
  bool m_infoSeen = false;  // the host looked at one friend's info
  std::vector<bool> m_invited;
  std::vector<bool> m_toldTutorial;
  std::vector<int> m_waited;  // steps spent on the popups for each friend
  static constexpr int kPopupPatience = 180;
  static constexpr double kFarewellPatience = 30.0;  // seconds of road time at one farewell step
  int m_popups = 0;  // 0: closed, 1: the friends popup is open, 2: the invite popup too
  std::vector<int> m_forged;
  // The farewell: its step, when that began, and who plays which part (device indices).
  struct FarewellState;
  std::unique_ptr<FarewellState> m_farewell;
  bool FarewellStep(FarewellState& farewell, const std::vector<bool>& active);
  int m_stage = 0;
  bool m_listing = false;
  bool m_together = false;
};

}  // namespace Aerorig
