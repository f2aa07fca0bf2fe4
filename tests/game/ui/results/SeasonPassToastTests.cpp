// The experience toast's bar, level by level.

#include <gtest/gtest.h>

#include "game/ui/results/SeasonPassToastUI.hpp"

#include <algorithm>

#include "game/core/FakeServices.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/results/ResultsTemplates.hpp"
#include "kit/audio/AudioManager.hpp"
#include "platform/engine/core/Object.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace UITests {
namespace {

namespace SP = Quillarc::Framework::Systems::SeasonPass;
using SKV::UI::SeasonPassToastUI;

// Builds a pass with one rail, "Free", and empty rewards at the given slots. Slots are keyed by
// the level written as text, so level 4 is "4". The user progress stays null, because the segment
// tests pass the levels and bar fractions in as arguments.
std::unique_ptr<SP::SeasonPassDataV2> Pass(std::int32_t levels, std::vector<const char*> firstRailSlots) {
  auto config = std::make_shared<SP::SeasonPassConfig>();
  config->PassID = "S1";
  config->TotalLevels = levels;
  config->XPRequirements = {{1, 100}};
  SP::SeasonPassRailConfig rail;
  for (const char* level : firstRailSlots) rail.Rewards.Set(level, SP::SeasonPassRewardConfig{});
  config->Rails.Set("Free", rail);
  return std::make_unique<SP::SeasonPassDataV2>(SP::SeasonPassData{config, nullptr, {"Free"}});
}

}  // namespace

// The two seconds are shared out by the length of bar each segment fills: 2.0 / 1.6 gives 1.25 s
// for a whole level. Level 3 fills 0.2 of its bar in 0.25 s, level 4 the whole bar in 1.25 s and
// level 5 0.4 of it in 0.5 s, which adds up to 2.0 s again. Pauses come on top of that time.
TEST(SeasonPassToast, TheBarFillsEachLevelInItsShareOfTwoSeconds) {
  // From 80 % of level 3 to 40 % of level 5: 1.6 levels of bar.
  auto pass = Pass(10, {"4"});
  const auto segments = SeasonPassToastUI::XpSegments(*pass, 3, 5, 0.8f, 0.4f, 2.0f);
  ASSERT_EQ(segments.size(), 3u);
  struct Expected {
    std::int32_t level;
    float from, to, duration, pause;
    bool reaches;
  };
  // The pause depends on the level being reached, not the one being filled: 2.0 s before level 4,
  // which has a slot, and 0.85 s before level 5, which has none. The last segment stops at 0.4,
  // reaches nothing and does not pause.
  const Expected expected[] = {{3, 0.8f, 1.0f, 0.25f, 2.0f, true},   // level 4 holds a reward
                               {4, 0.0f, 1.0f, 1.25f, 0.85f, true},
                               {5, 0.0f, 0.4f, 0.5f, 0.0f, false}};
  for (std::size_t i = 0; i < segments.size(); ++i) {
    EXPECT_EQ(segments[i].level, expected[i].level) << i;
    EXPECT_NEAR(segments[i].from, expected[i].from, 1e-5) << i;
    EXPECT_NEAR(segments[i].to, expected[i].to, 1e-5) << i;
    EXPECT_NEAR(segments[i].duration, expected[i].duration, 1e-5) << i;
    EXPECT_NEAR(segments[i].pause, expected[i].pause, 1e-5) << i;
    EXPECT_EQ(segments[i].reachesLevel, expected[i].reaches) << i;
  }
}

// The earn is said to end at level 6 of a pass with 5 levels. No segment is made for level 6: the
// list stops at level 5, marked full, with a pause of 0.4 s so the full bar can be seen.
TEST(SeasonPassToast, AnEarnThatReachesTheLastLevelEndsOnAFullBar) {
  auto pass = Pass(5, {});
  const auto segments = SeasonPassToastUI::XpSegments(*pass, 4, 6, 0.5f, 0.0f, 2.0f);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_FALSE(segments[0].full);
  EXPECT_TRUE(segments[0].reachesLevel);
  EXPECT_TRUE(segments[1].full);
  EXPECT_EQ(segments[1].level, 5);
  EXPECT_NEAR(segments[1].pause, 0.4f, 1e-5);

  // Within one level nothing is reached and the whole fill takes the whole time.
  const auto within = SeasonPassToastUI::XpSegments(*pass, 1, 1, 0.2f, 0.7f, 2.0f);
  ASSERT_EQ(within.size(), 1u);
  EXPECT_NEAR(within[0].duration, 2.0f, 1e-5);
  EXPECT_FALSE(within[0].reachesLevel);
}

// Trailing zeros go, and the decimal point goes with them when nothing follows it: 1.50 reads
// "1.5" and 3.00 reads "3".
TEST(SeasonPassToast, TheMultiplierShowsAtMostTwoDecimals) {
  EXPECT_EQ(SeasonPassToastUI::MultiplierText(1.25f), "1.25");
  EXPECT_EQ(SeasonPassToastUI::MultiplierText(1.5f), "1.5");
  EXPECT_EQ(SeasonPassToastUI::MultiplierText(1.2f), "1.2");
  EXPECT_EQ(SeasonPassToastUI::MultiplierText(3.0f), "3");
}

}  // namespace UITests

// The toast as the results template builds it, over a season pass system that holds a pass.
namespace UITests {
namespace {

// Stands in for the season pass system and hands out whatever pass a test has put in it. Listeners
// are dropped, so a changed pass is announced to no one; the toast has to be started by hand with
// EmulateXpEarned.
class PassHolder final : public GameCoreTests::FakeSystem<SP::ISeasonPassSystemV2> {
 public:
  PassHolder() : FakeSystem("SeasonPassSystemV2", Quillarc::Framework::Systems::SystemType::SeasonPass) {}
  std::shared_ptr<const SP::SeasonPassDataV2> CurrentSeasonPass() const override { return pass; }
  void AddListener(SP::ISeasonPassSystemListener*) override {}
  void RemoveListener(SP::ISeasonPassSystemListener*) override {}
  std::shared_ptr<const SP::SeasonPassDataV2> pass;
};

class ToastTest : public EngineTest {
 protected:
  // The audio manager and the season pass system are set up before the toast is built. The lambda
  // can use seasonPass because member initialisers run before the constructor's body.
  ToastTest() {
    Platform::GameObject::Create("AudioEngine").AddComponent<Tessarine::Audio::AudioManager>();
    Platform::GameObject::Create("QuillarcSdk").AddComponent<Quillarc::QuillarcSdk>(
        [this](Quillarc::QuillarcSdk& root) { root.RegisterAndInitialiseSystem(seasonPass); });
    Platform::GameObject& object = Platform::GameObject::Create("Toast");
    SKV::UI::BuildSeasonPassToast(object);
    toast = object.GetComponent<SeasonPassToastUI>();
    Tick();
  }
  // A pass of 10 levels of 100 XP, the first rail's slots at the given levels holding the items.
  void Hold(std::int32_t level, std::int64_t xp, std::vector<std::int32_t> slots, std::vector<std::int64_t> counts = {10}) {
    auto config = std::make_shared<SP::SeasonPassConfig>();
    config->PassID = "S1";
    config->TotalLevels = 10;
    config->XPRequirements = {{1, 100}};
    SP::SeasonPassRailConfig rail;
    // The same list of items goes into each slot, one item per count: counts {1, 2, 5} give Item_0
    // to Item_2 in a single slot.
    for (std::int32_t at : slots) {
      SP::SeasonPassRewardConfig reward;
      std::vector<SP::RewardItem> items;
      for (std::size_t i = 0; i < counts.size(); ++i) items.push_back({"Item_" + std::to_string(i), counts[i]});
      reward.Items = std::make_shared<const std::vector<SP::RewardItem>>(std::move(items));
      rail.Rewards.Set(std::to_string(at), reward);
    }
    config->Rails.Set("Free", rail);
    auto progress = std::make_shared<SP::SeasonPassUserProgress>();
    progress->PassID = "S1";
    progress->CurrentLevel = level;
    progress->CurrentXP = xp;
    // Swaps in a whole new pass rather than editing the old one, so a holder of the earlier shared
    // pointer keeps an unchanged pass.
    seasonPass->pass = std::make_shared<SP::SeasonPassDataV2>(SP::SeasonPassData{config, progress, {"Free"}});
  }
  void PlayThrough() {
    // At most 1200 frames, so a toast that never finishes fails a later check instead of hanging
    // the run.
    for (int frame = 0; frame < 20 * 60 && toast->IsPlaying(); ++frame) Tick();
    Tick(120);  // the reward routines end after the banner left
  }
  bool Played(const std::string& sound) const {
    const auto& sounds = toast->SoundsPlayed();
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
  }

  std::shared_ptr<PassHolder> seasonPass = std::make_shared<PassHolder>();
  SeasonPassToastUI* toast = nullptr;
};

TEST_F(ToastTest, ALevelWithARewardFliesItIntoTheButtonThenLevelsUpWithItsSound) {
  // At 100 XP a level, going from 480 to 520 crosses into level 5 at 500, and level 5 is the slot
  // that holds the ten items.
  Hold(5, 520, {5});
  ASSERT_NE(toast->SlideArea(), nullptr) << "without one the toast slides over its own rectangle";
  toast->EmulateXpEarned(480, 520, 4, 5, 0.5f);
  ASSERT_TRUE(toast->IsPlaying());
  Tick(50);  // the banner has come to rest
  EXPECT_TRUE(toast->XpLoopPlaying()) << "the bar fills with its looped sound";
  EXPECT_EQ(toast->_rewardCountText->text(), "10") << "the next level's reward, counted";
  EXPECT_TRUE(TickUntil([&] { return toast->SeasonPassButtonVisible(); }, 300))
      << "the level is reached and its reward flies to the season pass button, which shows";
  Tick(30);
  EXPECT_GT(toast->_rewardImage->transform().localScale().x, 2.0f) << "shown large first";
  PlayThrough();
  // The whole list is compared, so an extra animation or a different order fails as well.
  EXPECT_EQ(toast->AnimationsPlayed(),
            (std::vector<std::string>{"toast_rewardlayout_none_uikit", "toast_levelup"}))
      << "the reward flew in without the give-reward animation, then the level up";
  for (const char* sound : {"audio/clips/whoosh", "audio/clips/ui_loop", "audio/clips/tick", "audio/clips/chime",
                            "audio/clips/stinger"})
    EXPECT_TRUE(Played(sound)) << sound;
  EXPECT_FALSE(toast->XpLoopPlaying());
  EXPECT_EQ(toast->_multiplierStar->transform().localScale().x, 1.0f) << "the multiplier star popped in";
  EXPECT_NEAR(toast->_multiplierStar->transform().localEulerAngles().z, 0.0f, 1e-3);
}

TEST_F(ToastTest, WithoutASeasonPassButtonTheRewardIsGivenByItsAnimationAndShrinksAway) {
  Hold(5, 520, {5});
  // Destroyed at once, before the earn starts, so the toast finds no button when it picks how to
  // give the reward.
  Platform::Object::DestroyImmediate(&toast->_seasonPassButton->gameObject());
  toast->EmulateXpEarned(480, 520, 4, 5, 0.5f);
  PlayThrough();
  const auto& animations = toast->AnimationsPlayed();
  ASSERT_FALSE(animations.empty());
  EXPECT_EQ(animations.front(), "toast_rewardlayout_givereward_uikit");
  EXPECT_TRUE(Played("audio/clips/confirm")) << "the give-reward clip's key shows the reward with its sound";
  EXPECT_FALSE(toast->SeasonPassButtonVisible());
}

TEST_F(ToastTest, TheCountShowsTheSumOfTheSlotsItemsOnlyAboveOne) {
  struct Case {
    std::vector<std::int64_t> counts;
    bool shown;
    const char* text;
  };
  // The first case adds up to 1 + 2 + 5 = 8. With a single item the text is still written as "1",
  // but its object is switched off.
  for (const Case& c : {Case{{1, 2, 5}, true, "8"}, Case{{1}, false, "1"}}) {
    Hold(3, 350, {4}, c.counts);
    // From 320 to 350 XP stays inside level 3, so no level is reached and the reward on show is
    // the one waiting at level 4.
    toast->EmulateXpEarned(320, 350, 3, 3, 0.5f);
    Tick(2);
    EXPECT_EQ(toast->_rewardCountText->gameObject().activeSelf(), c.shown) << c.text;
    EXPECT_EQ(toast->_rewardCountText->text(), c.text);
    // Runs this toast to its end so the next case starts from an idle one.
    PlayThrough();
  }
}

}  // namespace
}  // namespace UITests
