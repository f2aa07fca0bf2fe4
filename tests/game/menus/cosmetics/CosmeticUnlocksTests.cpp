// Unlocks following the services inventory: the pass waits for the hub or the garage, remembers
// per user and item what was owned, shows what is new in the hub, puts an equipped item the
// player lost back on its default; and the equipped set across a restart and an account change.

#include <gtest/gtest.h>

#include "game/core/player/SaveManager.hpp"
#include "game/menus/CosmeticsTestSupport.hpp"
#include "platform/engine/device/Preferences.hpp"

using namespace SKV;
using namespace CosmeticsTests;

namespace {

// Drives the unlock handler through a fake inventory and checks the result in the catalogue's
// unlocked flags, the preferences, the recorded reward popups and the equipped set. Granting or
// taking an item starts a load pass at once, but the pass ends over later frames, so a test
// changes the inventory, pumps until nothing is running and then asserts. The menu state decides
// whether a pass may go on and whether it shows anything, so it is set before the change under
// test. The fixture signs in one user first, because the flags a pass writes are stored per user.
class UnlocksTest : public CosmeticsFixture {
 protected:
  void SetUp() override {
    BootCatalogue();
    SignIn("user-a");
    ASSERT_TRUE(Pump([&] { return profile->UserId() == "user-a"; }));
  }
  // Looked up through `cosmetics` on each call, so after a restart it reaches the new manager's
  // handler.
  CosmeticsUnlocksHandler& Unlocks() { return *cosmetics->Unlocks(); }
  // Both halves are needed: no pass is running before the first one starts either, and the
  // inventory can already count as retrieved while a later pass is still working.
  bool Settled() { return !Unlocks().RunningLoad() && Unlocks().HasRetrievedInventory(); }
  // A running total over the whole test, so a second popup is awaited as 2, not as 1 more.
  int RewardPopups() const { return static_cast<int>(std::count(ui->calls.begin(), ui->calls.end(), "Show RewardPopup")); }
  // Starts the game over on the same device: new services and game roots over the same
  // preferences, the same account signed in again.
  void Restart() {
    // Destroyed first, since assigning a new engine directly would construct it while the old one
    // still exists.
    engine.reset();
    engine = std::make_unique<Platform::Engine>();
    engine->Boot();
    // This file carries the earlier session over; the fakes made below are new objects that
    // remember nothing.
    Platform::Preferences::Open(m_folder / "preferences.sqlite3");
    Platform::Application::SetIsDebugBuild(false);
    auth = std::make_shared<GameCoreTests::FakeAuthenticationSystem>();
    profiles = std::make_shared<GameCoreTests::FakeUserProfileSystem>();
    analytics = std::make_shared<GameCoreTests::FakeAnalyticsSystem>();
    tiers = std::make_shared<GameCoreTests::FakeTierSystem>();
    linking = std::make_shared<GameCoreTests::FakeAccountLinkingSystem>();
    push = std::make_shared<GameCoreTests::FakePushNotificationSystem>();
    inventory = std::make_shared<FakeInventory>();
    // Filled before Boot, so that the game starts with the new inventory and not with the one from
    // before the restart.
    moreSystems = {inventory};
    Boot();
    cosmetics = GameManager::Get<CosmeticManager>();
    SignIn("user-a");
    ASSERT_TRUE(Pump([&] { return profile->UserId() == "user-a"; }));
    // The condition never holds, so all ten frames run and the stored set has time to load after
    // the user id has changed.
    Pump([] { return false; }, 10);
  }
};

TEST_F(UnlocksTest, AGrantWhileAwayFromTheMenusIsAppliedBackInTheHub) {
  EXPECT_GE(inventory->refreshes, 1) << "the handler asks for the inventory when it starts";
  states->ChangeState(EMenusState::LevelSelect);
  Tick();
  inventory->Grant("ship_bird");
  Pump([] { return false; }, 20);
  EXPECT_FALSE(Unlocked("ship_bird")) << "not applied outside the hub and the garage";

  ToHub();
  ASSERT_TRUE(Pump([&] { return Settled(); }));
  EXPECT_TRUE(Unlocked("ship_bird"));
  EXPECT_FALSE(Unlocked("ship_gravity"));
  EXPECT_TRUE(cosmetics->GetItemDefinition(ShipItem::SHIP::AERORIG)->unlocked) << "no requirement: always owned";
  // The key joins kind, user id and item name. The default of -1 tells a flag that was never
  // written from a stored 0, which the next line needs: an item that is not owned is written as 0,
  // not left out.
  EXPECT_EQ(Platform::Preferences::GetInt("UNLOCK_SHIPuser-aBIRD", -1), 1);
  EXPECT_EQ(Platform::Preferences::GetInt("UNLOCK_SHIPuser-aGRAVITY", -1), 0);
  EXPECT_FALSE(Platform::Preferences::HasKey("UNLOCK_SHIPuser-aAERORIG")) << "an always-owned item has no flag";
  EXPECT_EQ(RewardPopups(), 1) << "the new ship is shown in the hub";

  // The same inventory again: nothing new to show.
  inventory->Updated();
  ASSERT_TRUE(Pump([&] { return Settled(); }));
  Pump([] { return false; }, 20);
  EXPECT_EQ(RewardPopups(), 1);
}

TEST_F(UnlocksTest, AnItemLostAndOwnedAgainIsNewAgainButNotWhenFirstSeenInTheGarage) {
  ToHub();
  inventory->Grant("trail_red");
  ASSERT_TRUE(Pump([&] { return Settled() && RewardPopups() == 1; }));
  inventory->Take("trail_red");
  // The pass for the loss has to end before the next grant. It stores 0, and going from 0 back to
  // 1 is what makes the trail new again.
  ASSERT_TRUE(Pump([&] { return Settled(); }));
  EXPECT_EQ(Platform::Preferences::GetInt("UNLOCK_TRAILuser-aRED"), 0);
  inventory->Grant("trail_red");
  ASSERT_TRUE(Pump([&] { return Settled() && RewardPopups() == 2; })) << "owned, lost, owned: new again";

  states->ChangeState(EMenusState::Garage);
  Tick();
  // In the garage the pass is applied and stores 1 but shows nothing. Back in the hub the flag
  // already matches the inventory, so no popup follows and the total stays at 2.
  inventory->Grant("trail_purple");
  ASSERT_TRUE(Pump([&] { return Settled(); }));
  Pump([] { return false; }, 20);
  ToHub();
  Pump([] { return false; }, 20);
  EXPECT_EQ(RewardPopups(), 2) << "found in the garage, never shown later";
  EXPECT_EQ(Platform::Preferences::GetInt("UNLOCK_TRAILuser-aPURPLE"), 1);
}

TEST_F(UnlocksTest, ASecondUpdateCancelsTheWaitingPassWhoseNewItemsTheNextPassShows) {
  ToHub();
  // No frame runs between the two grants, so the second one arrives while the first pass is still
  // waiting and replaces it.
  inventory->Grant("ship_bird");
  inventory->Grant("ship_gravity");
  // The first pass wrote the bird's flag before it was cancelled: only the second pass can
  // still show it, so it shows both.
  ASSERT_TRUE(Unlocks().RunningLoad());
  std::vector<std::string> unshown;
  for (const auto& item : Unlocks().RunningLoad()->Unshown()) unshown.push_back(item->name);
  EXPECT_EQ(unshown, (std::vector<std::string>{"BIRD", "GRAVITY"}));
  ASSERT_TRUE(Pump([&] { return Settled(); }));
  // Exactly one cancellation: the first grant's pass is dropped, the second one's completes.
  EXPECT_EQ(console.Count(Platform::LogType::Log, "[CosmeticManager] Cancelled updating unlocks"), 1u);
  Pump([] { return false; }, 20);
  EXPECT_EQ(RewardPopups(), 1) << "one popup, from the pass that ran to its end";
}

TEST_F(UnlocksTest, AnItemCarriedOverButTakenBackMeanwhileIsNotShown) {
  ToHub();
  inventory->Grant("ship_bird");
  // The pass started here takes over the bird from the cancelled one, then finds it no longer
  // owned and drops it, so its list is empty before any frame has run.
  inventory->Take("ship_bird");
  ASSERT_TRUE(Unlocks().RunningLoad());
  EXPECT_TRUE(Unlocks().RunningLoad()->Unshown().empty());
  ASSERT_TRUE(Pump([&] { return Settled(); }));
  Pump([] { return false; }, 20);
  EXPECT_EQ(RewardPopups(), 0);
}

// A pass that waits for the hub to show its popup runs on after its handler is gone (the
// game shutting down; cancelling does not stop that wait): its end must not reach the handler.
TEST_F(UnlocksTest, APassEndingAfterItsHandlerIsGoneCallsNothing) {
  ToHub();
  // A ship only this handler's catalogue has, so that its pass finds it new and waits.
  CosmeticConfig catalogue = SmallCatalogue();
  catalogue.ShipDefinitions.push_back(MakeItem<ShipItem>(ShipItem::SHIP::TELEPORTER, Rarity::Rare, "ship_teleporter"));
  // A second handler beside the manager's own, listening to the same inventory. The test owns it
  // and can destroy it while its pass is still under way.
  auto handler = std::make_unique<CosmeticsUnlocksHandler>(catalogue, *cosmetics);
  int updates = 0;
  handler->OnUpdated.Add([&] { ++updates; });
  inventory->Grant("ship_teleporter");
  ASSERT_TRUE(handler->RunningLoad());
  // This shared pointer keeps the pass alive once the handler is gone, so its status and result
  // can still be read.
  const std::shared_ptr<LoadCosmeticUnlocksAsync> pass = handler->RunningLoad();
  states->ChangeState(EMenusState::LevelSelect);
  Pump([] { return false; }, 20);  // past its wait, it waits for the hub
  // Without this check the test could pass for the wrong reason: a pass that had already ended
  // would have nothing left to report after the reset.
  ASSERT_EQ(pass->Status(), Quillarc::Framework::AsyncOperationStatus::InProgress);
  handler.reset();
  ToHub();
  ASSERT_TRUE(Pump([&] { return pass->Status() != Quillarc::Framework::AsyncOperationStatus::InProgress; }));
  Pump([] { return false; }, 5);  // its completion is posted to a later frame
  EXPECT_TRUE(pass->Result()->IsSuccess()) << "it showed its popup";
  EXPECT_EQ(updates, 0);
}

TEST_F(UnlocksTest, AnEquippedItemNoLongerOwnedFallsBackToItsDefaultWithoutSaving) {
  ToHub();
  inventory->Grant("trail_purple");
  ASSERT_TRUE(Pump([&] { return Settled(); }));
  // Equipped and saved while owned, so the stored set names PURPLE before the trail is taken away.
  profile->UpdateEquippedCosmetic(TrailItem::TRAIL::PURPLE, true);

  inventory->Take("trail_purple");
  ASSERT_TRUE(Pump([&] { return Settled(); }));
  // Only the set in memory changes; the next check reads the stored text, which still holds the
  // lost trail.
  EXPECT_EQ(profile->GetEquippedCosmetics().Trail, TrailItem::TRAIL::YELLOW);
  EXPECT_NE(saves->GetValue("SKV_COSMETICS").find("\"t\":\"PURPLE\""), std::string::npos)
      << "the stored set keeps the old item until the next save";
  EXPECT_TRUE(console.Contains(Platform::LogType::Log, "[Cosmetics] Check unlocks: Ship False, Trail False, Character False"));
}

TEST_F(UnlocksTest, AFailedRefreshStopsTheWaitAndASignOutUnloads) {
  int unloaded = 0;
  Unlocks().OnUnloaded.Add([&] { ++unloaded; });
  EXPECT_FALSE(Unlocks().HasRetrievedInventory());
  // A failed refresh also counts as an answer, and at once, with no frame in between. Otherwise
  // whoever waits for the inventory would wait forever.
  inventory->Refreshed(false);
  EXPECT_TRUE(Unlocks().HasRetrievedInventory());
  auth->SignOut();
  Tick();
  EXPECT_FALSE(Unlocks().HasRetrievedInventory());
  EXPECT_EQ(unloaded, 1);
}

TEST_F(UnlocksTest, LockedItemsAreCountedOnlyWhereThePlayerCouldStillUnlockThem) {
  EXPECT_EQ(Unlocks().TotalLockedItems(Rarity::Rare), 3);  // BIRD, PURPLE, ODILE
  // The forced reset also locks items without a requirement. AERORIG is locked from here on, yet
  // it stays out of the count.
  Unlocks().ResetUnlocks(true);
  EXPECT_EQ(Unlocks().TotalLockedItems(Rarity::Common), 2) << "RED and RobotWow: items without requirement never count";
  // An unforced reset does not unlock them again, so AERORIG is still locked below.
  Unlocks().ResetUnlocks(false);
  EXPECT_FALSE(cosmetics->GetItemDefinition(ShipItem::SHIP::AERORIG)->unlocked) << "the forced reset stays";
}

TEST_F(UnlocksTest, ASavedUnlockIsFlaggedAndStoredUnderItsKindAndValueNumber) {
  ShipItem ship;
  ship.type = ShipItem::SHIP::TRAMPLER;
  TrailItem trail;
  trail.type = TrailItem::TRAIL::GALAXY;
  CharacterItem pilot;
  pilot.type = CharacterItem::CHARACTER::LINNET;
  EmoteItem emote;
  emote.type = EmoteItem::EMOTE::RobotGG;
  const struct {
    UnlockItemBase* item;
    bool unlocked;
    // These keys hold the kind and the enum value's number, with no user id, unlike the keys a
    // pass writes: TRAMPLER gives UNLOCK_SHIP5.
    const char* key;
  } cases[] = {{&ship, false, "UNLOCK_SHIP5"}, {&trail, true, "UNLOCK_TRAIL9"}, {&pilot, true, "UNLOCK_CHARACTER3"},
               {&emote, false, "UNLOCK_EMOTE8"}};
  for (const auto& c : cases) {
    // Starts from the opposite value, so the check fails if SaveUnlock leaves the flag untouched.
    c.item->unlocked = !c.unlocked;
    Unlocks().SaveUnlock(*c.item, c.unlocked);
    EXPECT_EQ(c.item->unlocked, c.unlocked) << c.key;
    EXPECT_EQ(Platform::Preferences::GetInt(c.key, -1), c.unlocked ? 1 : 0) << c.key;
  }
  // The base type has no kind to build a key from, so only the flag in memory can change.
  UnlockItemBase other;
  other.unlocked = true;
  Unlocks().SaveUnlock(other, false);
  EXPECT_FALSE(other.unlocked) << "an item of no kind is only flagged";
}

TEST_F(UnlocksTest, TheEquippedSetSurvivesARestartAndFollowsTheAccount) {
  ToHub();
  inventory->Grant("ship_bird");
  ASSERT_TRUE(Pump([&] { return Settled(); }));
  profile->UpdateEquippedCosmetic(ShipItem::SHIP::BIRD, true);
  // The null entry is an empty emote slot. It is stored as "None" and keeps its position, so the
  // second slot is still empty after loading.
  profile->UpdateEquippedCosmetic(std::vector<std::shared_ptr<const EmoteItem>>{
                                      cosmetics->GetItemDefinition(EmoteItem::EMOTE::RobotGG), nullptr},
                                  true);
  // Compares the whole text, so the order of the keys and their short names are part of the stored
  // format.
  EXPECT_EQ(saves->GetValue("SKV_COSMETICS"), R"({"c":"PELLOW","s":"BIRD","t":"YELLOW","Emotes":["RobotGG","None"]})");

  Restart();
  // Nothing was granted after the restart, so BIRD can only come from the stored set.
  EXPECT_EQ(profile->GetEquippedCosmetics().Ship, ShipItem::SHIP::BIRD);
  EXPECT_EQ(profile->GetEquippedCosmetics().Emotes,
            (std::vector<EmoteItem::EMOTE>{EmoteItem::EMOTE::RobotGG, EmoteItem::EMOTE::None}));

  auth->SwitchTo("user-b");
  ASSERT_TRUE(Pump([&] { return profile->UserId() == "user-b"; }));
  Pump([] { return false; }, 10);
  EXPECT_EQ(profile->GetEquippedCosmetics().Ship, ShipItem::SHIP::AERORIG) << "another player starts from the defaults";
  auth->SwitchTo("user-a");
  ASSERT_TRUE(Pump([&] { return profile->UserId() == "user-a"; }));
  Pump([] { return false; }, 10);
  // The visit by user-b left user-a's stored set alone: each account reads its own.
  EXPECT_EQ(profile->GetEquippedCosmetics().Ship, ShipItem::SHIP::BIRD);
}

}  // namespace
