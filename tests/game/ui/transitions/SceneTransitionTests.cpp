// The scene transitions a designer places: the cross wipe that refuses a second start, the
// hexagon wipe's sounds and its hold on touches, and the screen's fade and tint.

#include <gtest/gtest.h>

#include "game/race/ZoneTestSupport.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/transitions/ScreenFades.hpp"
#include "game/ui/transitions/TransitionManager.hpp"
#include "game/ui/transitions/SceneTransitions.hpp"
#include "game/ui/UITestSupport.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/Shader.hpp"
#include "platform/engine/ui/Image.hpp"

namespace UITests {
namespace {

class SceneTransitionTest : public ZoneTests::ZoneFixture {
 protected:
  // Each call builds a new material on the transition shader, so wipe progress written to one
  // image cannot leak into another.
  Platform::UI::Image& Wipe() {
    auto& image = Platform::GameObject::Create("Wipe").AddComponent<Platform::UI::Image>();
    image.SetMaterial(std::make_shared<Platform::Material>(Platform::Shader::Find("UI/Transition"), "Transition"));
    return image;
  }
  // Counts every sound played through the fixture's audio, not just those of the wipe, so tests
  // compare against an earlier reading.
  std::size_t Sounds() const { return audio->calls.Count("PlaySound"); }
  void TickFor(float seconds) { Tick(static_cast<int>(seconds / RaceTests::kStep + 0.5f)); }
};

TEST_F(SceneTransitionTest, TheCrossWipeRefusesASecondStartAndChangesStateWhenCovered) {
  // Has to exist before the starts below, since their log lines are what the test checks.
  ConsoleCapture log;
  Platform::UI::Image& image = Wipe();
  auto& wipe = image.gameObject().AddComponent<SKV::CrossWipeSceneTrasition>();
  wipe.squareImage = &image;
  Tick();
  wipe.BeginTransition(SKV::EGameplayState::LevelComplete, {});
  // Refused because the first wipe is under way. The refusal is logged, and the target stays
  // LevelComplete, as the state check after the cover confirms.
  wipe.BeginTransition(SKV::EGameplayState::Play, {});
  EXPECT_TRUE(log.Contains(Platform::LogType::Log, "[Runner] Can't transition: 1"));
  EXPECT_TRUE(log.Contains(Platform::LogType::Log, "[Runner] Set next transition state: LevelComplete"));
  TickFor(0.8f);
  EXPECT_TRUE(wipe.on);
  EXPECT_TRUE(states->IsInState(SKV::EGameplayState::LevelComplete));

  wipe.BeginDetransition();
  TickFor(0.8f);
  EXPECT_FALSE(wipe.on);
  EXPECT_FALSE(image.enabled());
}

TEST_F(SceneTransitionTest, TheHexWipeSoundsOnceEachWayAndHoldsTouchesWhileUp) {
  Platform::UI::Image& image = Wipe();
  auto& hex = image.gameObject().AddComponent<SKV::HexSceneTransition>();
  hex.squareImage = &image;
  Tick();
  EXPECT_FALSE(image.raycastTarget());
  // Taken after the first frame, so sounds from setting up do not count towards the wipe.
  const std::size_t before = Sounds();
  hex.BeginTransition(SKV::EGameplayState::Play, {});
  Tick();
  // A repeated start one frame in must not play the sound again.
  hex.BeginTransition(SKV::EGameplayState::Play, {});
  EXPECT_EQ(Sounds(), before + 1);
  EXPECT_TRUE(image.raycastTarget());
  TickFor(1.1f);
  EXPECT_TRUE(hex.on);
  // Touches stay blocked after the cover is complete, and are let through only when the uncovering
  // has ended.
  EXPECT_TRUE(image.raycastTarget());

  hex.BeginDetransition();
  // Checked without a tick in between, so the sound must come from the call itself and not from a
  // later frame.
  EXPECT_EQ(Sounds(), before + 2);
  TickFor(1.1f);
  EXPECT_FALSE(hex.on);
  EXPECT_FALSE(image.raycastTarget());
}

TEST_F(SceneTransitionTest, AFadeEndsExactlyOnAndATintWithoutSpeedStaysPut) {
  Platform::UI::Image& image = Wipe();
  image.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  auto& fade = image.gameObject().AddComponent<SKV::ScreenFade>();
  fade.fadeImage = &image;
  auto& tint = image.gameObject().AddComponent<SKV::ScreenTint>();
  Tick();
  // Red at zero speed must leave the image alone. The fade changes only alpha, so a red channel
  // still at 0 at the end shows that the tint did nothing.
  tint.Tint(Platform::Color::red, 0.0f);
  fade.FadeIn(1.0f);
  TickFor(0.5f);
  // Half way through, alpha should be near 0.5. The wide bounds leave room for the exact frame
  // count and the shape of the fade.
  EXPECT_GT(image.color().a, 0.3f);
  EXPECT_LT(image.color().a, 0.7f);
  // Brings the total to 1.1 s, past the end of the fade, so an alpha of exactly 1 shows that it
  // stops there and does not overshoot.
  TickFor(0.6f);
  EXPECT_FLOAT_EQ(image.color().a, 1.0f);
  EXPECT_FLOAT_EQ(image.color().r, 0.0f);
}

// Registers the interface on top of the zone managers, so the transition manager and its screens
// are available to a race.
class FailedScreenTest : public ZoneTests::ZoneFixture {
 protected:
  FailedScreenTest() : ZoneFixture(&Register) {}
  static void Register() {
    RegisterZoneManagers();
    SKV::UI::RegisterInterface();
  }
};

TEST_F(FailedScreenTest, ARaceScreenThatFailsToLoadIsLoggedAndTheWipeClearsAnyway) {
  ConsoleCapture log;
  // A race screen whose copy is gone before its load completes.
  SKV::UI::UITemplates::Register(
      Platform::Template("PlayScreen", [](Platform::GameObject& root) { Platform::Object::Destroy(&root); }));
  auto* transitions = SKV::GameManager::Get<SKV::Managers::TransitionManager>();
  ASSERT_NE(transitions, nullptr);
  RaceTests::Racer player = MakePlayer("Player", {0.0f, 1.0f, 50.0f});
  MakeLapRace(player, 3);
  // The screen is covered and the wipe completed at once, so that entering Play starts from a
  // covered screen that has to be revealed.
  transitions->CoverScreen({});
  transitions->FinishTransition();
  states->ChangeState(SKV::EGameplayState::Play);
  // Accepts either phase, since the reveal may be running or already over when the condition is
  // tested. A failed load that left the screen covered would use up the limit and fail here.
  ASSERT_TRUE(TickUntil([&] { return transitions->IsRevealingScreen() || transitions->IsScreenRevealed(); }, 30));
  EXPECT_TRUE(log.Contains(Platform::LogType::Error, "failed to load"));
}

}  // namespace
}  // namespace UITests
