/*
 * Builds the hub and its popups from their registered templates inside a booted interface, then
 * checks what their widgets show. The fixtures register the managers before booting, because the
 * tests later fetch them from the GameManager. A test then presses buttons, changes the party, the
 * settings or the device, and lets frames pass until the animations have settled. Party and
 * linking components that the tests control are put into the scene where the outcome depends on
 * them, and event counters show how far a press got.
 */
#include "game/ui/hub/MainMenuScreen.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/player/OnboardingManager.hpp"
#include "game/core/player/SettingsManager.hpp"
#include "game/core/root/CoreGameSystems.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/ui/animations/GameLaunchFade.hpp"
#include "game/ui/hub/CreatePrivateMatchPopup.hpp"
#include "game/ui/hub/DiscordLinkingUI.hpp"
#include "game/ui/hub/DiscordPopup.hpp"
#include "game/ui/hub/Toolbar.hpp"
#include "game/ui/layout/SafeAreaPanel.hpp"
#include "game/ui/localization/LocalizationManager.hpp"
#include "game/ui/notices/HandNotice.hpp"
#include "game/ui/results/SeasonPassToastUI.hpp"
#include "game/ui/transitions/TransitionManager.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/ui/Image.hpp"

namespace UITests {
namespace {

using SKV::UI::MainMenuScreen;
using SKV::UI::Toolbar;

// A party of the player and a leader, who may be in a match.
class PartyWithLeader : public Platform::Behaviour, public SKV::IPartySystem {
 public:
  // The count is kept apart from the member list, which holds two people whatever the count says.
  // A test can thus report one member while the data still names a leader in a match.
  std::int32_t GetPartyMemberCount() const override { return members; }
  std::vector<SKV::PartyMember> PartyMembers() const override { return Party()->Members; }
  std::int32_t MaxMemberCount() const override { return 3; }
  bool IsInParty() const override { return true; }
  std::optional<SKV::Party> GetParty() const override { return Party(); }

  // The party is built anew at each call, so a change to leaderInMatch shows at the next read. The
  // player is "me" and not the leader, which makes joining the leader's race possible at all.
  std::optional<SKV::Party> Party() const {
    SKV::Party party;
    party.Id = "party";
    party.LeaderId = "leader";
    party.SelfId = "me";
    SKV::PartyMember leader;
    leader.UserId = "leader";
    leader.Data.seenInMatch = leaderInMatch;
    party.Members = {leader, SKV::PartyMember{{}, "me"}};
    return party;
  }
  std::int32_t members = 2;
  bool leaderInMatch = false;
};

class HubScreenTest : public InterfaceTest {
 protected:
  HubScreenTest() {
    SKV::Managers::RegisterCoreGameSystems();
    SKV::Managers::LocalizationManager::Register();
    Boot();
  }
  // Gives a loaded hub under the game canvas. Each call makes another one and leaves those before
  // it in place.
  MainMenuScreen& MakeHub() {
    const Platform::Template* prefab = SKV::UI::UITemplates::Find("MainScreen");
    EXPECT_NE(prefab, nullptr);
    Platform::GameObject* object = Platform::Object::Instantiate(*prefab, &ui->GameCanvasRoot()->transform());
    auto* hub = object->GetComponent<MainMenuScreen>();
    hub->Load();
    return *hub;
  }
  std::string RaceLabel(const MainMenuScreen& hub) { return hub._txtRaceButton->text(); }
};

TEST_F(HubScreenTest, TheRaceButtonJoinsTheLeaderOnlyInAPartyWhoseLeaderIsInAMatch) {
  MainMenuScreen& hub = MakeHub();
  // No party system exists yet, so the hub must treat the player as solo.
  hub.Sync();
  EXPECT_EQ(RaceLabel(hub), "RACE") << "solo";
  EXPECT_TRUE(hub._btnPrivate->gameObject().activeSelf());

  auto& party = Platform::GameObject::Create("Party").AddComponent<PartyWithLeader>();
  // A second hub is made so that it is loaded with the party already there.
  MainMenuScreen& inParty = MakeHub();
  inParty.SyncRaceButton();
  EXPECT_EQ(RaceLabel(inParty), "RACE") << "the leader is in the menus";
  party.leaderInMatch = true;
  // The party callback gets an empty value, so the new label must come from asking the party
  // system. The private race button goes away while the label offers to join.
  inParty.OnPartyDataReceived({});
  EXPECT_EQ(RaceLabel(inParty), "JOIN RACE");
  EXPECT_FALSE(inParty._btnPrivate->gameObject().activeSelf());
  // The leader is still marked as in a match; the count of one alone has to bring the plain label
  // back.
  party.members = 1;
  inParty.OnUserLeftParty({}, {});
  EXPECT_EQ(RaceLabel(inParty), "RACE") << "alone again, though the party data still names a match";
  EXPECT_TRUE(inParty._btnPrivate->gameObject().activeSelf());
}

TEST_F(HubScreenTest, PressingRaceDuringATransitionDoesNothing) {
  MainMenuScreen& hub = MakeHub();
  int forcedHides = 0;
  // This event serves as the probe for a race start: a press that is turned away never raises it,
  // so the count stays at 0.
  SKV::UI::SeasonPassToastUI::ForceHideXpToast().Add([&] { ++forcedHides; });
  auto* transitions = SKV::GameManager::Get<SKV::Managers::TransitionManager>();
  ASSERT_NE(transitions, nullptr);
  transitions->CoverScreen(nullptr);
  Tick();
  // Without this check the presses below could come before the cover began, and the test would
  // prove nothing.
  ASSERT_TRUE(transitions->IsTransitioning());
  hub._btnRace->onClick().Invoke();
  // The join route is called directly because it must be blocked by the transition just as the
  // race button is.
  hub.JoinPrivateRacePressed();
  EXPECT_EQ(forcedHides, 0);
  // The same button has to work again once the transition is over, which shows that the transition
  // was what held it back.
  ASSERT_TRUE(TickUntil([&] { return !transitions->IsTransitioning(); }, 300));
  hub._btnRace->onClick().Invoke();
  EXPECT_EQ(forcedHides, 1) << "solo, the hub starts the race itself and hides the season pass toast";
}

TEST_F(HubScreenTest, TheHandPointsAtTheRaceButtonOnlyBeforeTheFirstOnlineRace) {
  MainMenuScreen& hub = MakeHub();
  auto* onboarding = SKV::GameManager::Get<SKV::Managers::OnboardingManager>();
  ASSERT_NE(onboarding, nullptr);
  hub.SyncHandNotice();
  EXPECT_FALSE(ui->IsHandNoticeVisible()) << "a new player";
  // Both earlier steps are completed, in order, to bring the player to the first online race. The
  // assertion below makes sure that this is the state reached.
  onboarding->CompleteState(SKV::Managers::OnboardingState::FirstLoad);
  onboarding->CompleteState(SKV::Managers::OnboardingState::FirstTutorialRace);
  ASSERT_EQ(onboarding->GetOnboardingState(), SKV::Managers::OnboardingState::FirstOnlineRace);
  hub.SyncHandNotice();
  Tick();
  EXPECT_TRUE(ui->IsHandNoticeVisible());
  // The race button gets a canvas of its own only while the hand is shown; the last check makes
  // sure that hiding the hub takes it away again.
  EXPECT_NE(hub._btnRace->gameObject().GetComponent<Platform::UI::Canvas>(), nullptr) << "drawn above the hand";
  hub.Hide();
  TickFor(0.5f);
  EXPECT_FALSE(ui->IsHandNoticeVisible());
  EXPECT_EQ(hub._btnRace->gameObject().GetComponent<Platform::UI::Canvas>(), nullptr);
}

// The hub's panels slide in from off the screen; a hand placed when the show starts pointed
// off the screen and its spotlight shaded the whole hub.
TEST_F(HubScreenTest, TheHandPointsWhereTheRaceButtonComesToRest) {
  MainMenuScreen& hub = MakeHub();
  auto* onboarding = SKV::GameManager::Get<SKV::Managers::OnboardingManager>();
  ASSERT_NE(onboarding, nullptr);
  onboarding->CompleteState(SKV::Managers::OnboardingState::FirstLoad);
  onboarding->CompleteState(SKV::Managers::OnboardingState::FirstTutorialRace);
  // The hub is hidden first, so that Show has a slide-in to play.
  hub.Hide();
  TickFor(0.5f);
  hub.Show();
  // One frame into the slide the button is not yet at rest, so the hand must wait.
  Tick();
  EXPECT_FALSE(ui->IsHandNoticeVisible()) << "shown while the race button is still sliding in";
  TickFor(0.5f);
  ASSERT_TRUE(ui->IsHandNoticeVisible());
  SKV::Managers::HandNotice* hand = ui->GetHandNotice();
  ASSERT_NE(hand, nullptr);
  // The spotlight's centre is read from its material. Both parts must lie strictly between 0 and
  // 1, which puts it on the screen; a button still off the screen would give a value outside that
  // range.
  const Platform::Vector4 centre = hand->spotlightMat->GetVector(Platform::Shader::PropertyToID("_Center"));
  EXPECT_GT(centre.x, 0.0f);
  EXPECT_LT(centre.x, 1.0f);
  EXPECT_GT(centre.y, 0.0f);
  EXPECT_LT(centre.y, 1.0f);

  // A hide that cuts the slide-in short leaves no hand over the hub it hides.
  hub.Hide();
  TickFor(0.5f);
  hub.Show();
  Tick();
  // Only one frame of the slide-in has played, so the hand is still waiting to appear. The hide
  // must cancel it, and half a second is long enough for a late one to show up.
  hub.Hide();
  TickFor(0.5f);
  EXPECT_FALSE(ui->IsHandNoticeVisible());
}

// The hub's two halves keep clear of the notch on the side the device was last turned to,
// however it is held meanwhile.
TEST_F(HubScreenTest, TheHubsSidesKeepClearOfTheNotchOnTheLastLandscapeSide) {
  using Platform::Screen;
  using Platform::ScreenOrientation;
  MainMenuScreen& hub = MakeHub();
  int refreshes = 0;
  // One panel's refresh event is enough to count the updates; the anchors are checked on both
  // halves.
  auto* left = hub._rectLft->gameObject().GetComponent<SKV::SafeAreaPanel>();
  ASSERT_NE(left, nullptr);
  left->m_onPanelRefreshed.Add([&] { ++refreshes; });
  // Notch on the left: its 80 pixels are halved and the right edge is the screen's.
  Screen::SetSafeArea({80.0f, 0.0f, 1840.0f, 1080.0f});
  Tick(2);
  for (Platform::UI::RectTransform* side : {hub._rectLft.Get(), hub._rectRht.Get()}) {
    // The 80 pixel inset becomes 40, so the left anchor is 40 / 1920, about 0.021. The safe area
    // ends at 80 + 1840 = 1920, the full width, so the right anchor is 1.
    EXPECT_FLOAT_EQ(side->anchorMin().x, 40.0f / 1920.0f);
    EXPECT_FLOAT_EQ(side->anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(side->anchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(side->anchorMax().y, 1.0f);
  }
  // The count is remembered rather than compared with a fixed number, since only further refreshes
  // matter.
  const int settled = refreshes;
  Tick(30);
  EXPECT_EQ(refreshes, settled) << "an unchanged safe area refreshes nothing";

  // Upright, the last landscape side still rules; turned to the other side, the notch is there.
  Screen::SetOrientation(ScreenOrientation::Portrait);
  Tick(2);
  EXPECT_EQ(refreshes, settled) << "turning to portrait refreshes nothing";
  Screen::SetOrientation(ScreenOrientation::LandscapeRight);
  Screen::SetSafeArea({0.0f, 0.0f, 1840.0f, 1080.0f});
  Tick(2);
  EXPECT_GT(refreshes, settled);
  EXPECT_FLOAT_EQ(hub._rectLft->anchorMin().x, 0.0f);
  // The safe area now ends at 1840, which leaves 80 pixels on the right. Half of that is kept
  // clear, so the anchor is (1920 - 40) / 1920, and the left edge returns to 0.
  EXPECT_FLOAT_EQ(hub._rectLft->anchorMax().x, 1880.0f / 1920.0f);
  EXPECT_EQ(ui->LandscapeOrientationTracker().LastLandscapeScreenOrientation(), ScreenOrientation::LandscapeRight);
}

// In the hub the launch cover waits for the menu scene by its name, then clears.
TEST_F(HubScreenTest, InTheHubTheLaunchCoverClearsOnceTheMainMenuSceneIsIn) {
  auto& cover = Platform::GameObject::Create("LaunchCover").AddComponent<Platform::UI::Image>();
  auto& fade = cover.gameObject().AddComponent<SKV::GameLaunchFade>();
  auto* states = SKV::GameManager::StateManager();
  ASSERT_NE(states, nullptr);
  // The state is the hub before the scene exists, so the cover has only the scene left to wait
  // for.
  states->ChangeState(SKV::EMenusState::Hub, false);
  TickFor(1.0f);
  // After a full second the cover is still opaque and still takes the touches, so time alone does
  // not clear it.
  EXPECT_FLOAT_EQ(fade.Opacity(), 1.0f);
  EXPECT_TRUE(cover.raycastTarget());
  // An empty scene under the expected name is enough. It is loaded additively, so the scene that
  // holds the cover stays.
  Platform::SceneManager::RegisterScene(SKV::GameLaunchFade::kMainMenuScene, [](Platform::Scene&) {});
  ASSERT_TRUE(Platform::SceneManager::LoadScene(SKV::GameLaunchFade::kMainMenuScene, Platform::LoadSceneMode::Additive));
  TickFor(0.6f);
  EXPECT_FLOAT_EQ(fade.Opacity(), 0.0f);
  EXPECT_FALSE(cover.raycastTarget());
}

// Unlike the animated elements, which let a second Show join the running one, the toolbar ignores
// a repeated call and drops its callback. Hide follows the same rule.
TEST_F(HubScreenTest, TheToolbarShowsOnceAndCallsBackOnlyForTheShowThatPlayed) {
  MainMenuScreen& hub = MakeHub();
  Toolbar& toolbar = *hub.GetToolbar();
  int shown = 0;
  toolbar.Show([&] { ++shown; });
  toolbar.Show([&] { ++shown; });
  TickFor(0.5f);
  EXPECT_EQ(shown, 1);
  EXPECT_FLOAT_EQ(toolbar._group->alpha(), 1.0f);
  // At rest the container sits at 0 across; the alpha and the position must both have reached
  // their ends.
  EXPECT_FLOAT_EQ(toolbar._rectContainer->anchoredPosition().x, 0.0f);
  int hidden = 0;
  toolbar.Hide([&] { ++hidden; });
  toolbar.Hide([&] { ++hidden; });
  TickFor(0.5f);
  EXPECT_EQ(hidden, 1);
  EXPECT_FLOAT_EQ(toolbar._group->alpha(), 0.0f);
  EXPECT_FALSE(toolbar._objNotification->activeSelf()) << "no party invites";
}

TEST_F(HubScreenTest, ThePrivateRacePopupJoinsOnlyWithAFullCode) {
  MainMenuScreen& hub = MakeHub();
  hub.PrivatePressed();
  auto* popup = ui->GetPopup<SKV::UI::CreatePrivateMatchPopup>(SKV::Managers::UIPopups::CreatePrivateRace);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(TickUntil([&] { return popup->IsVisible(); }));
  // Opening the popup from the hub has added one listener to each event, which the last checks
  // expect to be gone.
  EXPECT_EQ(popup->OnRacePressed.Count(), 1u);
  EXPECT_EQ(popup->OnJoinPressed.Count(), 1u);
  // A full code is four letters in either case: too few letters, a digit or a space all fail. The
  // fourth entry is an accented letter, two bytes in UTF-8, followed by two plain ones, so it has
  // four bytes but is no code. Its literal is split so that "ab" is not read as part of the hex
  // escape.
  const struct {
    const char* code;
    bool joins;
  } codes[] = {{"abc", false}, {"ab1d", false}, {"ab d", false}, {"\xc3\xa9" "ab", false},
               {"QWER", true}, {"abcd", true}};
  for (const auto& c : codes) {
    popup->_lobbyCodeInputField->SetText(c.code);
    // The button follows the text on the next frame, so each code needs one before it is checked.
    Tick();
    EXPECT_EQ(popup->_joinPrivateGameBtn->interactable(), c.joins) << c.code;
  }
  // The field keeps four characters; a longer text is no code either.
  EXPECT_FALSE(SKV::UI::CreatePrivateMatchPopup::IsPrivateSessionCode("ABCDE"));
  // This listener is added beside the hub's own, and counts the joins that get through.
  int joins = 0;
  popup->OnJoinPressed.Add([&] { ++joins; });
  popup->_joinPrivateGameBtn->onClick().Invoke();
  EXPECT_EQ(joins, 1);
  // A code changed in the frame of the press, before the button followed it, joins nothing.
  popup->_lobbyCodeInputField->SetText("ab1");
  // No frame has passed since the text changed, so the button can still be pressed. The press has
  // to check the code again, and the count stays at 1.
  ASSERT_TRUE(popup->_joinPrivateGameBtn->interactable());
  popup->_joinPrivateGameBtn->onClick().Invoke();
  EXPECT_EQ(joins, 1);
  ui->CloseCurrentPopup({});
  EXPECT_EQ(popup->OnRacePressed.Count(), 0u) << "hiding forgets the opener's callbacks";
  EXPECT_EQ(popup->OnJoinPressed.Count(), 0u);
}

// The private race popup opens on the row of the stored region, wherever the configured list
// holds it, and a row sends its own region.
class PrivateRaceRegionsTest : public InterfaceTest {
 protected:
  // The network manager and the region list must be in place before Boot. The list puts Europe in
  // row 0 and Asia in row 1, and those rows are what the test expects.
  PrivateRaceRegionsTest() {
    SKV::Managers::RegisterCoreGameSystems();
    SKV::Managers::LocalizationManager::Register();
    SKV::Managers::NetworkManager::Register();
    SKV::GameManagerConfig config;
    config.NetworkManagerConfig.networkRegions = {{"EUROPE", "Europe", "eu"}, {"ASIA", "Asia", "asia"}};
    Boot(std::move(config));
  }
};

TEST_F(PrivateRaceRegionsTest, ThePopupOpensOnTheStoredRegionsRow) {
  using SKV::Managers::REGIONS;
  auto* settings = SKV::GameManager::Get<SKV::Managers::SettingsManager>();
  auto* popup = ui->GetPopup<SKV::UI::CreatePrivateMatchPopup>(SKV::Managers::UIPopups::CreatePrivateRace);
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(popup, nullptr);
  const struct {
    REGIONS stored;
    // The last case is a region the list does not hold, for which the dropdown falls back to row
    // 0. It comes after a region that is also in row 0, so the first case is the one that shows
    // the row moving.
    int row;
  } cases[] = {{REGIONS::ASIA, 1}, {REGIONS::EUROPE, 0}, {REGIONS::USAWEST, 0}};
  for (const auto& c : cases) {
    settings->UpdateRegion(static_cast<int>(c.stored));
    // The dropdown is updated by a direct call, so the popup need not be opened for each case.
    popup->UpdateRegionsDropdown();
    EXPECT_EQ(popup->_regionsDropdown->value(), c.row) << Platform::EnumName(c.stored);
  }
}

// The account-linking widget, as far as the community popup drives it.
class CountingLinking : public Platform::Behaviour, public SKV::UI::IDiscordLinkingUI {
 public:
  // Each call is only counted, so the tests can tell when the popup sets the widget up, passes a
  // press on and cleans up.
  void Setup() override { ++setups; }
  void Cleanup() override { ++cleanups; }
  void OnLinkingButtonClicked() override { ++clicks; }
  int setups = 0, cleanups = 0, clicks = 0;
};

TEST_F(HubScreenTest, TheCommunityPopupDrivesTheLinkingWidgetAndOpensTheInvite) {
  Platform::GameObject* object =
      Platform::Object::Instantiate(*SKV::UI::UITemplates::Find("DiscordPopup"), &ui->GameCanvasRoot()->transform());
  auto& popup = *object->GetComponent<SKV::UI::DiscordPopup>();
  auto& linking = object->AddComponent<CountingLinking>();
  // The counting widget takes the place of the popup's linking script before Load, because Load is
  // what calls Setup.
  popup._linkingScript = &linking;
  popup.Load();
  EXPECT_EQ(linking.setups, 1);
  popup._btnLinking->onClick().Invoke();
  EXPECT_EQ(linking.clicks, 1);
  popup._btnCommunity->onClick().Invoke();
  // The whole list is compared, so the press must open the invite once and nothing else may have
  // opened an address.
  EXPECT_EQ(Platform::Application::openedUrls(), std::vector<std::string>{popup.DISCORD_URL});
  popup.Hide();
  EXPECT_FALSE(popup._btnCommunity->gameObject().activeSelf());
  // Cleanup belongs to Free, not to Hide. Free also unbinds the buttons, so the press that follows
  // must leave the click count at 1.
  popup.Free();
  EXPECT_EQ(linking.cleanups, 1);
  popup._btnLinking->onClick().Invoke();
  EXPECT_EQ(linking.clicks, 1) << "freed, its buttons are unbound";
}

}  // namespace
}  // namespace UITests

namespace UITests {
namespace {

// With no account-linking system (a build without the chat-and-voice service) a press has
// nobody to answer it, so the button must not grey out waiting for an answer.
TEST_F(HubScreenTest, TheLinkingButtonStaysUsableWithoutALinkingSystem) {
  Platform::GameObject* object =
      Platform::Object::Instantiate(*SKV::UI::UITemplates::Find("DiscordPopup"), &ui->GameCanvasRoot()->transform());
  auto& popup = *object->GetComponent<SKV::UI::DiscordPopup>();
  // The popup keeps the linking widget from its own template here. The search includes inactive
  // children, as the widget may not be active before Load.
  auto* linking = object->GetComponentInChildren<SKV::UI::DiscordLinkingUI>(true);
  ASSERT_NE(linking, nullptr);
  popup.Load();
  popup._btnLinking->onClick().Invoke();
  EXPECT_TRUE(popup._btnLinking->IsInteractable());
  // White leaves the picture's own colours unchanged, so the button does not look disabled either.
  EXPECT_EQ(linking->_imgLinkingbutton->color(), (Platform::Color{1.0f, 1.0f, 1.0f, 1.0f}));
  popup.Free();
}

}  // namespace
}  // namespace UITests
