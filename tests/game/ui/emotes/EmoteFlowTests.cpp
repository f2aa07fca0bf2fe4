// The race's emote element through the game flow: it comes with the race into the Foreground
// group, the race shows its joystick and puts the feed on the HUD's anchor, the placement
// hides the joystick, and leaving the race takes the element down.

#include <gtest/gtest.h>

#include "game/race/ZoneTestSupport.hpp"
#include "game/presentation/emotes/EmoteFeed.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/emotes/EmoteUI.hpp"
#include "game/ui/emotes/EmoteWheel.hpp"
#include "game/ui/flow/GameFlowScreens.hpp"
#include "game/ui/flow/PlayStateScreens.hpp"
#include "game/ui/hud/PlayScreen.hpp"

namespace UITests {
namespace {

// Runs the real interface inside a zone with a three-lap race. The tests drive it by changing the
// game state and then ticking, because the flow builds and removes the emote element after a state
// change, not within the call.
class EmoteFlowTest : public ZoneTests::ZoneFixture {
 protected:
  // The managers have to be registered before the zone starts, so the base gets the static
  // RegisterManagers and calls on no member of this half-built object. By the time this body runs,
  // GameManager can already hand out the UIManager.
  EmoteFlowTest() : ZoneFixture(&RegisterManagers) {
    ui = SKV::GameManager::Get<SKV::Managers::UIManager>();
    player = MakePlayer("Player", {0.0f, 1.0f, 50.0f});
    MakeLapRace(player, 3);
    flow = ui->GameCanvasRoot()->GetComponent<SKV::UI::GameFlowScreens>();
  }
  static void RegisterManagers() {
    RegisterZoneManagers();
    SKV::UI::RegisterInterface();
    SKV::Managers::GameSystemFactory::Register(FakeLocalizationManager::kClassName,
                                               [] { return std::make_unique<FakeLocalizationManager>(); });
  }

  SKV::Managers::UIManager* ui = nullptr;
  SKV::UI::GameFlowScreens* flow = nullptr;
  RaceTests::Racer player;
};

TEST_F(EmoteFlowTest, TheRaceBringsTheEmoteElementAndItsJoystickOverTheHud) {
  ASSERT_NE(flow, nullptr);
  EXPECT_EQ(flow->Emotes(), nullptr) << "nothing before the race";
  states->ChangeState(SKV::EGameplayState::Play);
  auto* play = flow->Screens<SKV::UI::PlayStateScreens>(SKV::EGameplayState::Play);
  ASSERT_NE(play, nullptr);
  // Waits for both the element and the play screen, since the anchor check below needs the two
  // together. If the wait runs out, the null check after it fails the test.
  TickUntil([&] { return flow->Emotes() && play->Screen(); }, 30);
  Tick(2);
  SKV::UI::EmoteUI* emotes = flow->Emotes();
  ASSERT_NE(emotes, nullptr);
  // A raw pointer can't tell that its object is gone. This reference turns false once the element
  // is destroyed, which is how the end of the test sees the teardown.
  const Platform::Ref<SKV::UI::EmoteUI> alive(emotes);
  EXPECT_TRUE(emotes->IsVisible());
  const Platform::UI::RectTransform* foreground = ui->Group(SKV::Managers::UIGroups::Foreground);
  ASSERT_NE(foreground, nullptr);
  EXPECT_TRUE(emotes->transform().IsChildOf(foreground->transform()));
  ASSERT_TRUE(emotes->emoteJoystickHolder);
  EXPECT_TRUE(emotes->emoteJoystickHolder->activeSelf());
  ASSERT_TRUE(emotes->emoteWheel);
  EXPECT_EQ(emotes->emoteWheel->m_emoteOptions.size(), 6u);

  // The feed's corner, half its size above and right of its pivot, sits on the HUD's anchor.
  ASSERT_TRUE(emotes->emoteFeed);
  const Platform::Transform& feed = emotes->emoteFeed->transform();
  const Platform::Rect size = Platform::UI::RectTransform::Of(feed.gameObject()).rect();
  // The feed and its anchor hang under different parents, so they are compared in world space. A
  // feed of 300 by 200 would give the local point (150, 100, 0).
  const Platform::Vector3 corner = feed.TransformPoint({size.width * 0.5f, size.height * 0.5f, 0.0f});
  const Platform::Vector3 anchor = play->Screen()->EmoteFeedAnchor->transform().position();
  EXPECT_NEAR(corner.x, anchor.x, 1e-2f);
  EXPECT_NEAR(corner.y, anchor.y, 1e-2f);

  states->ChangeState(SKV::EGameplayState::Placement);
  Tick();
  // Has to stop the test on failure, because the next lines go through the raw pointer.
  ASSERT_TRUE(alive) << "the element stays for the whole race";
  EXPECT_FALSE(emotes->emoteJoystickHolder->activeSelf());
  EXPECT_EQ(emotes->emoteWheel->state, SKV::UI::EmoteWheel::EmoteWheelState::Closed);

  states->ChangeState(SKV::MainState::Menus);
  Tick(2);
  // From here the raw emotes pointer may dangle, so just the reference and the flow are asked.
  EXPECT_FALSE(alive) << "leaving the race takes it down";
  EXPECT_EQ(flow->Emotes(), nullptr);
}

TEST_F(EmoteFlowTest, TheResultsStartWithAnEmptyFeed) {
  states->ChangeState(SKV::EGameplayState::Play);
  TickUntil([&] { return flow->Emotes() && flow->Emotes()->emoteFeed; }, 30);
  Tick(2);  // the feed starts out by clearing itself
  ASSERT_NE(flow->Emotes(), nullptr);
  SKV::EmoteFeed* feed = flow->Emotes()->emoteFeed.Get();
  ASSERT_NE(feed, nullptr);
  // Counts the entries on display. A null entry adds 0, as does an inactive one.
  const auto shown = [&] {
    int active = 0;
    for (const auto& entry : feed->m_uiEmoteEntries) active += entry && entry->IsActive;
    return active;
  };
  using Emote = SKV::EmoteItem::EMOTE;
  for (Emote emote : {Emote::RobotGG, Emote::RobotWow, Emote::RobotChill}) feed->OnEmoteReceived(emote, "Rival", nullptr);
  Tick(3);
  // Makes the later zero meaningful: a feed that had shown nothing would pass it too.
  ASSERT_EQ(shown(), 3);
  // No tick follows before the state change, so this fourth emote is still in the queue when the
  // results begin.
  feed->OnEmoteReceived(Emote::RobotLike, "Rival", nullptr);  // still waiting for its view
  ASSERT_EQ(feed->Queue().size(), 1u);

  states->ChangeState(SKV::EGameplayState::LevelComplete);
  Tick();
  EXPECT_EQ(shown(), 0) << "the race's emotes do not linger over the results";
  EXPECT_TRUE(feed->Queue().empty());
  // Three ticks were enough to show three emotes above, so five would bring up one left in the
  // queue.
  Tick(5);
  EXPECT_EQ(shown(), 0) << "nor does the one that was still waiting";
}

}  // namespace
}  // namespace UITests
