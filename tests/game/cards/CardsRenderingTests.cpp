// The collection's row of cards as the game instantiates it: one card per rarity, the
// highest first, copies made as rarities grow, the camera stepping between them, focus,
// the forge background and the crush's flying pieces.

#include <gtest/gtest.h>

#include <cmath>

#include "game/cards/CardsFixture.hpp"
#include "game/cards/view/CardScenePicture.hpp"
#include "game/cards/view/CardsRendering.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/math/Random.hpp"

namespace CardsTests {
namespace {

using CardCollection::CardsRendering;

// Adds the card scene to the booted engine. The tests drive it through the renderer the scene
// registers as its instance, and read back card positions, indexes and colours.
class CardRow : public CardsFixture {
 protected:
  CardRow() {
    // Screen size and random seed are fixed before the scene exists, so that whatever depends on
    // them, such as random flight distances, repeats from run to run.
    Platform::Screen::SetResolution(1280, 720);
    Platform::Random::InitState(7);
    root = Platform::Object::Instantiate(CardsRendering::SceneTemplate());
    // The instance is there only once the template has been instantiated, so the order of these
    // two lines matters.
    rendering = CardsRendering::Instance();
  }
  // A derived destructor runs before the base one, so the scene is gone before CardsFixture resets
  // the engine.
  ~CardRow() override {
    if (root) Platform::Object::DestroyImmediate(root);
  }

  // Defines an item and owns one copy of it: "c1" gives the instance "c1-1". The name is set by
  // hand because Shown() identifies cards by it.
  ItemPtr Card(const std::string& name, const std::string& rarity) {
    auto definition = Item(name, "cards", {{"rarity", rarity}});
    definition->Name = name;
    world.inventory->Define(definition);
    return world.inventory->Own(name, name + "-1");
  }
  // Lists the active cards from first to last. An active card without an item appears as "?", so a
  // blank card on show makes a comparison fail instead of going unnoticed.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (const auto& card : rendering->RenderCards())
      if (card && card->gameObject().activeSelf()) names.push_back(card->Card() ? card->Card()->Name : "?");
    return names;
  }
  float CameraX() const { return rendering->RenderCamera()->transform().position().x; }

  Platform::GameObject* root = nullptr;
  CardsRendering* rendering = nullptr;
};

TEST_F(CardRow, OneCardPerRarityHighestFirstWithCopiesAsRaritiesGrow) {
  ASSERT_NE(rendering, nullptr);
  ASSERT_EQ(rendering->RenderCards().size(), 1u) << "the scene's one template card";
  // Four cards but three rarities: c1 and c2 share one place in the row, and the first of them in
  // the list is shown.
  const std::vector<ItemPtr> three{Card("c1", "common"), Card("r1", "Rare"), Card("c2", "common"), Card("l1", "legendary")};
  rendering->SetupCardsToRender(&three, true);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"l1", "r1", "c1"}));
  // The index counts from zero, so three cards on show end at 2.
  EXPECT_EQ(rendering->LastEnabledIndex(), 2);
  const float second = rendering->RenderCards()[1]->transform().position().x;
  EXPECT_FLOAT_EQ(second - rendering->RenderCards()[0]->transform().position().x, rendering->_xPerIndex);

  // Two more rarities: two more copies, each a step beyond the last card.
  std::vector<ItemPtr> five = three;
  five.push_back(Card("e1", "epic"));
  five.push_back(Card("u1", "uncommon"));
  rendering->SetupCardsToRender(&five, true);
  // The order comes from the rarities and not from the list, where epic and uncommon were added
  // last.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"l1", "e1", "r1", "u1", "c1"}));
  const float third = rendering->RenderCards()[2]->transform().position().x;
  // The step between cards is 4 units, so the fourth and fifth cards lie 4 and 8 beyond the third.
  EXPECT_FLOAT_EQ(rendering->RenderCards()[3]->transform().position().x, third + 4.0f);
  EXPECT_FLOAT_EQ(rendering->RenderCards()[4]->transform().position().x, third + 8.0f);

  // Fewer rarities hide the cards not needed; none leaves an empty row.
  const std::vector<ItemPtr> one{three[0]};
  rendering->SetupCardsToRender(&one, true);
  EXPECT_EQ(Shown(), std::vector<std::string>{"c1"});
  // A null list is taken as an empty one, and -1 then says that no card is enabled.
  rendering->SetupCardsToRender(nullptr, true);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(rendering->LastEnabledIndex(), -1);
  rendering->AdjustIndex(3, 0.0f);
  // On an empty row the index is held at 0 and does not follow the last index down to -1. Index 0
  // therefore does not prove that a card exists; CurrentCard() has to be checked for null.
  EXPECT_EQ(rendering->Index(), 0);
  EXPECT_EQ(rendering->CurrentCard(), nullptr);
}

TEST_F(CardRow, TheCameraStepsBetweenRaritiesAndRefusesASecondMoveUnderWay) {
  const std::vector<ItemPtr> cards{Card("c1", "common"), Card("r1", "rare"), Card("l1", "legendary")};
  rendering->SetupCardsToRender(&cards, true);
  rendering->SwitchRendering(true);
  const float base = rendering->_basePositionX;
  EXPECT_FLOAT_EQ(CameraX(), base);
  // Five steps from 0 are cut to the last index, 2. The index changes at once, while the camera
  // takes half a second to follow.
  rendering->AdjustIndex(5, 0.5f);
  EXPECT_EQ(rendering->Index(), 2);
  EXPECT_TRUE(rendering->IsLastIndex());
  EXPECT_EQ(rendering->CurrentCard(), cards[0]) << "the last card shows the lowest rarity";
  EXPECT_EQ(rendering->GetCurrentRarity(), "common");
  Tick();
  ASSERT_TRUE(rendering->IsMoveTweening());
  rendering->AdjustIndex(-1, 0.5f);
  EXPECT_EQ(rendering->Index(), 2) << "ignored while the camera moves";
  // 40 frames at 60 a second are about 0.67 s, enough to finish the 0.5 s move.
  Tick(40);
  EXPECT_FALSE(rendering->IsMoveTweening());
  EXPECT_FLOAT_EQ(CameraX(), base + 2 * rendering->_xPerIndex);
  // A negative index is raised to 0, and a duration of 0 puts the camera in place without a frame
  // having to run.
  rendering->SetIndex(-3, 0.0f);
  EXPECT_EQ(rendering->Index(), 0);
  EXPECT_FLOAT_EQ(CameraX(), base);
  EXPECT_EQ(rendering->GetRarityIndex("RARE"), 1);
  // An unknown rarity gives 0, the same answer as the rarity in front, so the result alone does
  // not tell whether it was found.
  EXPECT_EQ(rendering->GetRarityIndex("holo"), 0);

  // A new list with the camera sent home starts again at the first card.
  rendering->SetIndex(2, 0.0f);
  rendering->SetupCardsToRender(&cards, true);
  EXPECT_EQ(rendering->Index(), 0);
  EXPECT_EQ(rendering->CurrentCard(), cards[2]);
}

TEST_F(CardRow, FocusFindsOnlyACardInUse) {
  const std::vector<ItemPtr> cards{Card("c1", "common"), Card("r1", "rare"), Card("l1", "legendary")};
  rendering->SetupCardsToRender(&cards, true);
  rendering->FocusRarity("Rare");
  EXPECT_EQ(rendering->Index(), 1);
  const float base = rendering->_basePositionX;
  const auto& row = rendering->RenderCards();
  // The rare card has index 1, so it keeps its usual place one step of 4 from the base.
  EXPECT_FLOAT_EQ(row[1]->transform().localPosition().x, base + 4.0f) << "the focused card stays before the camera";
  // Focus pushes the neighbours from 4 to 10 units away: the first card goes from base to base -
  // 6, the third from base + 8 to base + 14.
  EXPECT_FLOAT_EQ(row[0]->transform().localPosition().x, base + 4.0f - 10.0f);
  EXPECT_FLOAT_EQ(row[2]->transform().localPosition().x, base + 4.0f + 10.0f);
  rendering->Unfocus(0.2f);
  // 30 frames are half a second, longer than the 0.2 s return.
  Tick(30);
  EXPECT_NEAR(row[0]->transform().localPosition().x, base, 1e-3);
  EXPECT_NEAR(row[2]->transform().localPosition().x, base + 8.0f, 1e-3);

  // The hidden third card still holds the legendary of the earlier list: it is not focused.
  const std::vector<ItemPtr> two{cards[0], cards[1]};
  rendering->SetupCardsToRender(&two, true);
  rendering->FocusRarity("legendary");
  // The row is now rare, then common. A match on the hidden card would have moved the index away
  // from 0.
  EXPECT_EQ(rendering->Index(), 0);
  rendering->FocusRarity("holo");
  EXPECT_EQ(rendering->Index(), 0);
}

TEST_F(CardRow, SwitchingOffAndOnAgainShowsTheSameRowAtTheScreensSize) {
  const std::vector<ItemPtr> cards{Card("c1", "common"), Card("e1", "epic")};
  rendering->SetupCardsToRender(&cards, true);
  rendering->SwitchRendering(false);
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(rendering->InspectRenderTexture()->IsCreated());
  // The size changes while rendering is off, so the texture created on switching back has to take
  // the new one.
  Platform::Screen::SetResolution(800, 600);
  rendering->SwitchRendering(true);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"e1", "c1"}));
  EXPECT_TRUE(rendering->InspectRenderTexture()->IsCreated());
  EXPECT_EQ(rendering->InspectRenderTexture()->width(), 800);
  EXPECT_EQ(rendering->InspectRenderTexture()->height(), 600);
  EXPECT_FLOAT_EQ(rendering->RenderCamera()->fieldOfView(), 60.0f);
}

TEST_F(CardRow, ACrushThrowsEveryPieceOutwardsAndHidesItWhenItLands) {
  // Without a stagger all pieces set off together, so their starting places can be read in one
  // pass before any frame runs.
  rendering->_stagger = 0.0f;
  const Platform::Vector3 at{rendering->_basePositionX, -20000.0f, 0.0f};
  rendering->PlayCrushParticle(at);
  EXPECT_TRUE(rendering->CrushParticles()->isPlaying());
  const auto& pieces = rendering->CrushCardParts();
  ASSERT_EQ(pieces.size(), 6u);
  std::vector<Platform::Vector3> start;
  for (const auto& piece : pieces) {
    EXPECT_TRUE(piece->gameObject().activeSelf()) << "every piece starts in the same frame";
    start.push_back(piece->transform().localPosition());
  }
  Tick(12);  // 0.2 s of the 0.6 s flight
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Platform::Vector3 now = pieces[i]->transform().localPosition();
    EXPECT_GT(std::fabs(now.x - start[i].x), 0.5f) << i;
    EXPECT_GT(std::fabs(now.y - start[i].y), 0.5f) << i;
    // The product is positive when a piece moved towards the side it started on: from -2 to -3
    // gives -1 times -2, which is 2. A piece starting at 0 has no outward side on that axis and is
    // skipped.
    if (start[i].x != 0.0f) EXPECT_GT((now.x - start[i].x) * start[i].x, 0.0f) << i << " flies away from the middle";
    if (start[i].y != 0.0f) EXPECT_GT((now.y - start[i].y) * start[i].y, 0.0f) << i;
  }
  // With the 12 frames before, this makes 52, about 0.87 s, so the 0.6 s flight is over.
  Tick(40);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_FALSE(pieces[i]->gameObject().activeSelf()) << i;
    const Platform::Vector3 end = pieces[i]->transform().localPosition();
    // The distance is drawn from _distanceRange, where x is the least and y the greatest; the
    // small margin allows for float rounding.
    EXPECT_GE(std::fabs(end.x - start[i].x), rendering->_distanceRange.x - 1e-3f) << i;
    EXPECT_LE(std::fabs(end.x - start[i].x), rendering->_distanceRange.y + 1e-3f) << i;
  }
  // A second crush starts every piece from where it first lay.
  rendering->PlayCrushParticle(at);
  // No frame runs after the second call, so PlayCrushParticle itself has to put the pieces back.
  // Otherwise repeated crushes would carry them further out.
  for (std::size_t i = 0; i < pieces.size(); ++i) EXPECT_FLOAT_EQ(pieces[i]->transform().localPosition().x, start[i].x);
  rendering->StopAllSpriteAnimations();
  for (const auto& piece : pieces) EXPECT_FALSE(piece->gameObject().activeSelf());
}

TEST_F(CardRow, TheForgeBackgroundDarkensFlashesAndFadesBack) {
  // The colour is an optional that stays empty until DarkenBackground first runs.
  EXPECT_FALSE(rendering->BackgroundColour());
  rendering->EnableBackgroundSmoothDarkening();
  EXPECT_FALSE(rendering->IsSmoothlyDarkening()) << "nothing to darken before the background is first used";
  bool darkened = false;
  rendering->DarkenBackground(true, [&] { darkened = true; }, 0.5f);
  ASSERT_TRUE(rendering->BackgroundColour());
  Tick(40);
  EXPECT_TRUE(darkened);
  // Fully dark means a scale of 100 and black; the fade back at the end returns to scale 0 and
  // white.
  EXPECT_NEAR(rendering->BackgroundScale(), 100.0f, 1e-3);
  EXPECT_NEAR(rendering->BackgroundColour()->r, 0.0f, 1e-3);
  // Hits build the flash up; the smooth darkening lets it die away.
  rendering->AddFlashBackgroundOpacity();
  const float one = rendering->CurrentFlash();
  // No frame passes between the two hits, so the second adds to the full flash of the first.
  rendering->AddFlashBackgroundOpacity();
  EXPECT_GT(rendering->CurrentFlash(), one);
  EXPECT_GT(rendering->BackgroundColour()->r, 0.0f);
  rendering->EnableBackgroundSmoothDarkening();
  Tick(60);
  EXPECT_LT(rendering->CurrentFlash(), 0.01f);
  EXPECT_LT(rendering->BackgroundColour()->r, 0.01f);
  rendering->DisableSmoothDarkening();
  EXPECT_FALSE(rendering->IsSmoothlyDarkening());
  // The flag is reset so that it can show the second call's callback as well.
  darkened = false;
  rendering->DarkenBackground(false, [&] { darkened = true; }, 0.25f);
  Tick(20);
  EXPECT_TRUE(darkened);
  EXPECT_NEAR(rendering->BackgroundScale(), 0.0f, 1e-3);
  EXPECT_NEAR(rendering->BackgroundColour()->g, 1.0f, 1e-3);
}

TEST_F(CardRow, ASecondSceneGivesWayToTheFirstAndTheGemFollowsTheRarity) {
  // The Ref tests false once its object is destroyed, which a plain pointer could not show.
  Platform::Ref<Platform::GameObject> second(Platform::Object::Instantiate(CardsRendering::SceneTemplate()));
  Tick();
  EXPECT_EQ(CardsRendering::Instance(), rendering);
  EXPECT_FALSE(second) << "the second renderer removed itself";
  rendering->SetGem("epic");
  ASSERT_NE(rendering->GemSpriteRenderer()->sprite(), nullptr);
  EXPECT_EQ(rendering->GemSpriteRenderer()->sprite()->name(), "gem_epic");
  rendering->SetGem("no such rarity");
  // An unknown rarity clears the sprite, so the epic gem does not stay behind on another card.
  EXPECT_EQ(rendering->GemSpriteRenderer()->sprite(), nullptr);
}

TEST_F(CardRow, TheCameraSeesTheCurrentCardInTheMiddle) {
  const std::vector<ItemPtr> cards{Card("c1", "common"), Card("e1", "epic")};
  rendering->SetupCardsToRender(&cards, true);
  rendering->SwitchRendering(true);
  // The picture is 320 by 180, the same 16 to 9 shape as the 1280 by 720 screen set by the
  // fixture.
  CardCollection::CardScenePicture picture(320, 180);
  picture.Draw(*rendering);
  // The epic card's purple in the middle; then the common one's grey.
  const Platform::Color32 epic = picture.image().GetPixel32(160, 100);
  EXPECT_GT(epic.b, epic.g + 20);
  // With a duration of 0 the camera is already at the common card when the next picture is drawn.
  rendering->AdjustIndex(1, 0.0f);
  picture.Draw(*rendering);
  const Platform::Color32 common = picture.image().GetPixel32(160, 100);
  EXPECT_NEAR(common.r, common.b, 20);
  // The two pixels must differ, or the second picture could be the first one again.
  EXPECT_NE(common, epic);
}

}  // namespace
}  // namespace CardsTests
