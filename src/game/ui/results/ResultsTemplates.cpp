#include "game/ui/results/ResultsTemplates.hpp"

#include "game/ui/framework/CountdownTimer.hpp"
#include "game/ui/framework/FinishAnimation.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/results/LeaderboardUI.hpp"
#include "game/ui/results/LevelCompleteScreen.hpp"
#include "game/ui/results/NewLeaderboardElement.hpp"
#include "game/ui/results/PlacementScreen.hpp"
#include "game/ui/results/SeasonPassToastUI.hpp"
#include "game/ui/results/TrackBottomBar.hpp"
#include "game/ui/vote/MapVoteElement.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"

namespace SKV::UI {

using namespace TemplateParts;
using Platform::GameObject;
using Platform::UI::RectTransform;

namespace {

ResultsScreenParts s_resultsScreenParts = nullptr;

const Platform::Template kRow("LeaderboardRow", [](GameObject& root) {
  RectTransform::Of(root).SetSizeDelta({900.0f, 80.0f});
  auto& row = root.AddComponent<NewLeaderboardElement>();
  // The row's colours: a dark plate, the player's and party members' tinted, names light.
  row._defaultColor = {0.08f, 0.10f, 0.16f, 0.85f};
  row._playerColor = {0.02f, 0.45f, 0.55f, 0.90f};
  row._partyColor = {0.30f, 0.18f, 0.50f, 0.90f};
  row._highlightTextColor = {0.02f, 0.93f, 0.99f, 1.0f};
  row._defaultUnderlineColor = {1.0f, 1.0f, 1.0f, 0.15f};
  row._highlightUnderlineColor = row._highlightTextColor;
  GameObject& handle = Child(root, "Row");
  row._container = RectTransform::Of(handle);
  row._backgroundImage = &handle.AddComponent<Platform::UI::Image>();
  row._backgroundFade = &AddImage(handle, "Fade");
  row._backgroundUnderline = &AddImage(handle, "Underline", {900.0f, 4.0f}, {0.0f, -38.0f});
  // Left to right: place, avatar, name, time, then the buttons.
  row._placement = &AddText(handle, "Place", {90.0f, 80.0f}, {-395.0f, 0.0f});
  row._playerIconBackground = &AddImage(handle, "IconBackground", {64.0f, 64.0f}, {-310.0f, 0.0f});
  row._icon = &AddImage(handle, "Icon", {64.0f, 64.0f}, {-310.0f, 0.0f});
  row._partyIndicatorImage = &AddImage(handle, "Party", {28.0f, 28.0f}, {-284.0f, 24.0f});
  row._name = &AddText(handle, "Name", {360.0f, 80.0f}, {-80.0f, 0.0f});
  row._time = &AddText(handle, "Time", {160.0f, 80.0f}, {190.0f, 0.0f});
  row._spectateButton = &AddButton(handle, "Spectate", {50.0f, 50.0f}, {300.0f, 0.0f});
  row._detailsButton = &AddButton(handle, "Details", {50.0f, 50.0f}, {360.0f, 0.0f});
  row._addButton = &AddButton(handle, "AddFriend", {50.0f, 50.0f}, {420.0f, 0.0f});
});

const Platform::Template kMapVoteTile("MapVoteTile", [](GameObject& root) {
  RectTransform::Of(root).SetSizeDelta({300.0f, 200.0f});
  auto& tile = root.AddComponent<MapVoteElement>();
  tile._thumbnail = &AddImage(root, "Thumbnail");
  tile._outline = &AddImage(root, "Outline");
  tile._flag = &AddImage(root, "Flag");
  tile._bottomTintImage = &AddImage(root, "BottomTint");
  tile._bottomTintImage->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  for (int i = 0; i < 6; ++i) tile._votes.emplace_back(&AddImage(root, "Vote" + std::to_string(i)));
  tile._voteButton = &root.AddComponent<Platform::UI::Button>();
  GameObject& mine = Child(root, "LocalVote");
  tile._localPlayerVoteGameobject = &mine;
  tile._localPlayerVoteIconImage = &AddImage(mine, "Avatar");
});

}  // namespace

void SetResultsScreenParts(ResultsScreenParts parts) { s_resultsScreenParts = parts; }

LeaderboardUI& BuildLeaderboard(GameObject& parent, int fillers) {
  GameObject& object = Child(parent, "Leaderboard", {900.0f, 700.0f});
  auto& list = object.AddComponent<LeaderboardUI>();
  list._canvasGroup = &object.AddComponent<Platform::UI::CanvasGroup>();
  GameObject& container = Child(object, "Rows");
  list._leaderboardContainer = RectTransform::Of(container);
  list._layoutElements = &container.AddComponent<Platform::UI::VerticalLayoutGroup>();
  list._layoutElements->SetSpacing(8.0f);
  list.rowTemplate = kRow;
  for (int i = 0; i < fillers; ++i) list._fillerElements.emplace_back(&Child(container, "Filler" + std::to_string(i), {900.0f, 80.0f}));
  return list;
}

void RegisterResultsTemplates() {
  UITemplates::Register(Platform::Template("SeasonPassToast", [](GameObject& root) {
    Fill(root);
    auto& toast = root.AddComponent<SeasonPassToastUI>();
    GameObject& banner = Child(root, "Container", {640.0f, 140.0f}, {0.0f, 420.0f});
    toast._container = RectTransform::Of(banner);
    toast._anchorPoint = RectTransform::Of(Child(root, "Resting", {640.0f, 140.0f}, {0.0f, 420.0f}));
    toast._levelText = &AddText(banner, "Level", {90.0f, 90.0f}, {-260.0f, 0.0f});
    GameObject& bar = Child(banner, "XpBar", {360.0f, 24.0f}, {-20.0f, -30.0f});
    toast._xpBar = &bar.AddComponent<Platform::UI::Slider>();
    toast._xpText = &AddText(banner, "Xp", {120.0f, 40.0f}, {-90.0f, 20.0f});
    toast._xpDivider = &Child(banner, "Divider", {10.0f, 40.0f}, {-20.0f, 20.0f});
    toast._requiredXpText = &AddText(banner, "RequiredXp", {140.0f, 40.0f}, {60.0f, 20.0f});
    GameObject& reward = Child(banner, "Reward", {90.0f, 110.0f}, {230.0f, 0.0f});
    toast._rewardLayout = &reward;
    toast._rewardCountText = &AddText(reward, "Count", {60.0f, 30.0f}, {20.0f, -40.0f});
    GameObject& badge = Child(banner, "NextLevel", {60.0f, 60.0f}, {230.0f, 0.0f});
    toast._levelBadge = &badge;
    toast._levelBadgeText = &AddText(badge, "Text");
    GameObject& multiplier = Child(banner, "Multiplier", {80.0f, 40.0f}, {-260.0f, -50.0f});
    toast._multiplierBadge = &multiplier;
    toast._multiplierText = &AddText(multiplier, "Value");
    toast._seasonPassButton = &AddButton(root, "SeasonPassButton", {120.0f, 120.0f}, {700.0f, 400.0f});
    toast._seasonPassButtonGroup = &toast._seasonPassButton->gameObject().AddComponent<Platform::UI::CanvasGroup>();
  }));
  UITemplates::Register(Platform::Template("PlacementScreen", [](GameObject& root) {
    Fill(root);
    auto& screen = root.AddComponent<PlacementScreen>();
    screen.placementText = &AddText(root, "Placement", {600.0f, 200.0f}, {0.0f, 120.0f});
    screen.timeText = &AddText(root, "Time", {600.0f, 100.0f}, {0.0f, -20.0f});
    GameObject& banner = Child(root, "Finish");
    auto& finish = banner.AddComponent<FinishAnimation>();
    finish.text = &AddText(banner, "Text");
    finish.m_playOnAwakeText.clear();  // the banner waits, empty, for the race to name its text
    screen.finishAnimation = &finish;
  }));
  UITemplates::Register(Platform::Template("ResultsScreen", [](GameObject& root) {
    Fill(root);
    auto& screen = root.AddComponent<LevelCompleteScreen>();
    screen._leaderboardUI = &BuildLeaderboard(root, 8);
    screen._seasonPassAnchor = RectTransform::Of(Child(root, "SeasonPassAnchor", {400.0f, 120.0f}, {700.0f, 400.0f}));
    GameObject& barObject = Child(root, "TrackBar", {1920.0f, 220.0f}, {0.0f, -430.0f});
    auto& bar = barObject.AddComponent<TrackBottomBar>();
    // The track on the left, the countdown to the next race on the right.
    bar._minimap = &AddImage(barObject, "Minimap", {280.0f, 180.0f}, {-780.0f, 0.0f});
    bar._txtTrackName = &AddText(barObject, "TrackName", {800.0f, 60.0f}, {-200.0f, 60.0f});
    bar._txtLaps = &AddText(barObject, "Laps", {800.0f, 60.0f}, {-200.0f, -10.0f});
    bar._txtMapVote = &AddText(barObject, "MapVoteTitle", {800.0f, 60.0f}, {-200.0f, 60.0f});
    GameObject& countdown = Child(barObject, "Countdown", {160.0f, 100.0f}, {820.0f, -20.0f});
    auto& timer = countdown.AddComponent<CountdownTimer>();
    timer.text = &AddText(countdown, "Seconds");
    timer.m_imgGlow = &AddImage(countdown, "Glow");
    bar._countdown = &timer;
    bar._txtCountdownLabel = &AddText(barObject, "CountdownLabel", {420.0f, 60.0f}, {560.0f, 60.0f});
    bar._countdownIcon = &Child(barObject, "CountdownIcon", {60.0f, 60.0f}, {700.0f, -20.0f});
    bar._keepPlayingButton = &AddButton(barObject, "KeepPlaying", {320.0f, 80.0f}, {520.0f, -40.0f}, "Keep playing");
    bar._mapVoteElementTemplate = kMapVoteTile;
    bar._mapVoteContainer = RectTransform::Of(Child(barObject, "MapVote"));
    bar._mapVoteOverlay = &Child(barObject, "MapVoteOverlay");
    screen._bottomBar = &bar;
    if (s_resultsScreenParts) s_resultsScreenParts(root, screen);
  }));
}

}  // namespace SKV::UI
