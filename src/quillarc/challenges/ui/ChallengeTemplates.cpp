#include "quillarc/challenges/ui/ChallengeTemplates.hpp"

#include "platform/engine/localization/Localize.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "platform/engine/ui/controls/ToggleGroup.hpp"
#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"
#include "quillarc/challenges/ui/flow/ChallengeOptionFlyout.hpp"
#include "quillarc/challenges/ui/flow/CreateChallengeFlowState.hpp"
#include "quillarc/challenges/ui/flow/SelectChallengeParticipantsScreen.hpp"
#include "quillarc/challenges/ui/flow/SelectChallengeScreen.hpp"
#include "quillarc/challenges/ui/flow/StartChallengeScreen.hpp"
#include "quillarc/challenges/ui/running/ActiveChallengesScreen.hpp"
#include "quillarc/challenges/ui/running/LeaderboardChallengeScreen.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc::UI::Challenges {

namespace {

using Platform::GameObject;
namespace UIs = Platform::UI;

GameObject& Child(GameObject& parent, const char* name) {
  GameObject& child = GameObject::Create(name, parent.transform());
  UIs::RectTransform::Of(child);
  return child;
}
UIs::Text& Label(GameObject& parent, const char* name) { return Child(parent, name).AddComponent<UIs::Text>(); }
UIs::Button& ButtonOf(GameObject& parent, const char* name) { return Child(parent, name).AddComponent<UIs::Button>(); }
// A text shown through a term with named parameters.
GameObject& LocalizedLabel(GameObject& parent, const char* name) {
  GameObject& child = Child(parent, name);
  child.AddComponent<UIs::Text>();
  child.AddComponent<Platform::LocalizationParamsManager>();
  child.AddComponent<Platform::Localize>();
  return child;
}
UIs::ScrollRect& Scroll(GameObject& parent, const char* name, GameObject& content, bool horizontal) {
  GameObject& view = Child(parent, name);
  auto& scroll = view.AddComponent<UIs::ScrollRect>();
  scroll.SetContent(&UIs::RectTransform::Of(content));
  scroll.SetHorizontal(horizontal);
  scroll.SetVertical(!horizontal);
  return scroll;
}

const Platform::Template kAvatar("ChallengeAvatar", [](GameObject& root) {
  UIs::RectTransform::Of(root).SetSizeDelta({64.0f, 64.0f});
  auto& avatar = root.AddComponent<WidgetFriendAvatar>();
  avatar.avatar = &root.AddComponent<UIs::Image>();
  avatar.overlay = &Child(root, "Highlight");
});
const Platform::Template kAvatarCount("ChallengeAvatarCount", [](GameObject& root) {
  UIs::RectTransform::Of(root).SetSizeDelta({64.0f, 64.0f});
  root.AddComponent<WidgetFriendAvatarCount>().text = &Label(root, "Count");
});

WidgetAvatarList& AvatarList(GameObject& parent, const char* name, float width) {
  GameObject& object = Child(parent, name);
  auto& list = object.AddComponent<WidgetAvatarList>();
  GameObject& row = Child(object, "Avatars");
  UIs::RectTransform::Of(row).SetSizeDelta({width, 64.0f});
  row.AddComponent<UIs::HorizontalLayoutGroup>();
  list.container = &row.transform();
  list.avatarTemplate = kAvatar;
  list.countTemplate = kAvatarCount;
  return list;
}

const Platform::Template kTick("ChallengeAttemptTick", [](GameObject& root) { root.AddComponent<UIs::Toggle>(); });
const Platform::Template kUnlimited("ChallengeAttemptsUnlimited", [](GameObject& root) { UIs::RectTransform::Of(root); });

WidgetChallengeAttempts& Attempts(GameObject& parent) {
  GameObject& object = Child(parent, "Attempts");
  auto& attempts = object.AddComponent<WidgetChallengeAttempts>();
  attempts.attemptsContainer = &Child(object, "Ticks").transform();
  attempts.tickTemplate = kTick;
  attempts.unlimitedIndicatorTemplate = kUnlimited;
  return attempts;
}

const Platform::Template kLeaderboardRow("ChallengeLeaderboardRow", [](GameObject& root) {
  auto& row = root.AddComponent<WidgetChallengeLeaderboardEntry>();
  GameObject& rank = Child(root, "Rank");
  row.rankTabBacking = &rank.AddComponent<UIs::Image>();
  row.rankText = &Label(rank, "Number");
  row.nameText = &Label(root, "Name");
  row.scoreText = &Label(root, "Score");
  row.avatarImage = &Child(root, "Avatar").AddComponent<UIs::Image>();
  row.challengeStarterIndicator = &Child(root, "Starter");
  row.attemptsIndicator = &Attempts(root);
});

WidgetChallengeLeaderboard& Leaderboard(GameObject& parent) {
  GameObject& object = Child(parent, "Leaderboard");
  auto& board = object.AddComponent<WidgetChallengeLeaderboard>();
  GameObject& rows = Child(object, "Rows");
  board.entriesContainer = &rows.transform();
  board.entriesScrollRect = &Scroll(object, "Scroll", rows, false);
  board.loadingLeaderboardSpinner = &Child(object, "Loading");
  board.rowTemplate = kLeaderboardRow;
  board.maxEntriesToShow = 8;
  return board;
}

WidgetChallengeTimeRemaining& Countdown(GameObject& parent) {
  GameObject& object = LocalizedLabel(parent, "TimeRemaining");
  return object.AddComponent<WidgetChallengeTimeRemaining>();
}

// --- the creation flow ------------------------------------------------------------------------

const Platform::Template kDefinitionEntry("ChallengeDefinitionEntry", [](GameObject& root) {
  auto& entry = root.AddComponent<WidgetChallengeListEntry>();
  entry.titleImage = &Child(root, "Picture").AddComponent<UIs::Image>();
  entry.titleWebImage = &Child(root, "WebPicture").AddComponent<WebImage>();
  entry.description = &Label(root, "Name");
  GameObject& limits = LocalizedLabel(root, "PlayerLimit");
  limits.GetComponent<Platform::Localize>()->SetTerm("challenge_system/TXT_PLAYER_LIMIT");
  entry.playerLimitLocParams = limits.GetComponent<Platform::LocalizationParamsManager>();
  entry.btnSelectChallenge = &ButtonOf(root, "Select");
  entry.btnSelectChallengeAlt = &ButtonOf(root, "SelectAlt");
});

const Platform::Template kSelectScreen("ChallengeSelectScreen", [](GameObject& root) {
  auto& screen = root.AddComponent<SelectChallengeScreen>();
  screen.gameTitleText = &Label(root, "GameTitle");
  screen.gameIcon = &Child(root, "GameIcon").AddComponent<WebImage>();
  GameObject& friendsLine = LocalizedLabel(root, "FriendsPlay");
  screen.friendsPlayText = friendsLine.GetComponent<UIs::Text>();
  screen.friendsPlayTextLoc = friendsLine.GetComponent<Platform::Localize>();
  screen.friendsPlayTextLocParams = friendsLine.GetComponent<Platform::LocalizationParamsManager>();
  screen.closeButton = &ButtonOf(root, "Close");
  screen.inviteFriendButton = &ButtonOf(root, "InviteFriend");
  GameObject& list = Child(root, "Definitions");
  screen.challengesContainer = &list.transform();
  screen.challengesScrollRect = &Scroll(root, "DefinitionsScroll", list, true);
  screen.friendsAvatars = &AvatarList(root, "FriendsAvatars", 240.0f);
  screen.loadingSpinner = &Child(root, "Loading");
  screen.entryTemplate = kDefinitionEntry;
});

ChallengeOptionFlyout& Flyout(GameObject& parent, const char* name, WidgetFlyoutDismissButton& catcher, int options) {
  GameObject& object = Child(parent, name);
  auto& flyout = object.AddComponent<ChallengeOptionFlyout>();
  auto& group = object.AddComponent<UIs::ToggleGroup>();
  group.SetAllowSwitchOff(true);
  for (int i = 0; i < options; ++i) {
    auto& toggle = Child(object, "Option").AddComponent<UIs::Toggle>();
    toggle.SetGroup(&group);
    flyout.toggles.emplace_back(&toggle);
  }
  flyout.dismissButton = &catcher;
  return flyout;
}

const Platform::Template kStartScreen("ChallengeStartScreen", [](GameObject& root) {
  auto& screen = root.AddComponent<StartChallengeScreen>();
  screen.backButton = &ButtonOf(root, "Back");
  screen.startButton = &ButtonOf(root, "Start");
  screen.startDisabledButton = &ButtonOf(root, "StartDisabled");
  GameObject& add = Child(root, "AddParticipants");
  screen.addParticipants = &add.AddComponent<UIs::Button>();
  screen.addPlayersButtonAnimator = &add.AddComponent<Platform::Animator>();
  screen.titleImage = &Child(root, "Picture").AddComponent<WebImage>();
  screen.challengeDescription = &Label(root, "Description");
  GameObject& required = LocalizedLabel(root, "PlayersRequired");
  required.GetComponent<Platform::Localize>()->SetTerm("challenge_system/TXT_PLAYERS_REQUIRED");
  screen.playerRequiredCountLocParams = required.GetComponent<Platform::LocalizationParamsManager>();
  GameObject& selected = LocalizedLabel(root, "PlayersSelected");
  selected.GetComponent<Platform::Localize>()->SetTerm("challenge_system/TXT_PLAYERS_SELECTED");
  screen.playerSelectedCountLocParams = selected.GetComponent<Platform::LocalizationParamsManager>();
  screen.participantAvatars = &AvatarList(root, "Participants", 320.0f);
  screen.selectedNumAttempts = LocalizedLabel(root, "Attempts").GetComponent<Platform::Localize>();
  screen.selectedDuration = LocalizedLabel(root, "Duration").GetComponent<Platform::Localize>();
  GameObject& catcherObject = Child(root, "DismissFlyouts");
  auto& catcher = catcherObject.AddComponent<WidgetFlyoutDismissButton>();
  catcherObject.SetActive(false);
  screen.dismissFlyouts = &catcher;
  GameObject& details = Child(root, "Details");
  auto& detailsGroup = details.AddComponent<UIs::ToggleGroup>();
  detailsGroup.SetAllowSwitchOff(true);
  for (const char* name : {"AttemptsToggle", "DurationToggle"}) Child(details, name).AddComponent<UIs::Toggle>().SetGroup(&detailsGroup);
  screen.detailsFlyoutToggleGroup = &detailsGroup;
  screen.numTriesFlyout = &Flyout(root, "AttemptsFlyout", catcher, 3);
  screen.durationFlyout = &Flyout(root, "DurationFlyout", catcher, 2);
});

const Platform::Template kFriendRow("ChallengeFriendRow", [](GameObject& root) {
  auto& row = root.AddComponent<WidgetSelectFriendListEntry>();
  row.nameTxt = &Label(root, "Name");
  row.avatar = &Child(root, "Avatar").AddComponent<UIs::Image>();
  row.toggle = &Child(root, "Select").AddComponent<UIs::Toggle>();
  row.onlineIndicator = &Child(root, "Online");
});
const Platform::Template kSeparatorRow("ChallengeFriendSeparator", [](GameObject& root) { UIs::RectTransform::Of(root); });
const Platform::Template kAddFriendRow("ChallengeAddFriendRow", [](GameObject& root) { root.AddComponent<UIs::Button>(); });

const Platform::Template kParticipantsScreen("ChallengeParticipantsScreen", [](GameObject& root) {
  auto& screen = root.AddComponent<SelectChallengeParticipantsScreen>();
  screen.eventDescriptionText = &Label(root, "Description");
  screen.challengeTitleImage = &Child(root, "Picture").AddComponent<WebImage>();
  GameObject& count = LocalizedLabel(root, "SelectedCount");
  count.GetComponent<Platform::Localize>()->SetTerm("challenge_system/TXT_PLAYERS_SELECTED");
  screen.participantCountParams = count.GetComponent<Platform::LocalizationParamsManager>();
  screen.participantCountAnimator = &count.AddComponent<Platform::Animator>();
  GameObject& friends = Child(root, "Friends");
  screen.friendsContainer = &friends.transform();
  screen.friendsScrollRect = &Scroll(root, "FriendsScroll", friends, false);
  screen.backButton = &ButtonOf(root, "Back");
  screen.continueButton = &ButtonOf(root, "Continue");
  screen.loadingSpinner = &Child(root, "Loading");
  GameObject& sorts = Child(root, "Sort");
  auto& sortGroup = sorts.AddComponent<UIs::ToggleGroup>();
  screen.sortRow = &sorts.transform();
  screen.sortOnline = &Child(sorts, "Online").AddComponent<UIs::Toggle>();
  screen.sortName = &Child(sorts, "Name").AddComponent<UIs::Toggle>();
  screen.sortSelected = &Child(sorts, "Selected").AddComponent<UIs::Toggle>();
  for (UIs::Toggle* toggle : {screen.sortOnline.Get(), screen.sortName.Get(), screen.sortSelected.Get()}) toggle->SetGroup(&sortGroup);
  screen.selectableRowTemplate = kFriendRow;
  screen.lockedRowTemplate = kFriendRow;
  screen.separatorRowTemplate = kSeparatorRow;
  screen.addFriendRowTemplate = kAddFriendRow;
});

// --- the player's challenges ------------------------------------------------------------------

const Platform::Template kChallengeEntry("ActiveChallengeEntry", [](GameObject& root) {
  auto& entry = root.AddComponent<WidgetActiveChallengeListEntry>();
  entry.challengeTitle = &Label(root, "Title");
  entry.challengeImage = &Child(root, "Picture").AddComponent<WebImage>();
  entry.participantAvatars = &AvatarList(root, "Participants", 240.0f);
  entry.leaderboard = &Leaderboard(root);
  entry.timeRemaining = &Countdown(root);
  entry.showLeaderboardButton = &ButtonOf(root, "ShowLeaderboard");
  entry.showLeaderboardAltButton = &ButtonOf(root, "ShowLeaderboardAlt");
  entry.claimRewardButton = &ButtonOf(root, "Claim");
  entry.showRewardClaimedRoot = &Child(root, "Claimed");
});
const Platform::Template kChallengeSomeone("ChallengeSomeonePlaceholder", [](GameObject& root) {
  LocalizedLabel(root, "Invite").GetComponent<Platform::Localize>()->SetTerm("challenge_system/TXT_CHALLENGE_SOMEONE");
  ButtonOf(root, "NewChallenge");
});
const Platform::Template kNoRewards("NoRewardsPlaceholder", [](GameObject& root) {
  LocalizedLabel(root, "Nothing").GetComponent<Platform::Localize>()->SetTerm("challenge_system/TXT_NO_REWARDS");
});

const Platform::Template kActiveScreen("ActiveChallengesScreen", [](GameObject& root) {
  auto& screen = root.AddComponent<ActiveChallengesScreen>();
  screen._gameName = &Label(root, "GameName");
  screen._gameIcon = &Child(root, "GameIcon").AddComponent<WebImage>();
  screen._btnClose = &ButtonOf(root, "Close");
  screen._btnNewChallenge = &ButtonOf(root, "NewChallenge");
  GameObject& tabsObject = Child(root, "Tabs");
  auto& tabs = tabsObject.AddComponent<WidgetTabGroup>();
  for (const char* name : {"Running", "Finished"}) {
    GameObject& tab = Child(tabsObject, name);
    tabs.tabs.push_back({&ButtonOf(tab, "Inactive"), &Child(tab, "Active")});
  }
  screen._tabGroup = &tabs;
  GameObject& slider = Child(root, "Challenges");
  screen._challengesSlider = &slider;
  auto& list = slider.AddComponent<WidgetActiveChallengeList>();
  GameObject& entries = Child(slider, "Entries");
  list.container = &entries.transform();
  list.containerScrollRect = &Scroll(slider, "Scroll", entries, false);
  list.entryTemplate = kChallengeEntry;
  list.challengeSomeoneTemplate = kChallengeSomeone;
  list.noRewardsTemplate = kNoRewards;
  screen._challenges = &list;
  screen._loadingSpinner = &Child(root, "Loading");
  GameObject& badge = Child(root, "Unclaimed");
  screen._notificationObject = &badge;
  screen._notificationCount = &Label(badge, "Count");
  badge.SetActive(false);
});

const Platform::Template kLeaderboardScreen("ChallengeLeaderboardScreen", [](GameObject& root) {
  auto& screen = root.AddComponent<LeaderboardChallengeScreen>();
  screen.challengeDescriptionText = &Label(root, "Description");
  screen.challengePlayerCountText = &Label(root, "PlayerCount");
  screen.challengeTitleImage = &Child(root, "Picture").AddComponent<WebImage>();
  screen.timeRemaining = &Countdown(root);
  screen.leaderboard = &Leaderboard(root);
  screen.playerAttemptsIndicator = &Attempts(root);
  screen.loadingSpinner = &Child(root, "Loading");
  screen.closeButton = &ButtonOf(root, "Close");
  screen.playButton = &ButtonOf(root, "Play");
  screen.addPlayersButton = &ButtonOf(root, "AddPlayers");
  screen.claimRewardButton = &ButtonOf(root, "Claim");
});

}  // namespace

const Platform::Template& SelectChallengeTemplate() { return kSelectScreen; }
const Platform::Template& StartChallengeTemplate() { return kStartScreen; }
const Platform::Template& ParticipantsTemplate() { return kParticipantsScreen; }
const Platform::Template& ActiveChallengesTemplate() { return kActiveScreen; }
const Platform::Template& LeaderboardTemplate() { return kLeaderboardScreen; }

void AddChallengeScreens(ScreenManager& screens) {
  CreateChallengeFlowState::Instance();
  std::vector<SDKScreenConfiguration> configurations;
  const std::pair<ScreenType, const Platform::Template*> kinds[] = {
      {ScreenType::ChallengeSelectScreen, &kSelectScreen},      {ScreenType::ChallengeStartScreen, &kStartScreen},
      {ScreenType::ChallengeAddFriendsScreen, &kParticipantsScreen}, {ScreenType::ChallengeRunningScreen, &kActiveScreen},
      {ScreenType::ChallengeResultsScreen, &kLeaderboardScreen}};
  for (const auto& [type, made] : kinds) {
    SDKScreenConfiguration configuration;
    configuration._screenType = type;
    configuration._portrait = configuration._landscape = *made;
    configuration._isPopup = true;
    configuration._cacheScreen = true;
    configurations.push_back(configuration);
  }
  screens.AddScreenConfigurations(std::move(configurations));
}

}  // namespace Quillarc::UI::Challenges
