#pragma once
// One racer row of the pre-race lobby: it slides in with the racer's name, avatar and party
// colours, shows a loading ring until the racer's ship is ready, then offers an info button
// that opens the player info popup. A row with nobody slides out and reads "Searching...".
// The lobby screen decides who goes into which row.

#include <memory>
#include <optional>
#include <string>

#include "game/core/managers/IFriendManager.hpp"
#include "game/core/managers/IPartySystemListener.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV {

class ButtonAnimation;
class NetworkedShip;

class LobbyLeaderboard : public Platform::Behaviour, public Tessarine::Party::IPartySystemListener {
 public:
  static constexpr const char* searchString = "Searching...";
  static constexpr float ShownX = 30.0f;
  static constexpr float HiddenX = -750.0f;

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
    // the local player's or in the local party (never cleared here).
    void SetGameShip(NetworkedShip* racer);
  };

  // --- editor settings ---
  Platform::Ref<Platform::UI::Text> playerName;
  Platform::Ref<Platform::UI::RectTransform> parentRect;
  Platform::Ref<ButtonAnimation> infoButton;
  Platform::Ref<Platform::GameObject> infoButtonLayout;
  Platform::Ref<Platform::UI::Image> playerImage;
  Platform::AnimationCurve slideInCurve = Platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  Platform::Ref<Platform::UI::Image> partyFlagIcon, background, backgroundFade;
  Platform::Color defaultColor = Platform::Color::white;
  Platform::Color highlightColor = Platform::Color::white;
  Platform::Ref<Platform::GameObject> m_loadingRing;

  void ShowLeaderboard(const LeaderboardShip& ship);
  void HideLeaderboard();

  bool Shown() const noexcept { return m_visible; }
  const std::string& ShownName() const;
  // The info button is up: the racer's ship is ready.
  bool InfoReady() const;

  void OnPartyLeaderChanged(const SKV::PartyMember& leader, const SKV::Party& party) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void RefreshPartyLeaderFlag();
  void BindInfoButton();
  void ShowInfo();

  bool m_visible = false;
  float m_animateProgress = 0.0f;
  bool m_showinfo = false;
  int m_infoTimer = 0;
  std::optional<LeaderboardShip> m_infoShip;
  std::optional<std::string> m_avatarShown;  // none until a first avatar is shown
};

}  // namespace SKV
