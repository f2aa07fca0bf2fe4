#include "game/ui/results/ResultsTemplates.hpp"

#include "game/ui/framework/CountdownTimer.hpp"
#include "game/ui/framework/FinishAnimation.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/results/LeaderboardUI.hpp"
#include "game/ui/results/LevelCompleteScreen.hpp"
#include "game/ui/results/NewLeaderboardElement.hpp"
#include "game/ui/results/PlacementScreen.hpp"
#include "game/ui/results/TrackBottomBar.hpp"
#include "game/ui/vote/MapVoteElement.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"

namespace SKV::UI {

using namespace TemplateParts;
using Platform::GameObject;
using Platform::UI::RectTransform;

namespace {

const Platform::Template kRow("LeaderboardRow", [](GameObject& root) {
  RectTransform::Of(root).SetSizeDelta({900.0f, 80.0f});
  auto& row = root.AddComponent<NewLeaderboardElement>();
  GameObject& handle = Child(root, "Row");
  row._container = RectTransform::Of(handle);
  row._backgroundImage = &handle.AddComponent<Platform::UI::Image>();
  row._backgroundFade = &AddImage(handle, "Fade");
  row._backgroundUnderline = &AddImage(handle, "Underline");
  row._placement = &AddText(handle, "Place");
  row._name = &AddText(handle, "Name");
  row._time = &AddText(handle, "Time");
  row._playerIconBackground = &AddImage(handle, "IconBackground");
  row._icon = &AddImage(handle, "Icon");
  row._partyIndicatorImage = &AddImage(handle, "Party");
  row._detailsButton = &AddButton(handle, "Details");
  row._addButton = &AddButton(handle, "AddFriend");
  row._spectateButton = &AddButton(handle, "Spectate");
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
  UITemplates::Register(Platform::Template("PlacementScreen", [](GameObject& root) {
    Fill(root);
    auto& screen = root.AddComponent<PlacementScreen>();
    screen.placementText = &AddText(root, "Placement");
    screen.timeText = &AddText(root, "Time");
    GameObject& banner = Child(root, "Finish");
    auto& finish = banner.AddComponent<FinishAnimation>();
    finish.text = &AddText(banner, "Text");
    screen.finishAnimation = &finish;
  }));
  UITemplates::Register(Platform::Template("ResultsScreen", [](GameObject& root) {
    Fill(root);
    auto& screen = root.AddComponent<LevelCompleteScreen>();
    screen._leaderboardUI = &BuildLeaderboard(root, 8);
    screen._seasonPassAnchor = RectTransform::Of(Child(root, "SeasonPassAnchor", {400.0f, 120.0f}, {700.0f, 400.0f}));
    GameObject& barObject = Child(root, "TrackBar", {1920.0f, 220.0f}, {0.0f, -430.0f});
    auto& bar = barObject.AddComponent<TrackBottomBar>();
    bar._minimap = &AddImage(barObject, "Minimap");
    bar._txtTrackName = &AddText(barObject, "TrackName");
    bar._txtLaps = &AddText(barObject, "Laps");
    bar._txtMapVote = &AddText(barObject, "MapVoteTitle");
    GameObject& countdown = Child(barObject, "Countdown");
    auto& timer = countdown.AddComponent<CountdownTimer>();
    timer.text = &AddText(countdown, "Seconds");
    bar._countdown = &timer;
    bar._txtCountdownLabel = &AddText(barObject, "CountdownLabel");
    bar._countdownIcon = &Child(barObject, "CountdownIcon");
    bar._keepPlayingButton = &AddButton(barObject, "KeepPlaying", "Keep playing");
    bar._mapVoteElementTemplate = kMapVoteTile;
    bar._mapVoteContainer = RectTransform::Of(Child(barObject, "MapVote"));
    bar._mapVoteOverlay = &Child(barObject, "MapVoteOverlay");
    screen._bottomBar = &bar;
  }));
}

}  // namespace SKV::UI
