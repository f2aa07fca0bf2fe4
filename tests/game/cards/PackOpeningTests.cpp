// The pack opening played through its panel by a scripted swipe and taps: the cards turn in
// the pack's order, collect into the deck and the run ends; a hold and a cut in the same
// frame open the pack once; a pack of one card lays out without dividing by zero; and inside
// the services layer the run ends by itself and takes its mark with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <cmath>

#include "game/cards/PackOpeningFixture.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Haptics.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace CardsTests {
namespace {

TEST_F(PackOpening, AScriptedSwipeAndTapsTurnEveryCardInOrderAndGatherThemInTheDeck) {
  Platform::Haptics::Reset();
  CardsUI_UnlockAnimation::Results() = {cards[0], cards[1], cards[2]};
  CardsUI_UnlockUI& panel = Panel();
  auto& player = Platform::GameObject::Create("Fingers").AddComponent<CardCollection::ScriptedPackOpening>();
  player.SetPanel(&panel);
  std::vector<std::string> steps;
  player.OnStep.Add([&](const std::string& step) { steps.push_back(step); });
  panel.gameObject().SetActive(true);
  CardsUI_UnlockAnimation* sequence = panel.Sequence();
  ASSERT_NE(sequence, nullptr);
  std::vector<std::string> turned;
  sequence->OnCardTurned.Add([&](int, const ItemPtr& card) { turned.push_back(card->InstanceId); });
  bool left = false;
  auto leave = CardsUI_UnlockAnimation::OnLeaveButtonPressed().Add([&](bool) { left = true; });

  for (int frame = 0; frame < 3000 && !player.Finished(); ++frame) Tick();
  CardsUI_UnlockAnimation::OnLeaveButtonPressed().Remove(leave);
  EXPECT_TRUE(player.Finished());
  EXPECT_TRUE(left);
  EXPECT_EQ(turned, (std::vector<std::string>{"c0", "c1", "c2"}));
  EXPECT_EQ(steps, (std::vector<std::string>{"pack", "cut", "spread", "face up 1", "face up 2", "face up 3", "deck", "end"}));
  EXPECT_EQ(world.cards->removedFromCancelled, (std::vector<std::string>{"c0", "c1", "c2"}));
  EXPECT_TRUE(console.Contains(Platform::LogType::Log, "[UnlockRaycast] Swipe from left to right was successful"));
  EXPECT_FALSE(CardsUI_UnlockUI::InPackUnlockScreen());
  // The pack's, the reveal's and the collection's sounds, from the card collection's table.
  std::vector<std::string> sounds;
  for (const auto& entry : console.entries())
    if (entry.message.rfind("[Audio] Play sound: ", 0) == 0) sounds.push_back(entry.message.substr(20));
  const std::vector<std::string> expected{"audio/clips/whoosh", "audio/clips/cutout", "audio/clips/whoosh", "audio/clips/tick",
                                          "audio/clips/tick"};
  ASSERT_GE(sounds.size(), expected.size() + 3 + 2);
  EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + 5), expected) << "enter, cut, appear, spread, layout";
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "audio/clips/chime"), 3) << "each card below legendary revealed";
  EXPECT_EQ(sounds.back(), "audio/clips/tick") << "the deck's shuffle";
  // A light tap as each card lands in the spread and as each drops onto the deck; a firmer one
  // at each of the deck's three jumps.
  EXPECT_EQ(Platform::Haptics::Count(Platform::HapticImpulse::Light), 3 + 3);
  EXPECT_EQ(Platform::Haptics::Count(Platform::HapticImpulse::Medium), 3);
}

// The open-pack hint loops on the waiting pack until the cut, a face-down card under the
// finger asks to be tapped, and each turn sounds the inspector's flip, a new card its own.
TEST_F(PackOpening, HintsLeadTheFingerAndEveryTurnSoundsItsFlip) {
  CardsUI_UnlockAnimation::Results() = {cards[0], cards[1]};
  CardsUI_UnlockAnimation::ResultsAreNewCard() = {true, false};
  CardsUI_UnlockUI& panel = Panel();
  panel.gameObject().SetActive(true);
  CardsUI_UnlockAnimation* sequence = panel.Sequence();
  ASSERT_NE(sequence, nullptr);
  const auto& scene = sequence->SceneParts();
  // The sequence and its hint go when the run ends; the panel and its tap hint stay.
  Platform::Ref<Platform::FeedbackPlayer> openHint = scene.openPackIndicatorFeedback;
  Platform::FeedbackPlayer* tapHint = panel.TapToFlipFeedback();
  ASSERT_TRUE(openHint && tapHint && scene.leftHandIndicator && scene.rightHandIndicator);
  Tick(2);
  ASSERT_EQ(sequence->OpeningState(), State::WaitToOpen);
  Tick(60 * 5);  // 5 s untouched: a wrap at 2 s and at 4 s
  EXPECT_EQ(openHint->playCount(), 2);
  EXPECT_GE(sequence->LastPreviewProgress(), 0.0f);
  EXPECT_LT(sequence->LastPreviewProgress(), 1.0f);
  EXPECT_TRUE(scene.leftHandIndicator->activeSelf());
  EXPECT_FALSE(scene.rightHandIndicator->activeSelf());

  struct Turned {
    int newCardFeedbacks;
    float hintAlpha;
  };
  std::vector<Turned> turned;
  sequence->OnCardTurned.Add([&](int index, const ItemPtr&) {
    const auto* card = sequence->SpawnedCards()[static_cast<std::size_t>(index)].Get();
    turned.push_back({card->NewCardFeedback()->playCount(), sequence->TapToFlipTextAlpha()});
  });
  auto& player = Platform::GameObject::Create("Fingers").AddComponent<CardCollection::ScriptedPackOpening>();
  player.SetPanel(&panel);
  int cutPlays = -1, lastPlays = -1;
  player.OnStep.Add([&](const std::string& step) {
    if (step == "spread") cutPlays = openHint->playCount();
    if (step == "deck") lastPlays = openHint->playCount();
  });
  for (int frame = 0; frame < 3000 && !player.Finished(); ++frame) {
    Tick();
    if (cutPlays >= 0 && openHint) {
      EXPECT_FALSE(openHint->IsPlaying()) << "stopped by the cut";
    }
  }
  ASSERT_TRUE(player.Finished());
  EXPECT_GE(cutPlays, 2);
  EXPECT_EQ(lastPlays, cutPlays) << "never again once cut";
  EXPECT_GE(tapHint->playCount(), 1) << "a face-down card was picked";
  EXPECT_GE(tapHint->stopCount(), 1) << "and the hint stopped as it turned";
  ASSERT_EQ(turned.size(), 2u);
  EXPECT_EQ(turned[0].newCardFeedbacks, 1) << "the new card";
  EXPECT_EQ(turned[1].newCardFeedbacks, 0);
  for (const Turned& t : turned) EXPECT_EQ(t.hintAlpha, 0.0f) << "the tap hint hides while a turned card is looked at";
  std::vector<std::string> sounds;
  for (const auto& entry : console.entries())
    if (entry.message.rfind("[Audio] Play sound: ", 0) == 0) sounds.push_back(entry.message.substr(20));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "audio/clips/impact_light"), 2) << "one flip sound a turn";
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "audio/clips/stinger"), 1) << "one new card";
  CardsUI_UnlockAnimation::ResultsAreNewCard().clear();
}

TEST_F(PackOpening, ASwipeStartingLowOnTheScreenNeverCuts) {
  CardsUI_UnlockAnimation::Results() = {cards[0], cards[1]};
  CardsUI_UnlockUI& panel = Panel();
  panel.gameObject().SetActive(true);
  CardsUI_UnlockAnimation* sequence = panel.Sequence();
  Tick(2);
  ASSERT_EQ(sequence->OpeningState(), State::WaitToOpen);
  sequence->_bottomLimitToCut = 0.95f;  // the pack's top now lies in the ignored part
  Cut(*sequence);
  EXPECT_EQ(sequence->OpeningState(), State::WaitToOpen);
}

// The finger held 1.5 s on the pack and the cut's last target in the same frame: one reveal.
TEST_F(PackOpening, AHoldAndACutInOneFrameRevealTheCardsOnce) {
  CardsUI_UnlockAnimation::Results() = {cards[0], cards[1]};
  CardsUI_UnlockUI& panel = Panel();
  panel.gameObject().SetActive(true);
  CardsUI_UnlockAnimation* sequence = panel.Sequence();
  Tick(2);
  const auto& scene = sequence->SceneParts();
  auto screen = [&](Platform::Transform& at) {
    const Platform::Vector3 p = scene.renderCamera->WorldToScreenPoint(at.position());
    return Platform::Vector2{p.x, p.y};
  };
  // Frames of 0.4 s: the hold passes 1.5 s in the very frame the swipe reaches the last target.
  Platform::Touchscreen::BeginTouch(1, screen(scene.leftCollider->transform()));
  engine->Tick(0.4f);
  Platform::Touchscreen::MoveTouch(1, screen(scene.middleCollider->transform()));
  for (int i = 0; i < 3; ++i) engine->Tick(0.4f);
  ASSERT_EQ(sequence->OpeningState(), State::WaitToOpen);
  Platform::Touchscreen::MoveTouch(1, screen(scene.rightCollider->transform()));
  engine->Tick(0.4f);
  Platform::Touchscreen::EndTouch(1);
  EXPECT_EQ(sequence->OpeningState(), State::SpawnCards);
  EXPECT_EQ(console.Count(Platform::LogType::Log, "Swipe from left to right was successful"), 1u);
  EXPECT_EQ(console.Count(Platform::LogType::Log, "[CardOpening] Reveal cards at speed"), 1u);
  Tick(240);
  EXPECT_EQ(sequence->OpeningState(), State::TurningCards);
}

TEST_F(PackOpening, APackOfOneCardLaysOutWithoutDividingByZero) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{1280, 720}, Case{720, 1280}}) {
    SCOPED_TRACE(c.width);
    Turn(c.width, c.height);
    CardsUI_UnlockAnimation::Results() = {cards[2]};
    CardsUI_UnlockUI& panel = Panel();
    panel.gameObject().SetActive(true);
    Tick(2);
    CardsUI_UnlockAnimation* sequence = panel.Sequence();
    ASSERT_EQ(sequence->LayoutPositions().size(), 1u);
    for (const auto& point : sequence->LayoutPositions()) EXPECT_TRUE(std::isfinite(point.x));
    for (const auto& offset : sequence->SpreadOffsets()) EXPECT_TRUE(std::isfinite(offset.x));
    Platform::GameObject::Destroy(panel.gameObject());
    Tick();
  }
}

// As a sequence starts it places the tap hint's holder for the screen's shape and shows it,
// and puts the corner decorations in the view's bottom corners; the cards it deals keep their
// rarity display and new-card feedback in its own rotation while they lie face down and turn.
TEST_F(PackOpening, TheHintAndCornersFitTheScreenAndTheRarityDisplayKeepsTheSequencesRotation) {
  struct Case {
    int width, height;
    float hintHeight;
  };
  for (const Case c : {Case{1280, 720, 0.125f}, Case{720, 1280, 0.25f}}) {
    SCOPED_TRACE(c.width);
    Turn(c.width, c.height);
    CardsUI_UnlockAnimation::Results() = {cards[0], cards[1]};
    CardsUI_UnlockUI& panel = Panel();
    panel.gameObject().SetActive(true);
    Platform::Transform* hint = panel.TapToFlipText()->transform().parent();
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->gameObject().activeSelf()) << "hidden until the sequence starts and places it";
    Tick();
    CardsUI_UnlockAnimation* sequence = panel.Sequence();
    ASSERT_NE(sequence, nullptr);
    const auto* rect = Platform::UI::RectTransform::Find(hint->gameObject());
    ASSERT_NE(rect, nullptr);
    EXPECT_TRUE(hint->gameObject().activeSelf());
    EXPECT_EQ(rect->anchorMin(), (Platform::Vector2{0.5f, c.hintHeight}));
    EXPECT_EQ(rect->anchorMax(), (Platform::Vector2{0.5f, c.hintHeight}));
    EXPECT_EQ(rect->anchoredPosition(), (Platform::Vector2{0.0f, 0.0f}));

    const auto& scene = sequence->SceneParts();
    ASSERT_EQ(scene.bottomLeftCornerObjects.size(), 1u);
    ASSERT_EQ(scene.bottomRightCornerObjects.size(), 1u);
    const Platform::Vector3 left = scene.renderCamera->WorldToScreenPoint(scene.bottomLeftCornerObjects[0]->position());
    const Platform::Vector3 right = scene.renderCamera->WorldToScreenPoint(scene.bottomRightCornerObjects[0]->position());
    EXPECT_NEAR(left.x, 0.0f, 1.0f);
    EXPECT_NEAR(left.y, 0.0f, 1.0f);
    EXPECT_NEAR(right.x, static_cast<float>(c.width), 1.0f);
    EXPECT_NEAR(right.y, 0.0f, 1.0f);
    EXPECT_GT(left.z, 0.0f) << "in front of the camera";
    const bool portrait = c.width < c.height;
    EXPECT_EQ(scene.backgroundBottomParticles->localScale().x, portrait ? 0.5f : 1.0f) << "halved in portrait only";

    Tick(2);
    for (const auto& card : sequence->SpawnedCards()) {
      ASSERT_TRUE(card && card->RarityRect());
      EXPECT_GT(Platform::Quaternion::Angle(card->transform().rotation(), sequence->transform().rotation()), 170.0f) << "face down";
      EXPECT_LT(Platform::Quaternion::Angle(card->NewCardFeedback()->transform().rotation(), sequence->transform().rotation()), 0.01f);
      EXPECT_TRUE(card->NewCardFeedback()->initialised());
      card->ShowRarity();
    }
    Tick();
    for (const auto& card : sequence->SpawnedCards()) {
      EXPECT_TRUE(card->RarityRect()->gameObject().activeSelf());
      EXPECT_LT(Platform::Quaternion::Angle(card->RarityRect()->rotation(), sequence->transform().rotation()), 0.01f);
      card->HideRarity();
      EXPECT_FALSE(card->RarityRect()->gameObject().activeSelf());
    }
    Platform::GameObject::Destroy(panel.gameObject());
    Tick();
  }
}

TEST_F(PackOpening, InsideTheServicesLayerTheRunEndsOnItsOwnAndClearsItsMark) {
  CardsUI_UnlockAnimation::Results() = {cards[0], cards[3]};
  CardsUI_UnlockUI::IsInSDK() = true;
  CardsUI_UnlockUI& panel = Panel();
  auto& player = Platform::GameObject::Create("Fingers").AddComponent<CardCollection::ScriptedPackOpening>();
  player.SetPanel(&panel);
  std::vector<bool> leaves;
  auto leave = CardsUI_UnlockAnimation::OnLeaveButtonPressed().Add([&](bool collection) { leaves.push_back(collection); });
  panel.gameObject().SetActive(true);
  for (int frame = 0; frame < 3000 && !player.Finished(); ++frame) Tick();
  CardsUI_UnlockAnimation::OnLeaveButtonPressed().Remove(leave);
  EXPECT_TRUE(player.Finished());
  EXPECT_EQ(leaves, std::vector<bool>{false});
  EXPECT_FALSE(CardsUI_UnlockUI::IsInSDK());
  EXPECT_EQ(panel.Sequence(), nullptr);
  EXPECT_FALSE(panel.GoToCollectionButton()->gameObject().activeSelf());
}

// Two devices in one process open their packs at once: each sequence deals its own
// device's cards, and each device hears only its own run end.
TEST_F(PackOpening, EachDeviceOpensItsOwnPackAndHearsOnlyItsOwnEnd) {
  CardsUI_UnlockAnimation::Results() = {cards[0], cards[1]};
  CardsUI_UnlockUI& first = Panel();
  std::vector<bool> firstLeaves;
  auto firstLeave = CardsUI_UnlockAnimation::OnLeaveButtonPressed().Add([&](bool c) { firstLeaves.push_back(c); });
  auto& firstFingers = Platform::GameObject::Create("Fingers").AddComponent<CardCollection::ScriptedPackOpening>();
  firstFingers.SetPanel(&first);
  first.gameObject().SetActive(true);

  Platform::Engine other;
  engine->MakeCurrent();  // a new engine is the current one; this device stays so
  CardWorld otherWorld;
  CardsUI_UnlockUI* second = nullptr;
  CardCollection::ScriptedPackOpening* secondFingers = nullptr;
  std::vector<bool> secondLeaves;
  Platform::EventHandle secondLeave;
  {
    Platform::EngineScope in(other);
    other.Boot();
    Platform::Screen::SetResolution(1280, 720);
    Cards::Install(otherWorld.Lookups());
    EXPECT_TRUE(CardsUI_UnlockAnimation::Results().empty()) << "the other device's run is not this one's";
    EXPECT_EQ(CardsUI_UnlockUI::CardPack(), nullptr);
    otherWorld.inventory->Define(Item("pack_starter", "packs"));
    otherWorld.inventory->Define(Item("card_x", "cards", {{"rarity", "legendary"}}));
    CardsUI_UnlockUI::CardPack() = otherWorld.inventory->Own("pack_starter", "q1");
    CardsUI_UnlockAnimation::Results() = {otherWorld.inventory->Own("card_x", "x1"), otherWorld.inventory->Own("card_x", "x2"),
                                          otherWorld.inventory->Own("card_x", "x3")};
    secondLeave = CardsUI_UnlockAnimation::OnLeaveButtonPressed().Add([&](bool c) { secondLeaves.push_back(c); });
    second = &Panel();
    secondFingers = &Platform::GameObject::Create("Fingers").AddComponent<CardCollection::ScriptedPackOpening>();
    secondFingers->SetPanel(second);
    second->gameObject().SetActive(true);
  }
  std::vector<std::string> firstDealt, secondDealt;
  for (int frame = 0; frame < 3000 && !(firstFingers.Finished() && secondFingers->Finished()); ++frame) {
    Tick();
    if (firstDealt.empty() && first.Sequence())
      for (const auto& card : first.Sequence()->SpawnedCards()) firstDealt.push_back(card->Card()->InstanceId);
    Platform::EngineScope in(other);
    other.Tick(1.0f / 60.0f);
    if (secondDealt.empty() && second->Sequence())
      for (const auto& card : second->Sequence()->SpawnedCards()) secondDealt.push_back(card->Card()->InstanceId);
  }
  EXPECT_TRUE(firstFingers.Finished());
  EXPECT_TRUE(secondFingers->Finished());
  EXPECT_EQ(firstDealt, (std::vector<std::string>{"c0", "c1"}));
  EXPECT_EQ(secondDealt, (std::vector<std::string>{"x1", "x2", "x3"}));
  EXPECT_EQ(firstLeaves, std::vector<bool>{false});
  EXPECT_EQ(secondLeaves, std::vector<bool>{false});
  CardsUI_UnlockAnimation::OnLeaveButtonPressed().Remove(firstLeave);
  Platform::EngineScope in(other);
  CardsUI_UnlockAnimation::OnLeaveButtonPressed().Remove(secondLeave);
}

// The pack's pictures never come: after 15 s the run ends and the panel closes, rather than
// stay up loading with the player held in the hub.
TEST_F(PackOpening, APackWhosePicturesNeverComeClosesThePanelAfterFifteenSeconds) {
  auto& textures = Platform::GameObject::Create("Textures").AddComponent<HeldTextures>();
  world.inventory->Define(Item("pack_pictured", "packs", {{"texture", "u/pack.png"}, {"mask", "u/mask.png"}}));
  CardsUI_UnlockUI::CardPack() = world.inventory->Own("pack_pictured", "p2");
  CardsUI_UnlockAnimation::Results() = {cards[0], cards[1]};
  CardsUI_UnlockUI& panel = Panel();
  std::vector<bool> leaves;
  auto leave = CardsUI_UnlockAnimation::OnLeaveButtonPressed().Add([&](bool c) { leaves.push_back(c); });
  panel.gameObject().SetActive(true);
  Tick(60 * 14);
  ASSERT_NE(panel.Sequence(), nullptr);
  EXPECT_TRUE(panel.Sequence()->LoadingTexture());
  EXPECT_TRUE(CardsUI_UnlockUI::InPackUnlockScreen());
  Tick(60 * 2);
  CardsUI_UnlockAnimation::OnLeaveButtonPressed().Remove(leave);
  EXPECT_EQ(leaves, std::vector<bool>{false});
  EXPECT_EQ(panel.Sequence(), nullptr) << "the run is gone";
  EXPECT_FALSE(CardsUI_UnlockUI::InPackUnlockScreen());
  EXPECT_EQ(textures.References("u/pack.png"), 0) << "and its pictures are let go";
}

// The cards drop one by one onto the smallest deck, shaking the deck's own cards as they
// land; the deck jumps into place, every card straightens onto the deck's axis and the row
// steps left, last card first; the collection button waits just below the deck, and the
// owned pack is offered with its count.
TEST_F(PackOpening, TheCardsSettleOnTheDeckAndTheWaysOnWaitBelowIt) {
  CardsUI_UnlockAnimation::Results() = {cards[0], cards[1], cards[2]};
  CardsUI_UnlockUI& panel = Panel();
  float deepestShake = 0.0f;
  PlayToTheDeck(
      panel,
      [&] {
        CardsUI_UnlockAnimation* sequence = panel.Sequence();
        ASSERT_NE(sequence, nullptr);
        EXPECT_EQ(sequence->OpeningState(), State::Ending);
        EXPECT_EQ(sequence->DeckSelected(), 0) << "nothing owned before the pack";
        Platform::GameObject* deck = sequence->CardsDeckObject();
        ASSERT_TRUE(deck && deck->activeSelf());
        // The smallest deck rests in the middle of the view after its three jumps.
        const Platform::Vector3 middle = sequence->SceneParts().renderCamera->WorldToScreenPoint(sequence->DeckParent()->position());
        EXPECT_NEAR(middle.x, 640.0f, 0.5f);
        EXPECT_NEAR(middle.y, 360.0f, 0.5f);
        // Last card first, then the deck's own two; each straight on the axis, one step left of the one before.
        const Platform::Transform& stack = deck->transform();
        ASSERT_EQ(stack.childCount(), 5);
        const auto& spawned = sequence->SpawnedCards();
        EXPECT_EQ(&stack.GetChild(0), &spawned[2]->transform());
        EXPECT_EQ(&stack.GetChild(1), &spawned[1]->transform());
        EXPECT_EQ(&stack.GetChild(2), &spawned[0]->transform());
        EXPECT_EQ(stack.GetChild(3).gameObject().GetName(), "DeckCard0");
        for (int j = 0; j < stack.childCount(); ++j) {
          SCOPED_TRACE(j);
          const Platform::Transform& child = stack.GetChild(j);
          EXPECT_NEAR(child.localPosition().x, -0.1f * static_cast<float>(j), 1e-4f);
          EXPECT_NEAR(child.localPosition().y, 0.0f, 1e-4f);
          EXPECT_LT(Platform::Quaternion::Angle(child.localRotation(), Platform::Quaternion::Euler(0.0f, 180.0f, 0.0f)), 0.05f)
              << "face down and straight once the last jump has settled it";
        }
        // The collection button sits just below the deck's lower edge.
        Platform::UI::Button* collection = panel.GoToCollectionButton();
        ASSERT_TRUE(collection->gameObject().activeSelf());
        const auto* parentRect = Platform::UI::RectTransform::Find(collection->transform().parent()->gameObject());
        ASSERT_NE(parentRect, nullptr);
        Platform::Vector2 below;
        ASSERT_TRUE(sequence->CalculateDeckBottomEdgePoint(*parentRect, below));
        const auto& button = Platform::UI::RectTransform::Of(collection->gameObject());
        const float height = parentRect->rect().height;
        EXPECT_EQ(height, 720.0f);
        EXPECT_LT(below.y, 0.0f) << "the deck's lower edge is below the middle";
        EXPECT_NEAR(button.anchoredPosition().y, std::clamp(below.y - 0.6f * button.rect().height, -0.4f * height, 0.0f), 1e-3f);
        EXPECT_NE(button.anchoredPosition().y, -145.0f);
        // One pack is still owned: the next pack is offered with the count.
        EXPECT_TRUE(panel.GoToNextPackButton()->gameObject().activeSelf());
        ASSERT_TRUE(panel.CardPacksRemainingText()->gameObject().activeSelf());
        EXPECT_EQ(panel.CardPacksRemainingText()->text(), "1 packs left");
        EXPECT_TRUE(panel.BackButton()->gameObject().activeSelf());
        EXPECT_EQ(sequence->SceneParts().itemInspector->ItemToInspect(), &stack) << "the player turns the deck";
      },
      [&](CardsUI_UnlockAnimation& sequence) {
        if (Platform::GameObject* deck = sequence.CardsDeckObject())
          deepestShake = std::min(deepestShake, deck->transform().GetChild(deck->transform().childCount() - 1).localPosition().x);
      });
  // Each of the three drops shakes the deck's own cards leftwards by at least 0.025.
  EXPECT_LE(deepestShake, -3 * 0.025f);
  EXPECT_GE(deepestShake, -3 * 0.125f * 1.1f);
}

// The deck's point below goes with the deck: off the screen it is refused, and the button
// keeps its place.
TEST_F(PackOpening, ThePointBelowTheDeckIsRefusedOffTheScreen) {
  CardsUI_UnlockAnimation::Results() = {cards[0], cards[1]};
  CardsUI_UnlockUI& panel = Panel();
  PlayToTheDeck(panel, [&] {
    CardsUI_UnlockAnimation* sequence = panel.Sequence();
    ASSERT_NE(sequence, nullptr);
    const auto& parentRect = Platform::UI::RectTransform::Of(*panel.CollectionButtonRow());
    struct Case {
      float viewportY;
      bool onScreen;
    };
    for (const Case c : {Case{0.5f, true}, Case{0.9f, true}, Case{1.6f, false}, Case{-0.5f, false}}) {
      SCOPED_TRACE(c.viewportY);
      const Platform::Camera& camera = *sequence->SceneParts().renderCamera;
      const Platform::Vector3 at = sequence->DeckParent()->position();
      const float distance = camera.WorldToScreenPoint(at).z;
      sequence->DeckParent()->SetPosition(camera.ScreenToWorldPoint({640.0f, 720.0f * c.viewportY, distance}));
      Platform::Vector2 below{99.0f, 99.0f};
      EXPECT_EQ(sequence->CalculateDeckBottomEdgePoint(parentRect, below), c.onScreen);
      EXPECT_EQ(below.x, 0.0f);
      if (c.onScreen) EXPECT_LT(below.y, 720.0f * (c.viewportY - 0.5f)) << "below the deck's middle";
    }
  });
}

// The deck picture follows the collection the player had: the larger ones slide in with
// their own sound, the smallest is simply there.
TEST_F(PackOpening, TheDeckPictureGrowsWithTheCollectionOwnedBefore) {
  struct Case {
    std::int32_t before;
    int deck;
  };
  int smallestTicks = -1;
  for (const Case c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{20, 1}, Case{21, 2}, Case{500, 2}}) {
    SCOPED_TRACE(c.before);
    CardsUI_UnlockAnimation::CardsUnlockedBeforePack() = c.before;
    CardsUI_UnlockAnimation::Results() = {cards[0], cards[1]};
    CardsUI_UnlockUI& panel = Panel();
    const std::size_t logged = console.entries().size();
    PlayToTheDeck(panel, [&] {
      CardsUI_UnlockAnimation* sequence = panel.Sequence();
      ASSERT_NE(sequence, nullptr);
      EXPECT_EQ(sequence->DeckSelected(), c.deck);
      const auto& decks = sequence->SceneParts().cardDecks;
      for (int k = 0; k < 3; ++k) EXPECT_EQ(decks[static_cast<std::size_t>(k)].deck->activeSelf(), k == c.deck) << k;
      EXPECT_EQ(sequence->CardsDeckObject()->transform().childCount(), 2 + 2 * (c.deck + 1));
    });
    int ticks = 0;
    for (std::size_t i = logged; i < console.entries().size(); ++i)
      if (console.entries()[i].message == "[Audio] Play sound: audio/clips/tick") ++ticks;
    // The shuffle-in's tick beside the run's others, for the sliding decks only.
    if (c.deck == 0 && smallestTicks < 0) smallestTicks = ticks;
    EXPECT_EQ(ticks, smallestTicks + (c.deck > 0 ? 1 : 0));
    Platform::GameObject::Destroy(panel.gameObject());
    Tick();
  }
  CardsUI_UnlockAnimation::CardsUnlockedBeforePack() = 0;
}

// Each card turned becomes the one the options act on; the next pack hides both rows and
// slides the deck away, and the panel's next start shows the ways again with a fresh
// packs-left text. Without a pack left, the next pack is not offered.
// The loading indicator fades in as a run starts and out, then off, when the pack shows; the
// close button ends the run.
TEST_F(PackOpening, TheLoadingIndicatorFadesAndTheCloseButtonEndsTheRun) {
  CardsUI_UnlockAnimation::Results() = {cards[0], cards[1]};
  CardsUI_UnlockUI& panel = Panel();
  panel.gameObject().SetActive(true);
  Platform::UI::CanvasGroup* indicator = panel.LoadingIndicator();
  ASSERT_NE(indicator, nullptr);
  EXPECT_TRUE(indicator->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(indicator->alpha(), 0.0f);
  Tick(15);
  EXPECT_GT(indicator->alpha(), 0.0f);
  EXPECT_LT(indicator->alpha(), 1.0f) << "half a second to come in";
  Tick(20);
  EXPECT_FLOAT_EQ(indicator->alpha(), 1.0f);
  // What the sequence calls once the pack's pictures are in (this pack has none to wait for).
  panel.ShowLoadingIndicator(false);
  Tick(15);
  EXPECT_TRUE(indicator->gameObject().activeSelf());
  EXPECT_LT(indicator->alpha(), 1.0f);
  Tick(20);
  EXPECT_FALSE(indicator->gameObject().activeSelf()) << "off once faded out";

  Platform::Ref<CardsUI_UnlockAnimation> sequence(panel.Sequence());
  ASSERT_TRUE(sequence);
  panel.CloseButton()->onClick().Invoke();
  Tick();
  EXPECT_FALSE(sequence) << "the run is gone";
  EXPECT_EQ(panel.Sequence(), nullptr);
}

TEST_F(PackOpening, TheButtonRowsFollowTheViewedCardAndTheNextPack) {
  CardsUI_UnlockAnimation::Results() = {cards[0], cards[1]};
  CardsUI_UnlockUI& panel = Panel();
  std::vector<ItemPtr> viewed;
  PlayToTheDeck(panel, [&] {
    CardsUI_UnlockAnimation* sequence = panel.Sequence();
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(panel.CurrentViewedCard(), cards[1]) << "the last card turned";
    EXPECT_TRUE(panel.ButtonOptionsRow()->activeSelf());
    EXPECT_TRUE(panel.CollectionButtonRow()->activeSelf());
    EXPECT_FALSE(panel.BurnReward()->enabled());
    EXPECT_FALSE(panel.CardsLeftContainer()->activeSelf()) << "hidden as the pack opened";
  });
  CardsUI_UnlockAnimation* old = panel.Sequence();
  ASSERT_NE(old, nullptr);
  Platform::Ref<CardsUI_UnlockAnimation> first(old);
  panel.GoToNextPackButton()->onClick().Invoke();
  EXPECT_TRUE(old->inResetState);
  EXPECT_FALSE(panel.ButtonOptionsRow()->activeSelf());
  EXPECT_FALSE(panel.CollectionButtonRow()->activeSelf());
  EXPECT_TRUE(panel.LoadingIndicatorShown());
  EXPECT_TRUE(panel.LoadingIndicator()->gameObject().activeSelf()) << "back for the next pack's pictures";
  const float from = old->DeckParent()->localPosition().y;
  Tick(23);
  const float halfway = old->DeckParent()->localPosition().y;
  EXPECT_GT(halfway, from);
  EXPECT_LT(halfway, 20.0f) << "the deck slides up over 0.75 s";
  Tick(30);
  EXPECT_NEAR(old->DeckParent()->localPosition().y, 20.0f, 1e-4f);

  world.inventory->owned.Erase("p1");
  CardsUI_UnlockAnimation::Results() = {cards[2], cards[3]};
  CardsUI_UnlockUI::OnManualStartRequest().Invoke();
  Tick();
  EXPECT_FALSE(first) << "the old run gives way to a fresh one";
  ASSERT_NE(panel.Sequence(), nullptr);
  EXPECT_TRUE(panel.CollectionButtonRow()->activeSelf());
  EXPECT_FALSE(panel.CardPacksRemainingText()->gameObject().activeSelf());
  EXPECT_EQ(panel.CardPacksRemainingText()->text(), "{0} packs left");
  bool ended = false;
  auto& player = Platform::GameObject::Create("MoreFingers").AddComponent<CardCollection::ScriptedPackOpening>();
  player.SetPanel(&panel);
  player.OnStep.Add([&](const std::string& step) {
    if (step != "deck") return;
    ended = true;
    EXPECT_EQ(panel.CurrentViewedCard(), cards[3]);
    EXPECT_FALSE(panel.GoToNextPackButton()->gameObject().activeSelf()) << "no pack left";
    EXPECT_FALSE(panel.CardPacksRemainingText()->gameObject().activeSelf());
    EXPECT_TRUE(panel.GoToCollectionButton()->gameObject().activeSelf());
  });
  for (int frame = 0; frame < 3000 && !ended; ++frame) Tick();
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace CardsTests
