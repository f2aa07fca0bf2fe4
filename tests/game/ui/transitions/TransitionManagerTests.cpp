// The transition wipe: covering, clearing, turning round mid-way, its callbacks, its listeners
// and its sound.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/presentation/recording/RecordingAudioManager.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/transitions/TransitionManager.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/transitions/TransitionOverlay.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "platform/engine/ui/Image.hpp"

namespace UITests {
namespace {

using SKV::Managers::TransitionManager;

// Turns each listener call into a string in arrival order, so a single vector comparison checks
// which events fired, how often and in what order.
class Events : public SKV::Managers::ITransitionManagerListener {
 public:
  void OnScreenCoverBegin() override { seen.push_back("cover begin"); }
  void OnScreenCoverEnd() override { seen.push_back("cover end"); }
  void OnScreenClearBegin() override { seen.push_back("clear begin"); }
  void OnScreenClearEnd() override { seen.push_back("clear end"); }
  std::vector<std::string> seen;
};

// Boots the game with a recording audio manager and a wipe that takes half a second each way. The
// waits in the tests are chosen against that half second: 0.3 s is short of a full wipe and 0.6 s
// is past it.
class TransitionTest : public InterfaceTest {
 protected:
  TransitionTest() {
    // Registered ahead of Boot, so that the recorder can be fetched by type below and its played
    // sounds counted.
    SKV::Managers::GameSystemFactory::Register(SKV::Managers::RecordingAudioManager::kClassName,
                                               [] { return std::make_unique<SKV::Managers::RecordingAudioManager>(); });
    SKV::GameManagerConfig config;
    config.TransitionManagerConfig.Speed = 2.0f;  // half a second each way
    Boot(config);
    transition = SKV::GameManager::Get<TransitionManager>();
    audio = SKV::GameManager::Get<SKV::Managers::RecordingAudioManager>();
    transition->AddListener(&events);
  }
  // The destructor body runs before the members are destroyed, so the manager lets go of the
  // listener while events is still alive. Without this it would keep a pointer to a dead object.
  ~TransitionTest() override { transition->RemoveListener(&events); }

  std::size_t Whooshes() const { return audio->Played(SKV::ESoundName::ui_whoosh_generic); }
  // Leaves the screen fully covered and the event log empty, so a test sees only the events that
  // follow. The sound count is not reset: the whoosh of this cover stays in Whooshes().
  void Cover() {
    transition->CoverScreen({});
    TickFor(0.6f);
    events.seen.clear();
  }

  TransitionManager* transition = nullptr;
  SKV::Managers::RecordingAudioManager* audio = nullptr;
  Events events;
  std::vector<std::string> calls;
};

// Follows one whole cover. The first checks come with no tick in between, so the state, the
// overlay and the "cover begin" side of the wipe must react inside the call itself.
TEST_F(TransitionTest, ACoverRunsItsCallbackWhenFullThenTellsTheListeners) {
  ASSERT_TRUE(transition->IsScreenRevealed());
  transition->CoverScreen([&] { calls.push_back("covered"); });
  // Under way from the very call.
  EXPECT_TRUE(transition->IsTransitioning());
  EXPECT_TRUE(transition->IsCoveringScreen());
  EXPECT_FALSE(transition->IsScreenRevealed());
  EXPECT_GT(transition->Overlay()->ShownValue(), 0.0f);
  // At speed 2 this brings the wipe to about 0.6 of the way, too early for the callback. The
  // second 0.3 s takes the total to 0.6 s, past the half second it needs.
  TickFor(0.3f);
  EXPECT_TRUE(calls.empty());
  TickFor(0.3f);
  EXPECT_TRUE(transition->IsScreenCovered());
  EXPECT_EQ(calls, std::vector<std::string>{"covered"});
  EXPECT_EQ(events.seen, (std::vector<std::string>{"cover begin", "cover end"}));
  EXPECT_EQ(Whooshes(), 1u);
}

TEST_F(TransitionTest, CoveringACoveredScreenAnswersAtOnceAndQuietly) {
  Cover();
  // The cover made by Cover() has already sounded once, so the count is compared with this value
  // and not with zero.
  const std::size_t whooshes = Whooshes();
  transition->CoverScreen([&] { calls.push_back("covered"); });
  // No tick has passed since the call, so the callback must have run before CoverScreen returned.
  EXPECT_EQ(calls, std::vector<std::string>{"covered"});
  EXPECT_TRUE(events.seen.empty());
  EXPECT_EQ(Whooshes(), whooshes);
}

// Only the latest callback is kept. The second request joins the cover already under way: it
// neither restarts it nor announces it again, hence one begin, one end and one whoosh.
TEST_F(TransitionTest, ASecondCoverReplacesTheFirstsCallback) {
  transition->CoverScreen([&] { calls.push_back("first"); });
  Tick(3);
  transition->CoverScreen([&] { calls.push_back("second"); });
  TickFor(0.6f);
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
  EXPECT_EQ(events.seen, (std::vector<std::string>{"cover begin", "cover end"}));
  EXPECT_EQ(Whooshes(), 1u);
}

TEST_F(TransitionTest, AClearMidCoverTurnsTheWipeRound) {
  transition->CoverScreen([&] { calls.push_back("covered"); });
  // About half way: 0.25 s at speed 2. The cover must still be unfinished here, or its callback
  // would already have run.
  TickFor(0.25f);
  const float reached = transition->Progress();
  transition->ClearScreen([&] { calls.push_back("cleared"); });
  // Turning round keeps the position reached, so the overlay does not jump.
  EXPECT_FLOAT_EQ(transition->Progress(), reached);
  EXPECT_TRUE(transition->IsRevealingScreen());
  // From half way back takes about 0.25 s, so 0.3 s is enough. A clear that began again from a
  // full cover would need 0.5 s and would still be running.
  TickFor(0.3f);
  EXPECT_EQ(calls, std::vector<std::string>{"cleared"});
  // The abandoned cover never reports "cover end", just as its callback is dropped. Each direction
  // has its own whoosh, which makes two.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"cover begin", "clear begin", "clear end"}));
  EXPECT_EQ(Whooshes(), 2u);
}

TEST_F(TransitionTest, FinishingARevealEndsItOnce) {
  Cover();
  int cleared = 0;
  transition->ClearScreen([&] { ++cleared; });
  Tick();
  // The first call ends the clear without waiting for the remaining time; the second finds nothing
  // under way and must not repeat the callback or the event.
  transition->FinishTransition();
  transition->FinishTransition();
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"clear begin", "clear end"}));
  EXPECT_TRUE(transition->IsScreenRevealed());
  EXPECT_FLOAT_EQ(transition->Overlay()->ShownValue(), 0.0f);
}

// A cover's callback that turns the wipe round and covers again stores the next callback
// while it runs itself: the next cover runs that one, or nothing when it stored none.
TEST_F(TransitionTest, ACallbackThatAsksForTheNextCoverLeavesItsOwnBehind) {
  // Both cases share one fixture, so the second pass starts from the covered screen that the first
  // one left.
  for (const bool nextHasCallback : {true, false}) {
    SCOPED_TRACE(nextHasCallback ? "with a callback" : "with none");
    calls.clear();
    // Brings either starting state back to a revealed screen: end what may be running, start a
    // clear, then end that as well.
    transition->FinishTransition();
    transition->ClearScreen({});
    transition->FinishTransition();
    ASSERT_TRUE(transition->IsScreenRevealed());
    // Runs when the outer cover is full. The clear and the new cover are both requested from
    // inside the callback, so the manager must not wipe out the newly stored callback after this
    // one returns, nor run this one a second time.
    transition->CoverScreen([&] {
      calls.push_back("first");
      transition->ClearScreen({});
      if (nextHasCallback)
        transition->CoverScreen([&] { calls.push_back("next"); });
      else
        transition->CoverScreen({});
    });
    TickFor(0.6f);
    // The inner cover turns round close to full, so a little extra time is enough for it to fill
    // and run its own callback.
    TickFor(0.1f);
    ASSERT_TRUE(transition->IsScreenCovered());
    EXPECT_EQ(calls, nextHasCallback ? (std::vector<std::string>{"first", "next"})
                                     : std::vector<std::string>{"first"});
  }
}

TEST_F(TransitionTest, TheWipeStandsStillWhileTimeDoes) {
  transition->CoverScreen({});
  const float started = transition->Progress();
  Platform::Time::SetTimeScale(0.0f);
  // Twice the length of a whole wipe, so progress that ignored the time scale would show clearly.
  TickFor(1.0f);
  EXPECT_FLOAT_EQ(transition->Progress(), started);
  // The scale is set through a static call and not on this fixture, so it is put back to normal
  // here.
  Platform::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace UITests

namespace UITests {
namespace {

// The vignette darkens the screen's corners and leaves its middle clear: it is art, not a
// white sheet over the whole screen.
TEST_F(TransitionTest, TheVignetteIsClearInTheMiddleAndDarkAtTheCorners) {
  const Platform::Template* vignette = SKV::UI::UITemplates::Find("VignetteOverlay");
  ASSERT_NE(vignette, nullptr);
  Platform::GameObject* root = Platform::Object::Instantiate(*vignette);
  ASSERT_NE(root, nullptr);
  const Platform::UI::Image* image = root->GetComponentInChildren<Platform::UI::Image>(true);
  ASSERT_NE(image, nullptr);
  const Platform::Sprite* sprite = image->sprite().get();
  ASSERT_NE(sprite, nullptr);
  const Platform::Texture2D* texture = sprite->texture().get();
  ASSERT_NE(texture, nullptr);
  // The checks below read single pixels, so an unreadable texture ends the test at this point.
  ASSERT_TRUE(texture->isReadable());
  const int w = texture->width(), h = texture->height();
  // Alpha near zero in the centre means that the game shows through there.
  EXPECT_LT(texture->GetPixel(w / 2, h / 2).a, 0.01f);
  for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
    const Platform::Color corner = texture->GetPixel(x, y);
    EXPECT_GT(corner.a, 0.4f);
    // The three channels together stay below 0.05, so the corner is almost black, while its alpha
    // above 0.4 makes that darkness visible.
    EXPECT_LT(corner.r + corner.g + corner.b, 0.05f);
  }
}

}  // namespace
}  // namespace UITests
