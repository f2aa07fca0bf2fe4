// The collection screen: each card in front offers what the collection's rules allow now (a
// forge whose target is not owned, a crush worth something, an upgrade the spare copies pay
// for), each action asks the card system for that very card, and once the card system has
// answered and the inventory was read again the row shows the collection as it now is.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/cards/CardsFixture.hpp"
#include "game/cards/collection/CardCollectionScreen.hpp"
#include "game/cards/view/CardsRendering.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Screen.hpp"

namespace CardsTests {
namespace {

using CardCollection::CardCollectionScreen;
using CardCollection::CardsRendering;

std::shared_ptr<CS::CardsGetCardSystemConfigResponse> Rules() {
  auto rules = std::make_shared<CS::CardsGetCardSystemConfigResponse>();
  rules->CardsForgeConfig.StartingRarities.Add("rare", {{"rare"}});
  CS::CardsCrushConfig::Rarity common;
  common.Rewards.Add("FreeCurrency", {20, 100});
  rules->CardsCrushConfig.Rarities.Add("common", common);
  CS::CardsUpgradeConfig::ToRarity toRare;
  toRare.Requirements.CardCopies = 2;
  CS::CardsUpgradeConfig::FromRarity fromCommon;
  fromCommon.ToRarities.Add("rare", toRare);
  rules->CardsUpgradeConfig.FromRarities.Add("common", fromCommon);
  return rules;
}

class CollectionScreen : public CardsFixture {
 protected:
  CollectionScreen() {
    Platform::Screen::SetResolution(1280, 720);
    world.cards->config = Rules();
    world.inventory->Define(Item("card_wing", "cards", {{"rarity", "common"}}));
    world.inventory->Define(Item("card_lance", "cards", {{"rarity", "rare"}, {"forge_item", "ship_gold"}}));
    world.inventory->Define(Item("ship_gold", "ships"));
    world.inventory->Own("card_wing", "w1");
    world.inventory->Own("card_wing", "w2");
    world.inventory->Own("card_lance", "l1");
    row = Platform::Object::Instantiate(CardsRendering::SceneTemplate());
    screen = &Platform::GameObject::Create("Collection").AddComponent<CardCollectionScreen>();
    screen->Show();
    Tick();
  }
  ~CollectionScreen() override {
    if (row) Platform::Object::DestroyImmediate(row);
  }
  Platform::GameObject* row = nullptr;
  CardCollectionScreen* screen = nullptr;
};

TEST_F(CollectionScreen, EachCardOffersWhatTheRulesAllowNow) {
  // The rare card first: forged into the ship it names, which the player does not own.
  ASSERT_NE(screen->CurrentCard(), nullptr);
  EXPECT_EQ(screen->CurrentCard()->InstanceId, "l1");
  EXPECT_TRUE(screen->CanForge());
  EXPECT_TRUE(screen->ForgeButton()->gameObject().activeSelf());
  EXPECT_FALSE(screen->CrushButton()->gameObject().activeSelf()) << "no crush rewards for rares";
  EXPECT_FALSE(screen->UpgradeButton()->gameObject().activeSelf());
  EXPECT_EQ(screen->OffersText(), "forge into ship_gold");
  // The common card: a crush, but no upgrade while only one spare copy is owned.
  screen->NextButton()->Press();
  EXPECT_EQ(screen->CurrentCard()->Id, "card_wing");
  EXPECT_FALSE(screen->ForgeButton()->gameObject().activeSelf());
  EXPECT_TRUE(screen->CrushButton()->gameObject().activeSelf());
  EXPECT_FALSE(screen->UpgradeButton()->gameObject().activeSelf()) << "two spare copies are needed";
  EXPECT_EQ(screen->OffersText(), "crush for 20 FreeCurrency");
  // A third copy pays for the upgrade.
  world.inventory->Own("card_wing", "w3");
  screen->Show();
  screen->NextButton()->Press();
  const auto upgrade = screen->Upgrade();
  ASSERT_TRUE(upgrade.has_value());
  EXPECT_EQ(upgrade->toRarity, "rare");
  EXPECT_EQ(upgrade->copies.size(), 2u);
  EXPECT_EQ(std::count(upgrade->copies.begin(), upgrade->copies.end(), screen->CurrentCard()->InstanceId), 0)
      << "the upgraded card is not one of its own copies";
  // The ship forged and owned: the rare card has nothing more to offer.
  world.inventory->Own("ship_gold", "s1");
  screen->Show();
  EXPECT_FALSE(screen->CanForge());
  EXPECT_EQ(screen->OffersText(), "nothing to do with this card");
}

TEST_F(CollectionScreen, AnActionAsksForItsCardAndTheRowFollowsTheAnswer) {
  screen->NextButton()->Press();
  const std::string crushed = screen->CurrentCard()->InstanceId;
  std::vector<std::string> done;
  screen->OnActionDone.Add([&](const std::string& outcome) { done.push_back(outcome); });
  screen->CrushButton()->Press();
  EXPECT_EQ(world.cards->crushed, std::vector<std::string>{crushed});
  EXPECT_FALSE(screen->CrushButton()->gameObject().activeSelf()) << "one action at a time";
  screen->CrushButton()->onClick().Invoke();
  EXPECT_EQ(world.cards->crushed.size(), 1u);

  const int refreshes = world.inventory->refreshes;
  screen->OnCrushCardComplete(true, "someone-else", nullptr);
  EXPECT_EQ(world.inventory->refreshes, refreshes) << "another card's answer is not this one's";
  QF::Systems::Rewards::ClaimedRewardResponse::CountMap currencies;
  currencies.Set("FreeCurrency", 20);
  auto response = std::make_shared<QF::Systems::Rewards::ClaimedRewardResponse>("crush", currencies, std::nullopt, std::nullopt, std::nullopt);
  screen->OnCrushCardComplete(true, crushed, response);
  EXPECT_TRUE(CardsRendering::Instance()->CrushParticles()->isPlaying()) << "the card flies apart";
  EXPECT_EQ(world.inventory->refreshes, refreshes + 1);
  EXPECT_TRUE(done.empty()) << "until the inventory has been read again";
  world.inventory->owned.Erase(crushed);
  screen->OnInventoryRefreshed(true);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0], "card_wing crushed: +20 FreeCurrency");
  EXPECT_EQ(screen->OutcomeText(), done[0]);
  EXPECT_EQ(CardsRendering::Instance()->LastEnabledIndex(), 1) << "a common copy is left";

  // The forge goes through the rules' own request.
  screen->ForgeButton()->Press();
  EXPECT_EQ(world.cards->forged, std::vector<std::string>{"l1"});
  screen->OnForgeCardComplete(false, "l1", nullptr);
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[1], "card_lance was not forged");
  EXPECT_TRUE(screen->ForgeButton()->gameObject().activeSelf()) << "offered again after a refusal";
}

}  // namespace
}  // namespace CardsTests
