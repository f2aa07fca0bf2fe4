// The season pass screen as the hub opens it: the template's bound lists fill the track from
// the data source, the track sizes and scrolls by level, and the notches pick their looks.

#include <gtest/gtest.h>

#include "platform/engine/core/Engine.hpp"
#include "quillarc/root/QuillarcSystemOptions.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "kit/uikit/controls/SwipeToDismiss.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/device/Screen.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassSourceFixture.hpp"
#include "quillarc/seasonpass/ui/SeasonPassCardCompactUI.hpp"
#include "quillarc/seasonpass/ui/SeasonPassCardController.hpp"
#include "quillarc/seasonpass/ui/SeasonPassCardDataProvider.hpp"
#include "quillarc/seasonpass/ui/SeasonPassLevelNotchUI.hpp"
#include "quillarc/seasonpass/ui/SeasonPassOnboardingScreen.hpp"
#include "quillarc/seasonpass/ui/SeasonPassProfileButton.hpp"
#include "quillarc/seasonpass/ui/SeasonPassRankData.hpp"
#include "quillarc/seasonpass/ui/SeasonPassOpenScreenUI.hpp"
#include "quillarc/seasonpass/ui/SeasonPassScreenUI.hpp"
#include "quillarc/seasonpass/ui/SeasonPassTemplates.hpp"

namespace SeasonPassSourceTests {
namespace {

using Quillarc::UI::SeasonPass::SeasonPassLevelNotchUI;
using Quillarc::UI::SeasonPass::SeasonPassOpenScreenUI;
using Quillarc::UI::SeasonPass::SeasonPassScreenUI;
using Look = SeasonPassLevelNotchUI::AnimationState;

// The base for the screen tests. The constructor builds a working SDK and screen manager; a test
// then feeds a pass through `system->Fetched`, calls `Open` and reads the resulting object tree by
// path. The pass has to be fetched before `Open` if the first view is to show it; a later
// `Fetched` refreshes the screen already open.
class SeasonPassScreenTest : public SeasonPassSourceTest {
 protected:
  SeasonPassScreenTest() {
    Quillarc::ServiceCatalogue catalogue;
    // The factory ignores the SDK it is given and returns the fixture's own system, so a pass a
    // test fetches is the one the screen reads.
    catalogue.systems["SeasonPassSystemV2"] = [this](Quillarc::QuillarcSdk&) { return system; };
    Platform::GameObject::Create("QuillarcSdk").AddComponent<Quillarc::QuillarcSdk>(catalogue);
    Platform::GameObject& overlay = Platform::GameObject::Create("Overlay");
    // The overlay stays inactive until the screens are registered, so the manager first becomes
    // active with its list complete. Registering after activation would lose that order.
    overlay.SetActive(false);
    screens = &overlay.AddComponent<Quillarc::ScreenManager>();
    Quillarc::UI::SeasonPass::AddSeasonPassScreens(*screens);
    overlay.SetActive(true);
    Tick();
  }

  // Opens the screen the way the hub does, through a new entry object each time, then runs the
  // frames it needs to load and settle. Ticks count 60 to a second, so the default is half a
  // second. Pass a small number to catch the screen before its animations begin. The `active`
  // output is dropped, so a test that cares must ask `IsHidden` itself.
  SeasonPassScreenUI* Open(int frames = 30) {
    Platform::GameObject& entry = Platform::GameObject::Create("Entry");
    entry.AddComponent<SeasonPassOpenScreenUI>().OpenSeasonPassScreen();
    Tick(frames);
    bool active = false;
    return screens->GetScreen<SeasonPassScreenUI>(Quillarc::ScreenType::SeasonPassScreen, active);
  }
  static std::string TextAt(Platform::GameObject& root, const char* path) {
    Platform::Transform* found = root.transform().Find(path);
    auto* text = found ? found->gameObject().GetComponent<Platform::UI::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }

  // Belongs to the overlay object; the fixture only points at it.
  Quillarc::ScreenManager* screens = nullptr;
};

TEST_F(SeasonPassScreenTest, OpenedFromTheHubTheTrackFillsFromTheBoundSourceAndClosingKeepsItLoaded) {
  // The experience is a running total: `XpOf(4) + 40` is 40 past the start of level 4, which is
  // why the bar below reads "Level 4" and "40".
  system->Fetched(Pass({.levels = 30, .level = 4, .xp = XpOf(4) + 40, .freeSlots = {1, 2, 6}, .premiumSlots = {3}}));
  SeasonPassScreenUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->IsInitialised());
  EXPECT_FALSE(screen->IsHidden());
  EXPECT_EQ(Platform::Time::timeScale(), 0.0f) << "the overlay holds the game's time";
  Platform::GameObject& root = screen->gameObject();
  EXPECT_EQ(TextAt(root, "Content/Header/TimeLeft"), "Ends in 29 days");
  EXPECT_EQ(TextAt(root, "Content/XpBlock/Xp/XpBar(Clone)/Level"), "Level 4");
  EXPECT_EQ(TextAt(root, "Content/XpBlock/Xp/XpBar(Clone)/LevelXp"), "40");
  // One notch more than there are levels, because level 0 has its own. Index and level therefore
  // agree: notch 4 is the current level, 5 the next, 3 already passed.
  ASSERT_EQ(screen->LevelNotches().size(), 31u);
  EXPECT_EQ(screen->LevelNotches()[4]->CurrentState(), Look::Current);
  EXPECT_EQ(screen->LevelNotches()[5]->CurrentState(), Look::Next);
  EXPECT_EQ(screen->LevelNotches()[3]->CurrentState(), Look::Unlocked);
  Platform::Transform* slots = root.transform().Find("Content/Track/Viewport/Content/FreeRail/Rail(Clone)/Slots");
  ASSERT_NE(slots, nullptr);
  // The rail has no cell for level 0, so here the index is one behind the level: child 0 is level
  // 1, child 2 is level 3 and child 5 is level 6. Every level gets a cell, even one without a
  // reward.
  EXPECT_EQ(slots->childCount(), 30);
  EXPECT_TRUE(slots->GetChild(0).Find("Reward/Claimable")->gameObject().activeSelf());
  EXPECT_FALSE(slots->GetChild(2).Find("Reward")->gameObject().activeSelf()) << "no slot at level 3";
  // Level 6 holds a free reward but the player is at 4, so it shows as locked, while level 1 above
  // is claimable.
  EXPECT_TRUE(slots->GetChild(5).Find("Reward/Locked")->gameObject().activeSelf());
  EXPECT_EQ(TextAt(root, "Content/Track/Viewport/Content/PremiumRail/Rail(Clone)/Title"), "Premium");
  // The track is one cell per level long and rests on the current level.
  auto* content = screen->_scroll->content();
  EXPECT_FLOAT_EQ(content->sizeDelta().x, 94.0f * 30 + 100.0f) << "plus the template's own 100 units";
  EXPECT_NEAR(screen->_scroll->horizontalNormalizedPosition(), screen->GetScrollPositionForLevel(4), 1e-4);

  screen->HideSeasonPassScreen();
  Tick();
  EXPECT_TRUE(screen->IsHidden());
  EXPECT_FALSE(screens->IsScreenActive(Quillarc::ScreenType::SeasonPassScreen));
  // Hiding does not destroy the screen. The same pointer must come back, so code holding on to it
  // across visits stays valid.
  EXPECT_EQ(Open(5), screen) << "the next opening enables the same screen";
  EXPECT_FALSE(screen->IsHidden());
}

// The player's device storage and account, so the screen remembers what was seen last.
class SeasonPassVisitsTest : public SeasonPassScreenTest {
 protected:
  // The system gets a pointer into `player`, a member already constructed when this body runs. It
  // is set before any test fetches or opens, so the first visit is recorded too.
  SeasonPassVisitsTest() { system->storage = &player.storage; }
  // What the bar shows: the level and the experience inside it.
  std::pair<std::int32_t, std::int32_t> Bar() {
    // Reads the bound source and not the drawn text, so it follows the count while it animates.
    // With `XpOf(4) + 40` it gives {4, 40}.
    auto* xp = source->GetXpSource();
    return {xp->CurrentLevel.GetTypedValue(), xp->CurrentLevelXp.GetTypedValue()};
  }
  // A race earned experience: the system updates its pass in place and tells it.
  void Earn(const std::shared_ptr<SP::SeasonPassDataV2>& pass, std::int32_t level, std::int64_t xp) {
    // The progress is copied before it is changed, so anything still holding the old object keeps
    // the old values to compare with. The pass itself stays the same object. Its progress must not
    // be null, since it is dereferenced here.
    auto progress = std::make_shared<SP::SeasonPassUserProgress>(*pass->UserProgress);
    progress->CurrentLevel = level;
    progress->CurrentXP = xp;
    pass->UpdateProgress(progress);
    system->Fetched(pass);
  }

  // Must stay declared above `storage`: members are initialised in declaration order, and the
  // reference below binds to a part of this one.
  PlayerStorage player;
  SP::SeasonPassStorage& storage = player.storage;
};

TEST_F(SeasonPassVisitsTest, OpenedAgainAfterARaceTheBarFillsFromTheLastVisitWhileTheGameStandsStill) {
  auto pass = Pass({.levels = 30, .level = 4, .xp = XpOf(4) + 40, .freeSlots = {1, 2, 6}, .premiumSlots = {3}});
  system->Fetched(pass);
  SeasonPassScreenUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->IsInitialised());
  // What is stored is the total experience, not the part inside the level, so one number is enough
  // to restore both halves of the bar.
  EXPECT_EQ(storage.LastSeenXp(), std::optional<std::int32_t>(XpOf(4) + 40)) << "the first visit records what it shows";
  screen->HideSeasonPassScreen();
  Tick();

  // The experience arrives while the screen is hidden, so nothing can play yet. The next opening
  // has to find the difference between the stored total and the pass.
  Earn(pass, 5, XpOf(5) + 20);
  // One frame only: enough to enable the screen, too few for the bar to move, so the old {4, 40}
  // can still be read.
  ASSERT_EQ(Open(1), screen) << "kept loaded, enabled again";
  ASSERT_EQ(Platform::Time::timeScale(), 0.0f) << "the overlay holds the game's time";
  EXPECT_EQ(Bar(), (std::pair<std::int32_t, std::int32_t>{4, 40})) << "the bar starts where the player left it";
  // Half a second in, the animation is still waiting; 40 frames later it must be running. With the
  // time scale at 0, a wait or animation on game time would never advance, so these checks also
  // prove that real time is used.
  Tick(30);
  EXPECT_FALSE(screen->IsAnimating()) << "the queued triggers wait a moment first";
  Tick(40);
  EXPECT_TRUE(screen->IsAnimating()) << "then the new experience plays, on real time";
  // Stops at 600 frames, ten seconds, so an animation that never ends fails the check below and
  // does not hang the test.
  for (int frame = 0; frame < 10 * 60 && screen->IsAnimating(); ++frame) Tick();
  EXPECT_FALSE(screen->IsAnimating());
  EXPECT_EQ(Bar(), (std::pair<std::int32_t, std::int32_t>{5, 20})) << "and ends on the pass's experience";
  // The stored total moves on with the visit, so the same gain is not played again next time.
  EXPECT_EQ(storage.LastSeenXp(), std::optional<std::int32_t>(XpOf(5) + 20));
}

TEST_F(SeasonPassVisitsTest, AClaimRestsTheBackButtonUntilItsAnswer) {
  system->Fetched(Pass({.levels = 30, .level = 4, .xp = XpOf(4), .freeSlots = {2}}));
  SeasonPassScreenUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  Platform::UI::Button* back = screen->_backButton.Get();
  ASSERT_NE(back, nullptr);
  // The button is disabled by a claim and has two ways back: the answer, tried first, and a time
  // limit, tried by claiming again without one.
  screen->DisableBackButtonInputOnClaim();
  EXPECT_FALSE(back->interactable());
  screen->OnRewardsClaimed(true, SP::ClaimRewardsPayload("season_1"), false, nullptr);
  EXPECT_TRUE(back->interactable()) << "the answer gives it back at once";
  screen->DisableBackButtonInputOnClaim();
  // Eleven seconds are short of the limit and two more go past it. The checks bracket the 12
  // seconds without depending on the exact frame.
  Tick(11 * 60);
  EXPECT_FALSE(back->interactable());
  Tick(2 * 60);
  EXPECT_TRUE(back->interactable()) << "without an answer, after 12 s of real time";
}

// With 30 levels the track starts to move at level 5 and stops at 24, so that the levels between
// are centred. A wider screen or another cell width shifts both ends and every number below.
TEST_F(SeasonPassScreenTest, ScrollPositionsSpanTheLevelsPastTheFirstAndLastHalfScreen) {
  system->Fetched(Pass({.levels = 30, .level = 0}));
  SeasonPassScreenUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  // 1080 wide at 94 a cell: 12 cells, half of them 6, less the padding of one.
  EXPECT_FLOAT_EQ(screen->GetScrollPositionForLevel(5), 0.0f);
  // The far end is 30 less half a screen of 6 cells, which is 24. Between the ends the position is
  // linear: level 15 gives (15 - 5) / (24 - 5) = 10/19. Levels outside the range, even negative
  // ones, are clamped.
  EXPECT_FLOAT_EQ(screen->GetScrollPositionForLevel(24), 1.0f);
  EXPECT_FLOAT_EQ(screen->GetScrollPositionForLevel(15), 10.0f / 19.0f);
  EXPECT_FLOAT_EQ(screen->GetScrollPositionForLevel(-3), 0.0f);

  // An animated scroll runs on real time and pulses the notch it arrives at.
  bool arrived = false;
  // Level 20 lands at (20 - 5) / 19 = 15/19. The completion must not come after half a second, but
  // must have come after two and a half.
  screen->ScrollToLevel(20, SeasonPassScreenUI::ScrollFocusType::Notch, true, [&] { arrived = true; });
  Tick(30);
  EXPECT_FALSE(arrived);
  Tick(120);
  EXPECT_TRUE(arrived);
  EXPECT_NEAR(screen->_scroll->horizontalNormalizedPosition(), 15.0f / 19.0f, 1e-4);
  // Pressing the track stops a scroll where it is, without its completion.
  bool stopped = false;
  // Heads from 15/19 towards 0 and is pressed after 10 frames. The 200 frames that follow outlast
  // the 150 in which the first scroll arrived, so a scroll still running would have reached 0 and
  // called back.
  screen->ScrollToLevel(0, SeasonPassScreenUI::ScrollFocusType::None, true, [&] { stopped = true; });
  Tick(10);
  screen->OnScrollPressed();
  Tick(200);
  EXPECT_FALSE(stopped);
  EXPECT_GT(screen->_scroll->horizontalNormalizedPosition(), 0.0f);
}

TEST_F(SeasonPassScreenTest, TheFirstUnclaimedRewardPrefersAnOwnedPremiumSlotAtTheSameLevel) {
  // Level 2 is already claimed, so level 3 is the first with something left. Both rails have a
  // reward there, and the owned premium one wins.
  system->Fetched(Pass({.level = 5, .xp = XpOf(5), .freeSlots = {2, 3}, .premiumSlots = {3}, .premiumOwned = true,
                        .freeClaimed = {2}}));
  SeasonPassScreenUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  auto first = screen->FirstUnclaimedReward();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->RailID, kPremium);
  EXPECT_EQ(first->Level, 3);
  EXPECT_FLOAT_EQ(screen->UnclaimedRewardNormalizedPosition(), 0.3f);
  // The premium reward at level 3 comes first on the track, but this pass does not own that rail,
  // so the answer is the free one at 4. The screen is not reopened; the new pass alone changes the
  // result.
  system->Fetched(Pass({.level = 5, .xp = XpOf(5), .freeSlots = {4}, .premiumSlots = {3}}));
  ASSERT_TRUE(screen->FirstUnclaimedReward());
  EXPECT_EQ(screen->FirstUnclaimedReward()->Level, 4) << "a rail not owned is skipped";
}

TEST_F(SeasonPassScreenTest, HighlightOverlayBlocksScrollingUntilSwitchedOff) {
  system->Fetched(Pass({.level = 2, .xp = XpOf(2)}));
  SeasonPassScreenUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  // The return value says whether the call changed anything: true for the first switch on and for
  // the switch off, false when it is on already.
  EXPECT_TRUE(screen->SetHighlightOverlay(true));
  EXPECT_FALSE(screen->SetHighlightOverlay(true)) << "already on";
  EXPECT_FALSE(screen->_scroll->enabled());
  EXPECT_TRUE(screen->SetHighlightOverlay(false));
  EXPECT_TRUE(screen->_scroll->enabled());
}

// In the services' own hub app the same screen is a sheet: it slides up from below its
// height, is swiped away (never while a slot is highlighted) and tells the hub when it goes.
TEST_F(SeasonPassScreenTest, InTheHubAppTheScreenIsASheetThatSlidesInAndIsSwipedAway) {
  system->Fetched(Pass({.level = 2, .xp = XpOf(2)}));
  SeasonPassScreenUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  // Hidden first, so that the sheet's parts can be attached while the screen is inactive.
  // Activating the root further down then runs the opening with all of them in place.
  screen->HideSeasonPassScreen();
  Tick();
  nlohmann::json options = RootTests::DefaultOptions();
  // This game name is what makes the SDK count as the hub app. The options are written out before
  // `Init` reads them again, and the assertion below stops the test if the switch did not take.
  options["m_gameName"] = "qlarc";
  WriteAsset("QuillarcSystemOptions", options);
  Quillarc::QuillarcSystemOptions::Init();
  ASSERT_TRUE(Quillarc::QuillarcSdk::Instance()->IsRegistrationApp());

  Platform::GameObject& root = screen->gameObject();
  Platform::UI::RectTransform& sheet = Platform::UI::RectTransform::Of(Platform::GameObject::Create("Sheet", root.transform()));
  sheet.SetSizeDelta({1080.0f, 600.0f});
  auto& swipe = root.AddComponent<SwipeToDismiss>();
  swipe._containerTransform = &sheet;
  // Starts switched off, so finding it enabled after the opening shows that the screen did it.
  swipe.SetEnabled(false);
  auto& animator = Platform::GameObject::Create("Appear", root.transform()).AddComponent<Platform::Animator>();
  screen->_screenAnimator = &animator;
  screen->_swipeToDismiss = &swipe;
  screen->_rootContentRect = &sheet;
  int closed = 0;
  // The handler is kept because it captures a local by reference while the event is reached
  // through a static function. It has to be removed before the test returns.
  auto closing = SeasonPassOpenScreenUI::OnHubPassClosed().Add([&] { ++closed; });

  root.SetActive(true);
  EXPECT_TRUE(screen->IsShowingActionSheet());
  // The sheet starts below the screen by its own height plus a margin: 600 + 32 = 632, the number
  // used again after the pause. The ordinary appear animator is turned off so that it does not
  // compete with the slide.
  EXPECT_FLOAT_EQ(sheet.anchoredPosition().y, -(600.0f + SeasonPassScreenUI::_backgroundMaskPadding));
  EXPECT_FALSE(animator.enabled());
  EXPECT_TRUE(swipe.enabled());
  // Six frames are a tenth of a second and the sheet has not moved; 30 more bring it to rest at 0.
  Tick(6);  // within the pause before it moves
  EXPECT_FLOAT_EQ(sheet.anchoredPosition().y, -632.0f);
  Tick(30);
  EXPECT_FLOAT_EQ(sheet.anchoredPosition().y, 0.0f);

  EXPECT_TRUE(screen->SetHighlightOverlay(true));
  EXPECT_FALSE(swipe.enabled()) << "a highlighted slot holds the sheet";
  EXPECT_TRUE(screen->SetHighlightOverlay(false));
  EXPECT_TRUE(swipe.enabled());

  int swiped = 0;
  swipe._onDismissed.Add([&] { ++swiped; });
  // Leaving this way raises the swipe's own event once and tells the hub once, and the screen
  // counts as hidden straight away, without a frame in between.
  screen->AutoDismissSeasonPassScreen();
  EXPECT_EQ(swiped, 1) << "the sheet leaves the way a swipe takes it";
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(screen->IsHidden());
  // Hiding after the dismissal is allowed, and afterwards the root is inactive and no longer
  // counts as a sheet.
  screen->HideSeasonPassScreen();
  EXPECT_FALSE(root.activeSelf());
  EXPECT_FALSE(screen->IsShowingActionSheet());
  SeasonPassOpenScreenUI::OnHubPassClosed().Remove(closing);
}

TEST(SeasonPassLevelNotch, LooksByLevelAndCurrentLevel) {
  Platform::Engine engine;
  engine.Boot();
  struct Case {
    std::optional<int> level, current;
    Look look;
  };
  // The notch compares its level with the current one. For level 5, a current level of 4 makes it
  // next, 5 current and 6 unlocked, while 2 leaves it locked because it is more than one step
  // ahead. With no current level it is locked, and with neither value set it keeps the look it
  // starts with.
  const Case cases[] = {{std::nullopt, std::nullopt, Look::Current}, {5, std::nullopt, Look::Locked},
                        {5, 4, Look::Next},  {5, 5, Look::Current}, {5, 6, Look::Unlocked}, {5, 2, Look::Locked}};
  for (const Case& c : cases) {
    Platform::GameObject& object = Platform::GameObject::Create("Notch");
    auto& animator = object.AddComponent<Platform::Animator>();
    // The animator gets one state for each name the notch can play, and gets them before the notch
    // is added, so the first look already has a state to go to.
    for (auto state : SeasonPassLevelNotchUI::Animations) animator.AddState({std::string(state), 0.25f, "", false, ""});
    auto& notch = object.AddComponent<SeasonPassLevelNotchUI>();
    // The setters are skipped for a missing value, so those cases test the notch's own starting
    // values and not a special number.
    if (c.level) notch.SetLevelId(*c.level);
    if (c.current) notch.SetCurrentLevel(*c.current);
    engine.Tick(1.0f / 60);
    EXPECT_EQ(notch.CurrentState(), c.look) << c.level.value_or(-1) << " at " << c.current.value_or(-1);
  }
}

TEST(SeasonPassLevelNotch, AStepBackSnapsAndThePulseDoesNotStack) {
  Platform::Engine engine;
  engine.Boot();
  Platform::GameObject& object = Platform::GameObject::Create("Notch");
  auto& animator = object.AddComponent<Platform::Animator>();
  for (auto state : SeasonPassLevelNotchUI::Animations) animator.AddState({std::string(state), 0.25f, "", false, ""});
  Platform::GameObject& pip = Platform::GameObject::Create("Pip", object.transform());
  auto& notch = object.AddComponent<SeasonPassLevelNotchUI>();
  notch._anim = &animator;
  // The pulse scales the transforms in this list, not the notch itself, so the checks below read
  // the scale of the pip.
  notch._scrollFocusTransforms = {&pip.transform()};
  notch.SetLevelId(5);
  notch.SetCurrentLevel(6);
  engine.Tick(1.0f / 60);
  // Going from 6 back to 5 turns an unlocked notch into the current one. No frame passes before
  // the check: a normalised time of 1 means that the look jumped to its end and did not play.
  notch.SetCurrentLevel(5);  // a reset pass
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
  for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60);
  EXPECT_FALSE(animator.enabled()) << "the controller rests once the look has played";

  notch.ScrollFocus();
  engine.Tick(0.1f);
  const Platform::Vector3 mid = pip.transform().localScale();
  EXPECT_GT(mid.x, 1.0f);
  // A restart would drop the scale back towards 1, and stacking would leave it wrong at the end.
  // The scale must therefore be no smaller a frame later, and exactly 1 once the pulse is over.
  notch.ScrollFocus();  // still pulsing: left alone
  engine.Tick(1.0f / 60);
  EXPECT_GE(pip.transform().localScale().x, mid.x);
  for (int i = 0; i < 90; ++i) engine.Tick(1.0f / 60);
  EXPECT_FLOAT_EQ(pip.transform().localScale().x, 1.0f);
}

}  // namespace
}  // namespace SeasonPassSourceTests

namespace SeasonPassSourceTests {
namespace {

using Quillarc::UI::SeasonPass::SeasonPassCardCompactUI;
using Quillarc::UI::SeasonPass::SeasonPassCardController;
using Quillarc::UI::SeasonPass::SeasonPassCardDataProvider;

// Adds the hub's card to the screen fixture, since the card draws on the same SDK and system and a
// tap from the hub leads to the same screen.
class SeasonPassHubCardTest : public SeasonPassScreenTest {
 protected:
  // Each call makes another card from the template and gives it three frames to start and fill. A
  // test that needs a second one destroys the first and ticks before asking.
  Platform::GameObject& Card() {
    Platform::GameObject* card = Platform::Object::Instantiate(Quillarc::UI::SeasonPass::SeasonPassHubCardTemplate());
    Tick(3);
    return *card;
  }
  // Looks at the object's own flag, not at its parents, so "FullCard/Live" can be on inside a card
  // that is off. Check the card itself as well. A path that is not found also reads as off.
  static bool On(Platform::GameObject& root, const char* path) {
    Platform::Transform* found = root.transform().Find(path);
    return found && found->gameObject().activeSelf();
  }
};

TEST_F(SeasonPassHubCardTest, ALiveSeasonNeverOpenedShowsTheFullCardOtherwiseTheCompactOne) {
  system->Fetched(Pass({.level = 3, .xp = 350}));
  Platform::GameObject& live = Card();
  EXPECT_TRUE(On(live, "FullCard"));
  EXPECT_FALSE(On(live, "CompactCard"));
  // A total of 350 at level 3 leaves 50 of the level's 100, because level 3 starts at 300.
  EXPECT_EQ(TextAt(live, "FullCard/Level"), "Level 3");
  EXPECT_EQ(TextAt(live, "FullCard/Xp"), "50/100 XP");
  EXPECT_EQ(TextAt(live, "FullCard/Title"), "season_1") << "no title asset: the pass id";
  EXPECT_TRUE(On(live, "FullCard/Live"));
  Platform::Object::Destroy(&live);
  Tick();

  // A day before the start the season is only upcoming. The clock is set before the pass is
  // fetched and the card created, so both see the same state.
  SetNow(kStart - kDay);
  system->Fetched(Pass({.level = 0}));
  Platform::GameObject& upcoming = Card();
  EXPECT_FALSE(On(upcoming, "FullCard"));
  EXPECT_TRUE(On(upcoming, "CompactCard"));
  EXPECT_TRUE(On(upcoming, "CompactCard/Upcoming"));
  auto* group = upcoming.transform().Find("CompactCard")->gameObject().GetComponent<Platform::UI::CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f) << "the card reacts only while the season is live";
  EXPECT_FALSE(group->interactable());
  // The compact card shows the variant of the summary's view type.
  auto* compact = upcoming.GetComponentInChildren<SeasonPassCardCompactUI>();
  ASSERT_NE(compact, nullptr);
  EXPECT_EQ(compact->CurrentCompactViewType(), CompactViewType::Upcoming);
  ASSERT_NE(compact->CurrentVariant(), nullptr);
  // `rfind` with position 0 only tests for a prefix. The instance's name may carry a suffix, as
  // the "(Clone)" in the paths above shows.
  EXPECT_EQ(compact->CurrentVariant()->GetName().rfind("CompactUpcoming", 0), 0u);
  // The count is taken before the same type is set again, since a rebuild would replace the
  // variant and anything pointing at it.
  const int rebuilds = compact->Rebuilds();
  compact->SetCurrentCompactViewType(CompactViewType::Upcoming);
  EXPECT_EQ(compact->Rebuilds(), rebuilds) << "the same type does not rebuild";
}

TEST_F(SeasonPassHubCardTest, TitlesFromThePassIdAndTheCompletedState) {
  auto config = std::make_shared<SP::SeasonPassConfig>();
  config->PassID = "SeasonPass-Winter-Cup";
  // The title needs only the config, so the pass is built without progress. The leading
  // "SeasonPass" is dropped and the other dashes become spaces, while an id such as "season_1" is
  // shown as it is.
  SP::SeasonPassDataV2 named({config, nullptr, {}});
  EXPECT_EQ(SeasonPassCardDataProvider::Title(named), "Winter Cup");
  system->Fetched(Pass({.levels = 10, .level = 10, .xp = XpOf(10)}));
  Platform::GameObject& card = Card();
  EXPECT_TRUE(On(card, "FullCard/Completed"));
  EXPECT_FALSE(On(card, "FullCard/Live"));
}

TEST_F(SeasonPassHubCardTest, TheProfileButtonMarksAClaimableRewardOnAnOwnedRailOnly) {
  // At level 3 the free reward at 5 is out of reach, so only the premium one at 2 can cause the
  // mark. The next pass differs only in not owning that rail, and the mark has to go at once,
  // without a tick.
  system->Fetched(Pass({.level = 3, .xp = XpOf(3), .freeSlots = {5}, .premiumSlots = {2}, .premiumOwned = true}));
  Platform::GameObject& anchor = Platform::GameObject::Create("Toolbar");
  Quillarc::QuillarcSdk::Instance()->SetProfileButtonActive(&anchor.transform(), nullptr);
  Tick();
  auto* button = anchor.GetComponentInChildren<Quillarc::UI::SeasonPass::ScreenProfileButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->BreadcrumbShown());
  system->Fetched(Pass({.level = 3, .xp = XpOf(3), .freeSlots = {5}, .premiumSlots = {2}}));
  EXPECT_FALSE(button->BreadcrumbShown()) << "the premium rail is not owned and the free reward is locked";
  // With the mark shown, a tap opens the profile and the season pass on top.
  system->Fetched(Pass({.level = 3, .xp = XpOf(3), .freeSlots = {2}}));
  ASSERT_TRUE(button->BreadcrumbShown());
  button->OnClick();
  Tick(3);
  // The tap clears the mark although the reward is still unclaimed: it stands for something not
  // yet looked at.
  EXPECT_FALSE(button->BreadcrumbShown());
  EXPECT_TRUE(screens->IsScreenActive(Quillarc::ScreenType::SeasonPassScreen));
}

}  // namespace
}  // namespace SeasonPassSourceTests

namespace SeasonPassSourceTests {
namespace {

TEST_F(SeasonPassScreenTest, TheLevelBarAndTheRankPictureFollowThePass) {
  system->Fetched(Pass({.level = 2, .xp = XpOf(2) + 25}));
  SeasonPassScreenUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  auto* fill = screen->transform().Find("Content/XpBlock/LevelBar/Fill")->gameObject().GetComponent<Platform::UI::Image>();
  // A level is 100 experience long here, so 25 into level 2 fills a quarter and 75 three quarters.
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
  system->Fetched(Pass({.level = 2, .xp = XpOf(2) + 75}));
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.75f) << "a new pass refreshes the bar";

  Quillarc::UI::SeasonPass::SeasonPassRankData ranks;
  ranks._rankSprites = {std::make_shared<Platform::Sprite>(), std::make_shared<Platform::Sprite>()};
  // Levels outside the list are clamped: -4 gives the first of the two pictures and 9 the last, so
  // a season with more levels than pictures still shows one.
  EXPECT_EQ(ranks.GetRankSprite(-4), ranks._rankSprites.front());
  EXPECT_EQ(ranks.GetRankSprite(9), ranks._rankSprites.back());
  auto* rank = screen->transform().Find("Content/XpBlock/Xp/XpBar(Clone)/Rank");
  ASSERT_NE(rank, nullptr);
  auto* retriever = rank->gameObject().GetComponent<Quillarc::UI::SeasonPass::SeasonPassRankRetriever>();
  EXPECT_EQ(retriever->CurrentLevel(), 2) << "bound to the experience's level";
}

}  // namespace
}  // namespace SeasonPassSourceTests

namespace SeasonPassSourceTests {
namespace {

// The introduction opens from the header's info button; its title follows the page in view,
// and a screen close to square in landscape tightens the pages' spacing.
TEST_F(SeasonPassScreenTest, TheIntroductionsTitleFollowsItsPageAndANearlySquareScreenTightensThePages) {
  struct Case {
    int width, height;
    Platform::ScreenOrientation orientation;
    float tab1, tab2;
  };
  // Both landscape cases are 1080 high. At 1440 wide the ratio is 1.33 and the spacing tightens;
  // at 1920 it is 1.78 and stays at 12. The last case is exactly square but in portrait, which
  // shows that the orientation counts and not the ratio alone.
  const Case cases[] = {
      {1920, 1080, Platform::ScreenOrientation::LandscapeLeft, 12.0f, 12.0f},
      {1440, 1080, Platform::ScreenOrientation::LandscapeRight, 2.0f, -8.0f},
      {1080, 1080, Platform::ScreenOrientation::Portrait, 12.0f, 12.0f},
  };
  system->Fetched(Pass({.levels = 30, .level = 4}));
  SeasonPassScreenUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  Platform::GameObject& root = screen->gameObject();
  Platform::GameObject& panel = root.transform().Find("Onboarding")->gameObject();
  auto* onboarding = panel.GetComponent<Quillarc::UI::SeasonPass::SeasonPassOnboardingScreen>();
  ASSERT_NE(onboarding, nullptr);
  EXPECT_FALSE(panel.activeSelf()) << "closed until asked for";

  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    // Set before the copy is made, because the introduction picks its spacing when it starts and a
    // later change would not reach it.
    Platform::Screen::SetResolution(c.width, c.height);
    Platform::Screen::SetOrientation(c.orientation);
    // Each case gets a fresh introduction: it sets itself up when it starts.
    Platform::GameObject& copy = *Platform::Object::Instantiate(Quillarc::UI::SeasonPass::SeasonPassOnboardingTemplate(),
                                                                &root.transform());
    auto* intro = copy.GetComponent<Quillarc::UI::SeasonPass::SeasonPassOnboardingScreen>();
    Tick();
    EXPECT_EQ(TextAt(copy, "Title"), "Race to earn experience") << "page 0 carries the second title";
    EXPECT_FALSE(intro->_simpleScroll->enabled()) << "the carousel waits for the viewport";
    // Three frames in total: the first sets the title, the next two let the layout give the
    // viewport its size before the carousel is enabled.
    Tick(2);
    EXPECT_TRUE(intro->_simpleScroll->enabled());
    EXPECT_FLOAT_EQ(intro->_tab1LayoutGroup->spacing(), c.tab1);
    EXPECT_FLOAT_EQ(intro->_tab2LayoutGroup->spacing(), c.tab2);
    intro->_simpleScroll->GoToPanel(1);
    Tick();
    EXPECT_EQ(TextAt(copy, "Title"), "Claim a reward at every level");
    // The introduction has no page 5. An unknown index leaves the last title standing, so it
    // neither blanks nor reads past the titles.
    intro->OnFocusIndexChanged(5);
    EXPECT_EQ(TextAt(copy, "Title"), "Claim a reward at every level") << "no other page changes it";
    Platform::Object::Destroy(copy);
    Tick();
  }
  // The loop ends in portrait, so the usual landscape screen is put back before the screen's own
  // introduction is opened.
  Platform::Screen::SetResolution(1920, 1080);
  Platform::Screen::SetOrientation(Platform::ScreenOrientation::LandscapeLeft);

  // The screen's own introduction: the info button opens it and its close button shuts it.
  root.transform().Find("Content/Header/Info")->gameObject().GetComponent<Platform::UI::Button>()->Press();
  Tick(3);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(TextAt(panel, "Pages/Content/Tab2/Text"), "Each level holds a free reward, and the premium rail one more.");
  panel.transform().Find("Close")->gameObject().GetComponent<Platform::UI::Button>()->Press();
  EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
}  // namespace SeasonPassSourceTests

namespace SeasonPassSourceTests {
namespace {

// Two engines in one process stand for two devices. `Instance` must answer for the engine
// currently in scope, so a plain static pointer would fail here.
TEST(SeasonPassHomeCard, EachDeviceFindsItsOwnController) {
  Platform::Engine first, second;
  Quillarc::UI::SeasonPass::SeasonPassCardController* controllers[2] = {};
  Platform::Engine* engines[2] = {&first, &second};
  for (int i = 0; i < 2; ++i) {
    // Makes this engine the current one until the end of the loop body, so the boot, the new
    // object and the tick all belong to it.
    Platform::EngineScope in(*engines[i]);
    engines[i]->Boot();
    controllers[i] =
        &Platform::GameObject::Create("HomeCard").AddComponent<Quillarc::UI::SeasonPass::SeasonPassCardController>();
    engines[i]->Tick(0.016f);
  }
  // Asked only once both controllers exist: a shared instance would return the second for both and
  // fail on device 0.
  for (int i = 0; i < 2; ++i) {
    Platform::EngineScope in(*engines[i]);
    EXPECT_EQ(Quillarc::UI::SeasonPass::SeasonPassCardController::Instance(), controllers[i]) << "device " << i;
  }
  Platform::EngineScope in(first);
  // Destroying the first device's card must clear that device's instance and leave the other
  // alone. The tick lets the removal take effect before the check.
  Platform::Object::Destroy(&controllers[0]->gameObject());
  first.Tick(0.016f);
  EXPECT_EQ(Quillarc::UI::SeasonPass::SeasonPassCardController::Instance(), nullptr);
  // Nested inside the first scope, so the second engine is current for the last check. Scopes end
  // in reverse order, which hands control back to the first before it is released too.
  Platform::EngineScope other(second);
  EXPECT_EQ(Quillarc::UI::SeasonPass::SeasonPassCardController::Instance(), controllers[1]);
}

}  // namespace
}  // namespace SeasonPassSourceTests
