// The first-time flow against a season pass double: it links to the free pack's slot once,
// takes only that slot's claim and only the pack that slot grants, opens it, hears only its
// own pack's opening, and plays the sequence with the cards the opening granted.

#include <gtest/gtest.h>

#include "game/cards/CardsFixture.hpp"
#include "game/cards/CardTemplates.hpp"
#include "game/cards/ftf/FTF_EndScreen.hpp"
#include "game/cards/ftf/FirstTimeFlowPopup.hpp"
#include "game/cards/unlock/ScriptedPackOpening.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/cards/unlock/CardDisplayTemplate.hpp"
#include "game/cards/unlock/CardsUI_UnlockUI.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace CardsTests {
namespace {

using CardCollection::CardsUI_UnlockAnimation;
using CardCollection::CardsUI_UnlockUI;
using CardCollection::FirstTimeFlowPopup;
using Quillarc::Framework::Systems::Rewards::ClaimedRewardResponse;

// Builds the answer to a claim or to an opening. Item ids go in with a count of 1, which is how
// claims name their packs; instances map an instance id to its item id, which is how openings name
// their cards.
std::shared_ptr<const ClaimedRewardResponse> Granted(std::vector<std::string> itemIds,
                                                     std::vector<std::pair<std::string, std::string>> instances = {}) {
  ClaimedRewardResponse::CountMap items;
  for (const auto& id : itemIds) items.Set(id, 1);
  ClaimedRewardResponse::InstanceMap granted;
  for (const auto& [instance, id] : instances) granted.Set(instance, id);
  return std::make_shared<ClaimedRewardResponse>("claim", std::nullopt, items, granted, std::nullopt);
}

// A claim for one slot, named by rail and level, the same pair that makes up the slot's reward id.
SP::ClaimRewardsPayload Claim(const std::string& rail, std::int32_t level) {
  SP::ClaimRewardsPayload payload("pass");
  payload.AddReward(rail, level);
  return payload;
}

// Sets up a popup linked to the season pass fake and its unlock panel. The tests then play the
// outside world: they report claims, answer openings and send inventory updates by hand.
class FirstTimeFlow : public CardsFixture {
 protected:
  FirstTimeFlow() {
    // The slot grants currency as well as the pack, so the flow has to pick the pack out of the
    // rewards.
    world.seasonPass->firstTimeFlow = Slot("Free", 1, {{"FreeCurrency", 50}, {"pack_starter", 1}});
    world.inventory->Define(Item("pack_starter", "packs"));
    world.inventory->Define(Item("pack_other", "packs"));
    world.inventory->Define(Item("card_a", "cards", {{"rarity", "common"}}));
    world.inventory->Define(Item("card_b", "cards", {{"rarity", "rare"}}));
    // The other pack is owned first, so a flow that opened the first pack it found would open the
    // wrong one.
    world.inventory->Own("pack_other", "other1");
    world.inventory->Own("pack_starter", "starter1");
    Platform::GameObject& container = Platform::GameObject::Create("UnlockContainer");
    auto& panel = container.AddComponent<CardsUI_UnlockUI>();
    panel.SetTemplate(&CardCollection::CardDisplayTemplate::Build);
    popup = &Platform::GameObject::Create("FirstTimeFlowPopup").AddComponent<FirstTimeFlowPopup>();
    popup->SetUnlockContainer(&container, &panel);
    // Slot, inventory and panel are in place before this first frame, after which the popup is
    // expected to be linked.
    Tick();
  }
  // These three values are static and outlive the popup. Left as they are, a later test in the
  // same process would begin with this test's cards and pack.
  ~FirstTimeFlow() override {
    CardsUI_UnlockAnimation::Results().clear();
    CardsUI_UnlockUI::CardPack() = nullptr;
    CardsUI_UnlockUI::IsInSDK() = false;
  }
  FirstTimeFlowPopup* popup = nullptr;
};

TEST_F(FirstTimeFlow, ItLinksToTheFreePacksSlotOnceAndSkipsItsRewardDisplay) {
  EXPECT_TRUE(popup->LinkedToSeasonPass());
  Tick(3);
  // After four frames in all there is still a single entry, so linking is not repeated from frame
  // to frame.
  EXPECT_EQ(world.seasonPass->skipped, (std::vector<SP::SeasonPassSlotRewardV2::SlotRewardId>{{"Free", 1}}));
  EXPECT_TRUE(console.Contains(Platform::LogType::Log, "[FTF] Linked to season pass"));
}

TEST_F(FirstTimeFlow, OnlyTheSlotsOwnClaimAndPackAreTaken) {
  // Another slot's claim, and a failed claim of its own, leave the flow waiting.
  world.seasonPass->Claimed(true, Claim("Free", 2), Granted({"pack_other"}));
  world.seasonPass->Claimed(false, Claim("Free", 1), Granted({"pack_starter"}));
  EXPECT_TRUE(popup->LinkedToSeasonPass());
  EXPECT_TRUE(world.cards->opened.empty());

  // Its own claim: of the packs granted, the one the slot gives.
  world.seasonPass->Claimed(true, Claim("Free", 1), Granted({"pack_other", "pack_starter"}));
  // Accepting the claim ends the link, and that is what makes the flow deaf to later claims.
  EXPECT_FALSE(popup->LinkedToSeasonPass());
  // The pack is opened by instance id, "starter1", although the claim names the item id
  // "pack_starter".
  EXPECT_EQ(world.cards->opened, std::vector<std::string>{"starter1"});
  EXPECT_TRUE(popup->LoadingShown());

  // Another pack's opening is not this flow's.
  world.inventory->Own("card_a", "x1");
  popup->OnOpenPackComplete(true, "other1", Granted({}, {{"x1", "card_a"}}));
  EXPECT_FALSE(popup->InSequence());

  // Both cards are owned before the opening is answered, so their instance ids can be resolved at
  // once.
  world.inventory->Own("card_a", "c1");
  world.inventory->Own("card_b", "c2");
  // "gold" is an entry for currency with no owned item behind it. It is left out of the results
  // without holding the sequence back as a missing card would.
  popup->OnOpenPackComplete(true, "starter1", Granted({}, {{"c1", "card_a"}, {"gold", "FreeCurrency"}, {"c2", "card_b"}}));
  EXPECT_TRUE(popup->InSequence());
  EXPECT_FALSE(popup->LoadingShown());
  ASSERT_EQ(CardsUI_UnlockAnimation::Results().size(), 2u);
  EXPECT_EQ(CardsUI_UnlockAnimation::Results()[0]->InstanceId, "c1");
  EXPECT_EQ(CardsUI_UnlockAnimation::Results()[1]->InstanceId, "c2");
  EXPECT_EQ(CardsUI_UnlockUI::CardPack()->InstanceId, "starter1");
  EXPECT_TRUE(CardsUI_UnlockUI::IsInSDK());

  // Later claims are the season pass's alone.
  world.seasonPass->Claimed(true, Claim("Free", 1), Granted({"pack_starter"}));
  // The same claim sent again opens nothing, because the flow is no longer linked.
  EXPECT_EQ(world.cards->opened.size(), 1u);
}

TEST_F(FirstTimeFlow, AClaimWithoutTheSlotsPackEndsTheFlow) {
  // pack_other is a real pack and is owned, but it is not the one the slot grants, so the flow
  // refuses it.
  world.seasonPass->Claimed(true, Claim("Free", 1), Granted({"pack_other"}));
  EXPECT_TRUE(console.Contains(Platform::LogType::Log, "[FTF] Not a card pack"));
  EXPECT_TRUE(world.cards->opened.empty());
  EXPECT_FALSE(popup->LoadingShown());
}

TEST_F(FirstTimeFlow, APackNotYetOwnedIsOpenedWhenAnInventoryUpdateBringsIt) {
  // Empties the inventory, so the claimed pack cannot be found when the claim arrives.
  world.inventory->owned = {};
  world.seasonPass->Claimed(true, Claim("Free", 1), Granted({"pack_starter"}));
  // Not finding the pack makes the flow ask for one refresh; the opening then depends on the
  // update that follows.
  EXPECT_EQ(world.inventory->refreshes, 1);
  // An update without the pack hides the loading display but does not end the wait: the next
  // update still leads to an opening.
  popup->OnInventoryUpdated(nullptr, {});
  EXPECT_TRUE(console.Contains(Platform::LogType::Log, "[FTF] Card pack is null"));
  EXPECT_FALSE(popup->LoadingShown());
  auto pack = world.inventory->Own("pack_starter", "starter2");
  popup->OnInventoryUpdated(nullptr, {{pack, 1, false}});
  EXPECT_EQ(world.cards->opened, std::vector<std::string>{"starter2"});
}

TEST_F(FirstTimeFlow, AFailedOpeningOrOneWithoutCardsPlaysNothing) {
  world.seasonPass->Claimed(true, Claim("Free", 1), Granted({"pack_starter"}));
  // A failed opening comes with a null response, so the result flag has to be looked at before the
  // response is read.
  popup->OnOpenPackComplete(false, "starter1", nullptr);
  EXPECT_TRUE(console.Contains(Platform::LogType::Log, "[FTF] Was Opened: False"));
  EXPECT_FALSE(popup->LoadingShown());
  EXPECT_FALSE(popup->InSequence());
}

TEST_F(FirstTimeFlow, CardsThatReachTheInventoryWithItsNextRefreshArePlayedThen) {
  world.seasonPass->Claimed(true, Claim("Free", 1), Granted({"pack_starter"}));
  // The count is taken after the claim, so that only a refresh caused by the opening is measured.
  const int refreshes = world.inventory->refreshes;
  popup->OnOpenPackComplete(true, "starter1", Granted({}, {{"c1", "card_a"}}));
  // The opening names c1, which the inventory does not hold yet: 0 of 1 found. The loading display
  // stays up and a refresh is asked for.
  EXPECT_TRUE(console.Contains(Platform::LogType::Log, "[FTF] Missing items. 0 found out of 1"));
  EXPECT_FALSE(popup->InSequence());
  EXPECT_TRUE(popup->LoadingShown());
  EXPECT_EQ(world.inventory->refreshes, refreshes + 1);
  auto card = world.inventory->Own("card_a", "c1");
  popup->OnInventoryUpdated(nullptr, {{card, 1, false}});
  EXPECT_TRUE(popup->InSequence());
  ASSERT_EQ(CardsUI_UnlockAnimation::Results().size(), 1u);
  EXPECT_EQ(CardsUI_UnlockAnimation::Results()[0]->InstanceId, "c1");
  // Once: a later update finds nothing more to do.
  popup->OnInventoryUpdated(nullptr, {});
  // The granted cards are forgotten once played. If they were kept, this update would look for
  // them again.
  EXPECT_EQ(world.inventory->refreshes, refreshes + 1);
}

}  // namespace
}  // namespace CardsTests

namespace CardsTests {
namespace {

// The popup and its end screen as the interface instantiates them from their templates.
class FirstTimeFlowScreens : public CardsFixture {
 protected:
  FirstTimeFlowScreens() {
    world.seasonPass->firstTimeFlow = Slot("Free", 1, {{"FreeCurrency", 50}, {"pack_starter", 1}});
    world.inventory->Define(Item("pack_starter", "packs"));
    world.inventory->Define(Item("card_a", "cards", {{"rarity", "common"}}));
    world.inventory->Own("pack_starter", "starter1");
    // Find can return the two templates only after they are registered, and its result is
    // dereferenced right away.
    CardCollection::RegisterCardTemplates();
    popupObject = Platform::Object::Instantiate(*SKV::UI::UITemplates::Find("FirstTimeFlowPopup"));
    endObject = Platform::Object::Instantiate(*SKV::UI::UITemplates::Find("FTFEndScreen"));
    popup = popupObject->GetComponent<FirstTimeFlowPopup>();
    end = endObject->GetComponent<CardCollection::FTF_EndScreen>();
    Tick();
  }
  // Clears the same static values as the fixture above, for the same reason.
  ~FirstTimeFlowScreens() override {
    CardsUI_UnlockAnimation::Results().clear();
    CardsUI_UnlockUI::CardPack() = nullptr;
    CardsUI_UnlockUI::IsInSDK() = false;
  }
  Platform::GameObject* popupObject = nullptr;
  Platform::GameObject* endObject = nullptr;
  FirstTimeFlowPopup* popup = nullptr;
  CardCollection::FTF_EndScreen* end = nullptr;
};

// A pack opened anywhere but in the first-time flow (the daily pack) ends where it was
// opened: the end screen stays hidden and lets touches through.
TEST_F(FirstTimeFlowScreens, AnotherPacksOpeningNeverShowsTheEndScreen) {
  ASSERT_NE(end, nullptr);
  CardsUI_UnlockUI::IsInSDK() = false;
  CardsUI_UnlockUI::CardPack() = world.inventory->Own("pack_starter", "daily1");
  // The cards and the pack are placed in the static values before the panel is activated, as an
  // opening outside the flow would leave them.
  CardsUI_UnlockAnimation::Results() = {world.inventory->Own("card_a", "d1"), world.inventory->Own("card_a", "d2")};
  Platform::GameObject& object = Platform::GameObject::Create("DailyPanel");
  // The object stays inactive while the panel gets its template and its scripted fingers;
  // activating it afterwards starts the opening with both in place.
  object.SetActive(false);
  auto& panel = object.AddComponent<CardsUI_UnlockUI>();
  panel.SetTemplate(&CardCollection::CardDisplayTemplate::Build);
  auto& fingers = Platform::GameObject::Create("Fingers").AddComponent<CardCollection::ScriptedPackOpening>();
  fingers.SetPanel(&panel);
  object.SetActive(true);
  // The limit of 3000 frames, 50 s of game time, turns a sequence that hangs into a failed
  // assertion instead of an endless loop.
  for (int frame = 0; frame < 3000 && !fingers.Finished(); ++frame) Tick();
  ASSERT_TRUE(fingers.Finished());
  // Half a second more gives an end screen that appears late the chance to be caught.
  Tick(30);
  EXPECT_FALSE(end->IsShown());
  EXPECT_FALSE(end->BlocksTouches());
}

TEST_F(FirstTimeFlowScreens, TheHubsPopupLeadsToThePackOpeningAndItsEndScreen) {
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_FALSE(popup->Visible());
  EXPECT_FALSE(popup->InSequence());
  // The hub knows the popup by its interface alone, so looking that up has to find the very same
  // component.
  SKV::Managers::IFirstTimeFlowPopup* asTheHubSeesIt = popupObject->GetComponent<SKV::Managers::IFirstTimeFlowPopup>();
  ASSERT_EQ(asTheHubSeesIt, popup);
  asTheHubSeesIt->Show(nullptr);
  Tick(60);
  EXPECT_TRUE(popup->Visible());
  EXPECT_NEAR(popup->PanelY(), 0.0f, 1.0f) << "the panel slid up";
  popup->BackButton()->Press();
  EXPECT_FALSE(popup->Visible());
  popup->Show(nullptr);
  // Closing the popup with the back button did not break its link, so a claim made after reopening
  // still counts.
  ASSERT_TRUE(popup->LinkedToSeasonPass());

  world.seasonPass->Claimed(true, Claim("Free", 1), Granted({"pack_starter"}));
  world.inventory->Own("card_a", "c1");
  popup->OnOpenPackComplete(true, "starter1", Granted({}, {{"c1", "card_a"}}));
  ASSERT_TRUE(popup->InSequence());
  auto& fingers = Platform::GameObject::Create("Fingers").AddComponent<CardCollection::ScriptedPackOpening>();
  // The fingers drive the popup's own unlock panel, so the sequence runs to its end as it would
  // for a player.
  fingers.SetPanel(popup->UnlockUI());
  for (int frame = 0; frame < 3000 && !fingers.Finished(); ++frame) Tick();
  ASSERT_TRUE(fingers.Finished());
  EXPECT_FALSE(popup->InSequence()) << "leaving the sequence closes the unlock container";
  EXPECT_TRUE(end->IsShown());
  Tick(60);
  // No deep-link system here: the store buttons stay inert.
  EXPECT_TRUE(end->HubAppDeepLink().empty());
  // With an empty link a press has nothing to open, and it must not close the end screen either.
  end->PlayStoreButton()->Press();
  EXPECT_TRUE(end->IsShown());
  end->BackButton()->Press();
  EXPECT_FALSE(end->IsShown());
}

}  // namespace
}  // namespace CardsTests
