// The 3D card: its image layers come through the texture cache by reference, a card shown
// again for the same item asks for nothing, a replaced card's waiting images never land on
// the new one, the rarity pop-up plays, settles and hides by itself, the rarity fonts follow
// the card, and the reveal burst is for rarities above the first.

#include <gtest/gtest.h>

#include "game/cards/CardsFixture.hpp"
#include "game/cards/view/CardRarityParticles.hpp"
#include "game/cards/view/CardsUI_3DCard.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "quillarc/services/downloads/TextureManager.hpp"

namespace CardsTests {
namespace {

using CardCollection::CardsUI_3DCard;
using CardCollection::RaritiesConfig;

class Card3D : public CardsFixture {
 protected:
  Card3D() {
    cache = &Platform::GameObject::Create("Textures").AddComponent<HeldTextures>();
    a = Item("card_a", "cards", {{"rarity", "common"}, {"image", "u/a.png"}, {"border", "u/border.png"}});
    b = Item("card_b", "cards", {{"rarity", "rare"}, {"image", "u/b.png"}});
  }
  CardsUI_3DCard& MakeCard() {
    auto& card = Platform::GameObject::Create("Card").AddComponent<CardsUI_3DCard>();
    std::vector<std::shared_ptr<Platform::Material>> materials;
    for (int i = 0; i < 7; ++i) materials.push_back(std::make_shared<Platform::Material>(nullptr, "m" + std::to_string(i)));
    card.Configure(&RaritiesConfig::Default(), materials, {});
    return card;
  }
  HeldTextures* cache = nullptr;
  std::shared_ptr<InventoryItem> a, b;
};

TEST_F(Card3D, LayersArriveThroughTheCacheAndTheSameItemAsksForNothingMore) {
  CardsUI_3DCard& card = MakeCard();
  card.Setup(a, true);
  EXPECT_EQ(cache->requests, (std::vector<std::string>{"u/a.png", "u/border.png"}));
  Tick();
  EXPECT_TRUE(card.LoadingTexture());
  cache->Finish("u/a.png");
  cache->Finish("u/border.png");
  Tick(2);
  EXPECT_FALSE(card.LoadingTexture());
  EXPECT_NE(card.SharedMat()->GetTexture("_T_Card_Midground"), nullptr);
  EXPECT_NE(card.SharedMat()->GetTexture("_T_Card_Mask_Border"), nullptr);
  card.Setup(a, true);
  EXPECT_EQ(cache->requests.size(), 2u);

  CardsUI_3DCard& twin = MakeCard();
  twin.Setup(a, false);
  EXPECT_EQ(cache->References("u/a.png"), 2);
  Platform::GameObject::Destroy(twin.gameObject());
  Tick();
  EXPECT_EQ(cache->References("u/a.png"), 1);
}

// A card set up again for another item before the first item's images arrived.
// While any of its images is on its way the card shows its placeholder, not its visuals; its
// rarity logo is the rarity's sprite in the economy items' atlas.
TEST_F(Card3D, ThePlaceholderStandsInWhileTheImagesLoadAndTheLogoIsTheRaritysSprite) {
  CardsUI_3DCard& card = MakeCard();
  card.Setup(b, false);
  Tick();
  ASSERT_TRUE(card.SkeletonCanvas() && card.AnimatorObject());
  EXPECT_TRUE(card.LoadingTexture());
  EXPECT_TRUE(card.SkeletonCanvas()->activeSelf());
  EXPECT_FALSE(card.AnimatorObject()->activeSelf());
  EXPECT_EQ(card.RarityLogo(), "<sprite=\"EconomyItemsAtlas\" name=\"rarity_rare\">");
  cache->Finish("u/b.png");
  Tick(2);
  EXPECT_FALSE(card.LoadingTexture());
  EXPECT_FALSE(card.SkeletonCanvas()->activeSelf());
  EXPECT_TRUE(card.AnimatorObject()->activeSelf());
}

TEST_F(Card3D, AReplacedCardsImagesNeverLandOnTheNewCard) {
  CardsUI_3DCard& card = MakeCard();
  card.Setup(a, true);
  Tick();
  card.Setup(b, true);
  Tick();
  auto stale = cache->BackgroundDownloadTexture("u/a.png", Quillarc::DownloadPriority::VeryHigh, false, false);
  stale->m_texture = std::make_shared<Platform::Texture2D>("stale", 4, 4);
  Tick(2);
  EXPECT_EQ(card.SharedMat()->GetTexture("_T_Card_Midground"), nullptr);
  cache->Finish("u/b.png");
  Tick(2);
  ASSERT_NE(card.SharedMat()->GetTexture("_T_Card_Midground"), nullptr);
  EXPECT_EQ(card.SharedMat()->GetTexture("_T_Card_Midground")->name(), "u/b.png");
  EXPECT_FALSE(card.LoadingTexture());
}

TEST_F(Card3D, TheRarityPopUpHidesByItselfAndTheBurstIsForRaritiesAboveTheFirst) {
  CardsUI_3DCard& common = MakeCard();
  common.Setup(a, true);
  common.PlayRevealedVFX();
  EXPECT_EQ(common.RevealBursts(), 0);
  CardsUI_3DCard& rare = MakeCard();
  rare.Setup(b, true);
  rare.PlayRevealedVFX();
  EXPECT_EQ(rare.RevealBursts(), 1);
  EXPECT_EQ(rare.RarityTitle(), "Rare");

  common.StartCoroutine(common.ShowRarityWithAnimation());
  Tick(60 * 2);
  EXPECT_TRUE(common.RarityTitleVisible());
  Tick(60 * 3 + 6);  // into the last 0.3 s
  EXPECT_LT(common.RarityOpacity(), 1.0f);
  Tick(30);
  EXPECT_FALSE(common.RarityTitleVisible());
  EXPECT_FALSE(common.IsRarityShown());
}

// The name takes its rarity index's font and the four rarity texts the rarity table's; a
// rarity the table does not know falls back to the first font and the default one.
TEST_F(Card3D, TheNameAndTheRarityTextsTakeTheRaritysFonts) {
  world.inventory->Define(Item("card_odd", "cards", {{"rarity", "mythic"}}));
  struct Case {
    std::shared_ptr<InventoryItem> item;
    const char* nameFont;
    const char* rarityFont;
  };
  const auto odd = world.inventory->Own("card_odd", "o1");
  for (const Case& c : {Case{a, "Cards Rarity Common", "Cards Rarity Common"}, Case{b, "Cards Rarity Rare", "Cards Rarity Rare"},
                        Case{odd, "Cards Rarity Common", "Default Font"}}) {
    SCOPED_TRACE(c.item->Id);
    CardsUI_3DCard& card = Platform::GameObject::Create("Card").AddComponent<CardsUI_3DCard>();
    card.Configure(&RaritiesConfig::Default(), {std::make_shared<Platform::Material>(nullptr, "m")}, {},
                   CardsUI_3DCard::FontsOf(RaritiesConfig::Default()));
    card.Setup(c.item, false);
    ASSERT_NE(card.NameText(), nullptr);
    EXPECT_EQ(card.NameText()->font()->name(), c.nameFont);
    for (const Platform::UI::Text* text :
         {card.RarityLogoTracker(), card.RarityTextTracker(), card.RarityLogoReal(), card.RarityTextReal()})
      EXPECT_EQ(text->font()->name(), c.rarityFont);
  }
}

// The logo pops in at the card's middle, five times its size and see-through, overshooting
// to its size as it appears; then it takes the top-left corner at its tracker's size, the
// title comes in beside it, and both glide onto their trackers. Shown at once instead, the
// pop-in tweens end where they go and the trackers show.
TEST_F(Card3D, TheRarityLogoPopsUpThenSettlesWithItsTitleOnTheirTrackers) {
  CardsUI_3DCard& card = MakeCard();
  card.Setup(b, true);
  Platform::UI::Text& logo = *card.RarityLogoReal();
  Platform::UI::Text& title = *card.RarityTextReal();
  const Platform::RoutineHandle pop = card.StartCoroutine(card.ShowRarityWithAnimation());
  EXPECT_TRUE(card.IsRarityShown());
  Tick(25);
  EXPECT_FALSE(card.RarityRect()->gameObject().activeSelf()) << "half a second before anything shows";
  Tick(7);
  ASSERT_TRUE(card.RarityRect()->gameObject().activeSelf());
  EXPECT_FALSE(card.RarityTitleVisible()) << "the logo comes alone";
  EXPECT_EQ(logo.rectTransform().anchorMin(), (Platform::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(logo.rectTransform().pivot(), (Platform::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(logo.rectTransform().anchoredPosition(), (Platform::Vector2{0.0f, 0.0f}));
  EXPECT_GT(logo.transform().localScale().x, 2.0f);
  EXPECT_GT(logo.color().a, 0.0f);
  EXPECT_LT(logo.color().a, 0.3f);
  float smallest = 5.0f;
  for (int frame = 0; frame < 40; ++frame) {
    Tick();
    smallest = std::min(smallest, logo.transform().localScale().x);
  }
  EXPECT_LT(smallest, 0.99f) << "it overshoots";
  EXPECT_FLOAT_EQ(logo.transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(logo.color().a, 1.0f);

  Tick(10);  // past 1.3 s: in the corner, at the tracker's size, the title beside it
  const Platform::UI::RectTransform& logoRect = logo.rectTransform();
  const Platform::UI::RectTransform& logoTracker = card.RarityLogoTracker()->rectTransform();
  EXPECT_EQ(logoRect.anchorMin(), (Platform::Vector2{0.0f, 1.0f}));
  EXPECT_EQ(logoRect.pivot(), (Platform::Vector2{0.0f, 0.5f}));
  EXPECT_EQ(logoRect.sizeDelta(), logoTracker.sizeDelta());
  EXPECT_EQ(title.rectTransform().sizeDelta(), card.RarityTextTracker()->rectTransform().sizeDelta());
  EXPECT_GT(logoRect.anchoredPosition().x, logoTracker.anchoredPosition().x + 20.0f) << "on its way from the corner";
  EXPECT_LE(logoRect.anchoredPosition().x, CardsUI_3DCard::kRarityLogoCorner.x);
  EXPECT_TRUE(card.RarityTitleVisible());
  EXPECT_FLOAT_EQ(title.color().a, 1.0f);
  Tick(60 * 2);
  EXPECT_LT(Platform::Vector2::Distance(logoRect.anchoredPosition(), logoTracker.anchoredPosition()), 0.01f);
  EXPECT_LT(Platform::Vector2::Distance(title.rectTransform().anchoredPosition(),
                                        card.RarityTextTracker()->rectTransform().anchoredPosition()),
            0.01f);
  EXPECT_FLOAT_EQ(card.RarityTextTracker()->color().a, 0.0f) << "a tracker only marks the place";

  // Again, shown at once in the middle of the pop-in.
  card.StopCoroutine(pop);
  card.HideRarity();
  const Platform::RoutineHandle again = card.StartCoroutine(card.ShowRarityWithAnimation());
  Tick(36);
  ASSERT_GT(logo.transform().localScale().x, 1.0f);
  card.StopCoroutine(again);
  card.ShowRarity();
  EXPECT_FLOAT_EQ(logo.transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(logo.color().a, 1.0f);
  EXPECT_FALSE(logo.gameObject().activeSelf());
  EXPECT_FALSE(title.gameObject().activeSelf());
  EXPECT_TRUE(card.RarityTitleVisible());
  EXPECT_FLOAT_EQ(card.RarityOpacity(), 1.0f) << "the tracker, shown";
  Tick(60 * 6);
  EXPECT_TRUE(card.IsRarityShown()) << "shown at once, it stays";
}

}  // namespace
}  // namespace CardsTests

namespace CardsTests {
namespace {

TEST_F(CardsFixture, RarityParticlesPlayOneRarityAtATimeAndNoneOutOfRange) {
  auto& particles = Platform::GameObject::Create("Particles").AddComponent<CardCollection::CardRarityParticles>();
  std::vector<Platform::Ref<Platform::ParticleSystem>> effects;
  for (int i = 0; i < 3; ++i)
    effects.push_back(&Platform::GameObject::Create("E" + std::to_string(i)).AddComponent<Platform::ParticleSystem>());
  particles.SetEffects(effects);
  particles.ShowRarityParticles(1);
  EXPECT_EQ(particles.Current(), effects[1].Get());
  EXPECT_TRUE(effects[1]->isPlaying());
  particles.ShowRarityParticles(2);
  EXPECT_FALSE(effects[1]->isPlaying());
  EXPECT_TRUE(effects[2]->isPlaying());
  for (int outside : {-1, 3}) {
    particles.ShowRarityParticles(outside);
    EXPECT_EQ(particles.Current(), nullptr);
    EXPECT_FALSE(effects[2]->isPlaying());
  }
  EXPECT_TRUE(console.Contains(Platform::LogType::Log, "[Particles] Show rarity particles: -1"));
}

// Two cards of two items share a back picture. Setting up the second item for the first time
// drops its pictures from the cache, the shared back among them, while the first card still
// waits for it: the first card asks again, and both cards get the back when it arrives.
TEST_F(Card3D, APictureDroppedByAnotherItemsVersionCheckIsAskedForAgain) {
  world.inventory->Define(Item("card_x", "cards", {{"rarity", "common"}, {"image", "u/x.png"}, {"back", "u/shared.png"}},
                               {{"version", 1}}));
  world.inventory->Define(Item("card_y", "cards", {{"rarity", "rare"}, {"image", "u/y.png"}, {"back", "u/shared.png"}},
                               {{"version", 1}}));
  CardsUI_3DCard& first = MakeCard();
  CardsUI_3DCard& second = MakeCard();
  first.Setup(world.inventory->Own("card_x", "x1"), true);
  second.Setup(world.inventory->Own("card_y", "y1"), true);
  Tick();
  for (const char* url : {"u/x.png", "u/y.png", "u/shared.png"}) cache->Finish(url);
  Tick(2);
  EXPECT_FALSE(first.LoadingTexture());
  EXPECT_FALSE(second.LoadingTexture());
  ASSERT_NE(first.SharedMat(), nullptr);
  EXPECT_NE(first.SharedMat()->GetTexture("_T_Card_Background"), nullptr) << "the shared back reached the first card";
  EXPECT_NE(second.SharedMat()->GetTexture("_T_Card_Background"), nullptr);
  EXPECT_EQ(cache->References("u/shared.png"), 2) << "one reference for each card";
  Platform::Object::DestroyImmediate(&first.gameObject());
  EXPECT_EQ(cache->References("u/shared.png"), 1);
}

}  // namespace
}  // namespace CardsTests
