#pragma once
// One racer row of the pre-race lobby: the racer's name and avatar, party colours and the
// leader's flag, or a placeholder for a party member on their way. The lobby screen decides
// who goes into which row.

#include <memory>
#include <string>

#include "game/party/IFriendManager.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV {

class NetworkedShip;

class LobbyLeaderboard : public Platform::Behaviour {
 public:
  // One row's record: an expected party member (by back-end id) or a racer attached to it.
  struct LeaderboardShip {
    std::string userID;
    std::string playerName;
    std::string playerIcon;  // avatar id
    bool isPartyMember = false;
    Platform::Ref<NetworkedShip> ship;
    Managers::FriendData friendProfile;
    bool isFriend = false;

    // Attaches the racer: its cross-app id, name and avatar, and party membership when it is
    // the local player's or in the local party.
    void SetGameShip(NetworkedShip* racer);
  };

  // --- editor settings ---
  Platform::Ref<Platform::UI::Text> nameText;
  Platform::Ref<Platform::UI::Image> avatarImage, background, leaderFlag;
  Platform::Color defaultColour = Platform::Color::white;
  Platform::Color partyColour = Platform::Color::white;

  void ShowLeaderboard(const LeaderboardShip& record);
  void HideLeaderboard();
  bool Shown() const noexcept { return m_shown; }
  const std::string& ShownName() const noexcept { return m_name; }

 private:
  bool m_shown = false;
  std::string m_name;
};

}  // namespace SKV
