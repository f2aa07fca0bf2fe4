// What the pack opening shows as it plays: the texture its camera draws into, sized for the
// screen as it turns; the cut scrubbing the pack's cut animation, the pack's progress and the
// flare along the cut, and the camera shaken as the pack opens; the pack's own animations
// calling their relay; the rarity of a card picked coming up on its way in, once; the card
// inspected before leaving the hand's way and coming back from the corner; and the panel
// opening and leaving as a screen of the services overlay.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/cards/CardTemplates.hpp"
#include "game/cards/PackOpeningFixture.hpp"
#include "platform/engine/core/Time.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace CardsTests {
namespace {

TEST_F(PackOpening, TheCameraDrawsIntoATextureOfTheScreensSizeThatTurnsWithIt) {
  CardsUI_UnlockAnimation::Results() = {cards[0], cards[1]};
  CardsUI_UnlockUI& panel = Panel();
  panel.gameObject().SetActive(true);
  CardsUI_UnlockAnimation* sequence = panel.Sequence();
  ASSERT_NE(sequence, nullptr);
  const auto& scene = sequence->SceneParts();
  const std::shared_ptr<Platform::RenderTexture> texture = scene.cardsUnlockRenderTexture;
  ASSERT_TRUE(texture);
  EXPECT_TRUE(texture->IsCreated());
  EXPECT_EQ(texture->width(), 1280);
  EXPECT_EQ(texture->height(), 720);
  EXPECT_EQ(scene.renderCamera->targetTexture(), texture);
  EXPECT_EQ(panel.UnlockView()->texture(), texture) << "the panel shows what the camera draws";
  Tick(2);
  const std::vector<Platform::Vector3> layout = sequence->LayoutPositions();

  Turn(720, 1280);
  Tick();
  EXPECT_TRUE(texture->IsCreated());
  EXPECT_EQ(texture->width(), 720);
  EXPECT_EQ(texture->height(), 1280);
  EXPECT_EQ(scene.renderCamera->pixelWidth(), 720);
  EXPECT_FLOAT_EQ(scene.renderCamera->aspect(), 720.0f / 1280.0f);
  EXPECT_EQ(sequence->LayoutPositions(), layout) << "the layouts keep the shape they were made for";
}

// From either side: the finger scrubs the pack's cut animation through its curve, the pack's
// progress follows at its own rate and the flare rides the cut from where it began, fading
// in; the cut's end plays the animation on from its cut point and shakes the camera, which
// comes to rest where it was.
TEST_F(PackOpening, TheCutScrubsThePackTheFlareRidesItAndTheOpeningShakesTheCamera) {
  struct Case {
    const char* name;
    bool fromRight;
  };
  for (const Case c : {Case{"left to right", false}, Case{"right to left", true}}) {
    SCOPED_TRACE(c.name);
    CardsUI_UnlockAnimation::Results() = {cards[0], cards[1]};
    CardsUI_UnlockUI& panel = Panel();
    panel.gameObject().SetActive(true);
    CardsUI_UnlockAnimation& sequence = *panel.Sequence();
    Tick(2);
    ASSERT_EQ(sequence.OpeningState(), State::WaitToOpen);
    const auto& scene = sequence.SceneParts();
    const Platform::Transform& start = c.fromRight ? scene.rightCollider->transform() : scene.leftCollider->transform();
    const Platform::Transform& end = c.fromRight ? scene.leftCollider->transform() : scene.rightCollider->transform();
    Platform::Touchscreen::BeginTouch(1, OnScreen(sequence, start));
    Tick();
    ASSERT_TRUE(scene.vfxProgressContainer->activeSelf());
    Platform::Touchscreen::MoveTouch(1, {40.0f, 700.0f});  // off the pack: the flare goes at once
    Tick();
    EXPECT_FALSE(scene.vfxProgressContainer->activeSelf());
    EXPECT_EQ(scene.vfxProgressFlareSpriteRenderer->color().a, 0.0f);
    Platform::Touchscreen::MoveTouch(1, OnScreen(sequence, start));
    Tick();
    Platform::Touchscreen::MoveTouch(1, OnScreen(sequence, scene.middleCollider->transform()));
    Tick();

    const float p = sequence.LastCutProgress();
    EXPECT_NEAR(p, 0.5f, 0.05f);
    const Platform::AnimatorStateInfo cut = scene.boosterPackAnimator->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(cut.IsName("CardPack|Action"));
    EXPECT_EQ(scene.boosterPackAnimator->speed(), 0.0f) << "held where the finger is";
    EXPECT_NEAR(cut.normalizedTime, scene.cutAnimationCurve.Evaluate(p) * 0.35f, 1e-5f);
    const float shown = sequence.PackMaterial()->GetFloat("_Progress");
    EXPECT_GT(shown, 0.0f);
    EXPECT_LT(shown, 0.5f * p) << "a sixth of the way a frame";
    ASSERT_TRUE(scene.vfxProgressContainer->activeSelf());
    EXPECT_NEAR(scene.vfxProgressContainer->transform().localPosition().x, c.fromRight ? 2.3f - 2.3f * p : 2.3f * p, 1e-4f);
    const float faint = scene.vfxProgressFlareSpriteRenderer->color().a;
    EXPECT_GT(faint, 0.0f);
    EXPECT_LT(faint, 0.2f);
    EXPECT_EQ(scene.vfxProgressLensFlareSpriteRenderer->color().a, faint);
    EXPECT_EQ(scene.boosterPackObject->localScale().z, c.fromRight ? -1.0f : 1.0f);

    Tick(45);  // still, short of the hold that opens the pack
    EXPECT_NEAR(sequence.PackMaterial()->GetFloat("_Progress"), p, 1e-3f);
    EXPECT_GT(scene.vfxProgressFlareSpriteRenderer->color().a, 0.8f);

    const Platform::Vector3 rest = scene.cameraParentObject->localPosition();
    Platform::Touchscreen::MoveTouch(1, OnScreen(sequence, end));
    Tick();
    Platform::Touchscreen::EndTouch(1);
    ASSERT_EQ(sequence.OpeningState(), State::SpawnCards);
    EXPECT_FALSE(scene.vfxProgressContainer->activeSelf());
    Tick(2);
    EXPECT_EQ(scene.boosterPackAnimator->speed(), 1.0f);
    EXPECT_GT(scene.boosterPackAnimator->GetCurrentAnimatorStateInfo().normalizedTime, 0.36f) << "on from the cut point";
    float shaken = 0.0f;
    for (int frame = 0; frame < 80; ++frame) {
      Tick();
      shaken = std::max(shaken, Platform::Vector3::Distance(scene.cameraParentObject->localPosition(), rest));
    }
    EXPECT_GT(shaken, 0.1f);
    EXPECT_LE(shaken, 0.35f + 1e-4f);
    EXPECT_LT(Platform::Vector3::Distance(scene.cameraParentObject->localPosition(), rest), 1e-5f) << "at rest again";
    Platform::GameObject::Destroy(panel.gameObject());
    Tick();
  }
}

// The pack's show clip lets the hand hints show once it has come in; the opening clip plays
// at the reveal's speed and hides the pack's model when it ends, after the pack's slide out.
TEST_F(PackOpening, ThePacksClipsCallTheirRelayAtTheirEnds) {
  struct Case {
    const char* name;
    bool hold;
    float speed;
    float doneAfter;  // seconds from the reveal
  };
  for (const Case c : {Case{"cut", false, 1.0f, 4.5f}, Case{"hold", true, 2.5f, 1.8f}}) {
    SCOPED_TRACE(c.name);
    CardsUI_UnlockAnimation::Results() = {cards[0], cards[1]};
    CardsUI_UnlockUI& panel = Panel();
    panel.gameObject().SetActive(true);
    CardsUI_UnlockAnimation& sequence = *panel.Sequence();
    const auto& scene = sequence.SceneParts();
    const Platform::GameObject& hands = scene.leftHandIndicator->transform().parent()->gameObject();
    Tick(2);
    EXPECT_TRUE(scene.animator->GetBool("show"));
    EXPECT_TRUE(scene.animator->GetCurrentAnimatorStateInfo().IsName("Show"));
    EXPECT_FALSE(hands.activeSelf()) << "the pack is still coming in";
    Tick(60);
    EXPECT_TRUE(hands.activeSelf());
    EXPECT_TRUE(sequence.PackShown());

    if (c.hold) {
      Platform::Touchscreen::BeginTouch(1, {100.0f, 100.0f});
      for (int frame = 0; frame < 200 && sequence.OpeningState() == State::WaitToOpen; ++frame) Tick();
      Platform::Touchscreen::EndTouch(1);
    } else {
      Cut(sequence);
    }
    ASSERT_EQ(sequence.OpeningState(), State::SpawnCards);
    EXPECT_FALSE(scene.animator->GetBool("show"));
    EXPECT_EQ(scene.animator->speed(), c.speed);
    Tick(static_cast<int>(c.doneAfter * 60.0f) - 12);
    EXPECT_TRUE(sequence.PackShown());
    Tick(24);
    EXPECT_FALSE(sequence.PackShown());
    EXPECT_FALSE(scene.cardPackModel->activeSelf());
    Platform::GameObject::Destroy(panel.gameObject());
    Tick();
  }
}

// A picked card's rarity comes up while the card flies in, once: a pop-up that has hidden
// itself by the time the card rests stays hidden, and a card shown again at once keeps its
// rarity up though the pop-up of its first pick was still under way. The rarity's effect
// waits at the height of the card picked.
TEST_F(PackOpening, APickedCardsRarityComesUpOnItsWayInOnce) {
  CardsUI_UnlockUI* panel = CutOpen({cards[0], cards[1], cards[2]});
  ASSERT_NE(panel, nullptr) << "the cards were never laid out to be turned";
  CardsUI_UnlockAnimation& sequence = *panel->Sequence();
  const auto& spawned = sequence.SpawnedCards();
  CardCollection::CardsUI_3DCard& first = *spawned[0];
  Tap(OnScreen(sequence, first.transform()));
  ASSERT_EQ(sequence.SelectedCardIndex(), 0);
  EXPECT_TRUE(first.IsRarityShown()) << "the pop-up begins as it flies in";
  Tick(60);
  EXPECT_NEAR(sequence.SceneParts().rarityParticles->transform().position().y, first.transform().position().y, 0.01f);
  Tick(60 * 5);
  EXPECT_FALSE(first.IsRarityShown()) << "hidden by itself";
  Tick(60);
  EXPECT_FALSE(first.IsRarityShown()) << "and not brought back while the card rests";

  Tap(OnScreen(sequence, first.transform()));  // back to the layout
  ASSERT_EQ(sequence.SelectedCardIndex(), -1);
  Tick(30);
  CardCollection::CardsUI_3DCard& second = *spawned[1];
  Tap(OnScreen(sequence, second.transform()));
  ASSERT_EQ(sequence.SelectedCardIndex(), 1);
  Tick(24);  // turned; its pop-up is still under way
  ASSERT_TRUE(second.IsRevealed());
  Tap(OnScreen(sequence, second.transform()));
  ASSERT_EQ(sequence.SelectedCardIndex(), -1);
  Tick(2);
  Tap(OnScreen(sequence, second.transform()));
  ASSERT_EQ(sequence.SelectedCardIndex(), 1);
  Tick(60 * 6);
  EXPECT_TRUE(second.IsRarityShown()) << "shown at once, it stays: the first pick's pop-up was stopped";
  EXPECT_FLOAT_EQ(second.RarityOpacity(), 1.0f);
}

// Once every card is turned, a card picked from the hand flies in while the one inspected
// before drops below the screen, then comes back from beyond its right edge into the hand.
TEST_F(PackOpening, TheCardInspectedBeforeDropsOutAndComesBackFromTheCorner) {
  Turn(720, 1280);
  CardsUI_UnlockUI* panel = CutOpen({cards[0], cards[1], cards[2]});
  ASSERT_NE(panel, nullptr) << "the cards were never laid out to be turned";
  CardsUI_UnlockAnimation& sequence = *panel->Sequence();
  const auto& spawned = sequence.SpawnedCards();
  for (int i = 0; i < 3; ++i) {
    Tap(OnScreen(sequence, spawned[static_cast<std::size_t>(i)]->transform()));
    Tick(40);
    Tap(OnScreen(sequence, spawned[static_cast<std::size_t>(i)]->transform()));
    Tick(30);
  }
  ASSERT_TRUE(sequence.AreAllCardsRevealed());
  ASSERT_TRUE(panel->CollectCardsButton()->gameObject().activeSelf());
  Tap(OnScreen(sequence, spawned[0]->transform()));
  ASSERT_EQ(sequence.SelectedCardIndex(), 0);
  Tick(60);
  // The hand's first card, where it shows along the screen's bottom, below the reach of the
  // card at the top.
  const Platform::Vector3 showing = spawned[1]->transform().TransformPoint({0.0f, 1.0f, 0.0f});
  const Platform::Vector3 point = sequence.SceneParts().renderCamera->WorldToScreenPoint(showing);
  Tap({point.x, point.y});
  ASSERT_EQ(sequence.SelectedCardIndex(), 1);
  const Platform::Transform& before = spawned[0]->transform();
  const float width = static_cast<float>(Platform::Screen::width());
  bool droppedBelow = false, cameFromTheCorner = false;
  for (int frame = 0; frame < 120; ++frame) {
    Tick();
    const Platform::Vector2 at = OnScreen(sequence, before);
    if (at.y < 0.0f && !cameFromTheCorner) droppedBelow = true;
    if (droppedBelow && at.x > width) cameFromTheCorner = true;
  }
  EXPECT_TRUE(droppedBelow);
  EXPECT_TRUE(cameFromTheCorner);
  const Platform::Vector2 settled = OnScreen(sequence, before);
  EXPECT_GT(settled.x, width / 2.0f) << "in the hand, beside and below the card picked";
  EXPECT_LT(settled.x, width);
  EXPECT_GT(settled.y, 0.0f);
  EXPECT_LT(settled.y, static_cast<float>(Platform::Screen::height()) / 2.0f);
}

// The panel is one of the services overlay's screens: opened there, it holds the game's time
// while the pack plays on real time, and whichever way the player leaves, the screen goes.
// Played inside the services layer from a container (the first-time flow's), its end leaves
// the overlay screen the player came through.
TEST_F(PackOpening, ThePanelOpensOnTheServicesOverlayAndLeavesItByPopping) {
  Platform::GameObject& overlay = Platform::GameObject::Create("Overlay");
  overlay.SetActive(false);
  auto& screens = overlay.AddComponent<Quillarc::ScreenManager>();
  Quillarc::SDKScreenConfiguration below;
  below._screenType = Quillarc::ScreenType::SeasonPassScreen;
  below._portrait = below._landscape =
      Platform::Template("Below", [](Platform::GameObject& root) { root.AddComponent<Quillarc::SDKScreen>(); });
  screens._screenConfigurations = {below};
  CardCollection::AddCardScreens(screens);
  overlay.SetActive(true);
  using Quillarc::ScreenType;

  struct Case {
    const char* name;
    bool closeButton;
  };
  for (const Case c : {Case{"played to its end", false}, Case{"closed", true}}) {
    SCOPED_TRACE(c.name);
    CardsUI_UnlockAnimation::Results() = {cards[0], cards[1]};
    auto* panel = dynamic_cast<CardsUI_UnlockUI*>(screens.PushScreen(ScreenType::Cards_UnlockPack));
    ASSERT_NE(panel, nullptr);
    Platform::Ref<CardsUI_UnlockUI> held(panel);
    EXPECT_TRUE(screens.IsScreenActive(ScreenType::Cards_UnlockPack));
    ASSERT_NE(panel->Sequence(), nullptr) << "opened with its pack";
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f) << "the game holds still under the overlay";
    if (c.closeButton) {
      Tick(2);
      panel->CloseButton()->onClick().Invoke();
    } else {
      auto& fingers = Platform::GameObject::Create("Fingers").AddComponent<CardCollection::ScriptedPackOpening>();
      fingers.SetPanel(panel);
      for (int frame = 0; frame < 3000 && !fingers.Finished(); ++frame) Tick();
      EXPECT_TRUE(fingers.Finished()) << "the pack plays while the game's time stands still";
      Platform::GameObject::Destroy(fingers.gameObject());
    }
    Tick();
    EXPECT_FALSE(screens.IsScreenActive(ScreenType::Cards_UnlockPack));
    EXPECT_FALSE(held) << "the screen is gone";
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
  }

  screens.PushScreen(ScreenType::SeasonPassScreen);
  CardsUI_UnlockUI::IsInSDK() = true;
  CardsUI_UnlockAnimation::Results() = {cards[2], cards[3]};
  CardsUI_UnlockUI& contained = Panel();
  auto& fingers = Platform::GameObject::Create("Fingers").AddComponent<CardCollection::ScriptedPackOpening>();
  fingers.SetPanel(&contained);
  contained.gameObject().SetActive(true);
  for (int frame = 0; frame < 3000 && !fingers.Finished(); ++frame) Tick();
  EXPECT_TRUE(fingers.Finished());
  EXPECT_FALSE(screens.IsScreenActive(ScreenType::SeasonPassScreen)) << "the run's end leaves the screen on top";
  EXPECT_FALSE(screens.IsAnyScreenActive());
}

}  // namespace
}  // namespace CardsTests
