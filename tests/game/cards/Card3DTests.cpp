// The 3D card: its image layers come through the texture cache by reference, a card shown
// again for the same item asks for nothing, a replaced card's waiting images never land on
// the new one, the rarity pop-up hides by itself, and the reveal burst is for rarities above
// the first.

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
