#pragma once
// The screen shown while a race waits to start: rows of the racers in the session (the local
// player first, then party members still on their way, then the others), the track's name,
// minimap art and laps, the wait countdown, and in a private session the session code with
// its share button and the leader's start button. The Ready state drives it every frame.

#include <string>
#include <vector>

#include "game/ui/framework/UIElement.hpp"
#include "game/ui/lobby/LobbyLeaderboard.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV {
struct PartyPresence;
}

namespace SKV::UI {

class CountdownTimer;
class UIElementLerp;

class PregameLobbyScreen : public UIElement {
 public:
  static constexpr float PresentationDuration = 6.0f;
  static constexpr float FasttrackCountdowntime = 5.0f;

  // --- editor settings ---
  std::vector<Platform::Ref<UIElementLerp>> _uiElementLerps;
  Platform::Ref<Platform::UI::Text> countdownText, trackNameUI, lapCountText, trackNamePopup, sessionCode,
      waitForLeaderText;
  Platform::Ref<CountdownTimer> WaitCountdownTimer;
  Platform::Ref<Platform::UI::CanvasGroup> presentationGroup, playerListCanvasGroup, StartButtonCanvasGroup;
  Platform::Ref<Platform::UI::Image> mapArtPopup, minimap;
  std::vector<Platform::Ref<LobbyLeaderboard>> lobbyLeaderboards;
  Platform::Ref<Platform::UI::Button> sessionCodeParent, startButton;
  Platform::LocalizedString lapsTerm, trackTerm, waitLocalizedString;
  Platform::Ref<Platform::GameObject> timerRegion, timerObject, waitRegion;
  Platform::Ref<UIElement> _toolbar;
  Platform::Color m_textHighlightColor = Platform::Color::white;
  float m_forceAllowCountdownTime = 5.0f;

  Platform::Event<> onCountdownStartedEvent;
  Platform::Event<> OnPlayPressed;

  void FindControlObjects(float time, bool countdown);
  void UpdateLeaderboards(bool gameAboutToStart);
  void SetWaitTimer(int seconds);
  void SetWaitText(const std::string& text);
  void ShowUI(bool visible);
  void FreePresentationSequence();
  void ShareSessionCode();
  void StartPresentationSequence(float time);
  LobbyLeaderboard::LeaderboardShip CreateLeaderboardShip(NetworkedShip* ship, const PartyPresence* presence) const;
  void PrivateGameUIUpdate();

  const std::vector<LobbyLeaderboard::LeaderboardShip>& LeaderboardShips() const noexcept { return leaderboardShips; }
  bool IsSessionBoss() const noexcept { return isSessionBoss; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool isSessionBoss = false;
  float m_forceAllowCountdownTimer = 0.0f;
  bool m_startAllowed = false;
  bool m_startAllowedSet = false;
  std::vector<LobbyLeaderboard::LeaderboardShip> leaderboardShips;
  Platform::Tweening::Sequence m_presentationSequence;
};

}  // namespace SKV::UI
