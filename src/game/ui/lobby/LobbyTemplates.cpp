#include "game/ui/lobby/LobbyTemplates.hpp"

#include "game/menus/ButtonAnimation.hpp"
#include "game/ui/framework/CountdownTimer.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/widgets/VoiceChatAnchor.hpp"
#include "game/ui/framework/UIElementLerp.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/lobby/LobbyLeaderboard.hpp"
#include "game/ui/lobby/PregameLobbyScreen.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV::UI {

using namespace TemplateParts;
using Platform::GameObject;

namespace {

// Narrower than the hidden x is far: a hidden row leaves nothing on screen.
constexpr float kLobbyRowWidth = 720.0f;
static_assert(kLobbyRowWidth <= -LobbyLeaderboard::HiddenX);

// Placed with its left side `x` in from its parent's left edge, `y` above its middle.
void FromLeftEdge(GameObject& object, Platform::Vector2 size, float x, float y = 0.0f) {
  Platform::UI::RectTransform::Of(object).SetAnchorsSizeAndPosition({0.0f, 0.5f}, {0.0f, 0.5f}, size, {x, y});
  Platform::UI::RectTransform::Of(object).SetPivot({0.0f, 0.5f});
}

}  // namespace

void RegisterLobbyTemplates() {
  UITemplates::Register(Platform::Template("LobbyScreen", [](GameObject& root) {
    Fill(root);
    auto& screen = root.AddComponent<PregameLobbyScreen>();
    screen.trackTerm = "Skvgame_Lobby_LABEL_TRACK";
    screen.lapsTerm = "Skvgame_Lobby_LABEL_LAPS";
    screen.waitLocalizedString = "Skvgame_Lobby_LABEL_WAITFORLEADER";
    GameObject& header = Child(root, "Header", {1920.0f, 200.0f}, {0.0f, 640.0f});
    // Shown, it slides to its place: against the top of the screen.
    Platform::UI::RectTransform& headerRect = Platform::UI::RectTransform::Of(header);
    headerRect.SetAnchorMin({0.5f, 1.0f});
    headerRect.SetAnchorMax({0.5f, 1.0f});
    headerRect.SetPivot({0.5f, 1.0f});
    header.AddComponent<UIElementLerp>().ShowUI = true;
    screen._uiElementLerps.emplace_back(header.GetComponent<UIElementLerp>());
    // The track, the laps, the wait and its seconds side by side across the header.
    screen.trackNameUI = &AddText(header, "Track", {700.0f, 200.0f}, {-560.0f, 0.0f});
    screen.lapCountText = &AddText(header, "Laps", {360.0f, 200.0f}, {0.0f, 0.0f});
    screen.lapCountText->SetAlignment(Platform::UI::TextAlignmentOptions::Top);
    screen.countdownText = &AddText(header, "Wait", {500.0f, 200.0f}, {450.0f, 0.0f});
    GameObject& timer = Child(header, "Timer", {200.0f, 200.0f}, {860.0f, 0.0f});
    screen.timerObject = &timer;
    screen.timerRegion = &Child(header, "TimerRegion");
    auto& countdown = timer.AddComponent<CountdownTimer>();
    countdown.text = &AddText(timer, "Seconds");
    countdown.m_imgGlow = &AddImage(timer, "Glow");
    screen.WaitCountdownTimer = &countdown;
    // The party's voice chat widget hangs under the header's right end, clear of the track's
    // name, and opens to the left.
    Child(header, "VoiceChatAnchor", {100.0f, 100.0f}, {900.0f, -150.0f}).AddComponent<VoiceChatAnchor>()._leftFacing = true;
    GameObject& presentation = Child(root, "Presentation");
    screen.presentationGroup = &presentation.AddComponent<Platform::UI::CanvasGroup>();
    screen.presentationGroup->SetAlpha(0.0f);
    screen.trackNamePopup = &AddText(presentation, "TrackName");
    screen.mapArtPopup = &AddImage(presentation, "MapArt", {800.0f, 450.0f}, {0.0f, 0.0f});
    // The track's map on the right: the racers' list takes the left side.
    screen.minimap = &AddImage(root, "Minimap", {360.0f, 360.0f}, {740.0f, -200.0f});
    // The rows hang from the screen's left edge: a row slides in to stand its shown x in from
    // it and out to its hidden x, which, being wider than a row, takes it wholly off screen
    // on any screen's shape.
    GameObject& rows = Child(root, "Racers");
    FromLeftEdge(rows, {kLobbyRowWidth + LobbyLeaderboard::ShownX, 700.0f}, 0.0f);
    screen.playerListCanvasGroup = &rows.AddComponent<Platform::UI::CanvasGroup>();
    screen.playerListCanvasGroup->SetAlpha(0.0f);
    for (int i = 0; i < 8; ++i) {
      // The row stays in its line; what slides in and out is the panel inside it.
      GameObject& rowObject = Child(rows, "Row" + std::to_string(i));
      FromLeftEdge(rowObject, {kLobbyRowWidth, 80.0f}, 0.0f, 300.0f - 85.0f * i);
      auto& row = rowObject.AddComponent<LobbyLeaderboard>();
      GameObject& slide = Child(rowObject, "Slide");
      FromLeftEdge(slide, {kLobbyRowWidth, 80.0f}, LobbyLeaderboard::HiddenX);
      row.parentRect = Platform::UI::RectTransform::Of(slide);
      row.background = &slide.AddComponent<Platform::UI::Image>();
      row.backgroundFade = &AddImage(slide, "Fade", {kLobbyRowWidth, 80.0f}, {0.0f, 0.0f});
      row.playerImage = &AddImage(slide, "Avatar", {70.0f, 70.0f}, {-310.0f, 0.0f});
      row.playerName = &AddText(slide, "Name", {440.0f, 80.0f}, {-20.0f, 0.0f});
      row.playerName->SetAlignment(Platform::UI::TextAlignmentOptions::Left);  // level with the avatar
      row.partyFlagIcon = &AddImage(slide, "Leader", {50.0f, 50.0f}, {230.0f, 0.0f});
      row.m_loadingRing = &Child(slide, "LoadingRing", {60.0f, 60.0f}, {310.0f, 0.0f});
      AddImage(*row.m_loadingRing, "Ring");
      GameObject& info = Child(slide, "InfoButton", {70.0f, 70.0f}, {310.0f, 0.0f});
      AddImage(info, "Icon");
      info.AddComponent<Platform::UI::Button>();
      row.infoButton = &info.AddComponent<ButtonAnimation>();
      row.infoButtonLayout = &info;
      info.SetActive(false);
      screen.lobbyLeaderboards.emplace_back(&row);
    }
    screen.sessionCodeParent = &AddButton(root, "SessionCode");
    screen.sessionCode = &AddText(screen.sessionCodeParent->gameObject(), "Code");
    screen.sessionCodeParent->gameObject().SetActive(false);
    screen.startButton = &AddButton(root, "Start", "Start");
    screen.StartButtonCanvasGroup = &screen.startButton->gameObject().AddComponent<Platform::UI::CanvasGroup>();
    screen.startButton->gameObject().SetActive(false);
    GameObject& wait = Child(root, "WaitForLeader");
    screen.waitRegion = &wait;
    screen.waitForLeaderText = &AddText(wait, "Text");
    wait.SetActive(false);
  }));
}

}  // namespace SKV::UI
