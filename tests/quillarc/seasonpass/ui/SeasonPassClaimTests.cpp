// Claiming from the season pass track: a slot's tap claims it through the system and hands the
// answer to the reward display, which holds its claiming state, then shows a page per reward;
// a slot that cannot be claimed yet previews its items; the slot's icon follows its flags.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/assets/Resources.hpp"

#include "platform/engine/core/Time.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/economy/EconomyStandIns.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/screens/InfoPopupScreen.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassSourceFixture.hpp"
#include "quillarc/seasonpass/ui/SeasonPassOpenScreenUI.hpp"
#include "quillarc/seasonpass/ui/SeasonPassScreenUI.hpp"
#include "quillarc/seasonpass/ui/SeasonPassTemplates.hpp"
#include "quillarc/seasonpass/ui/claims/SeasonPassCelebrationUI.hpp"
#include "quillarc/seasonpass/ui/claims/SeasonPassClaimAll.hpp"
#include "quillarc/seasonpass/ui/claims/SeasonPassSlotRewardClaimUI.hpp"
#include "quillarc/seasonpass/ui/purchase/SeasonPassPurchase.hpp"
#include "quillarc/seasonpass/ui/rewards/RewardDisplayEntryUI.hpp"
#include "quillarc/seasonpass/ui/rewards/SeasonPassRewardDisplayUI.hpp"

namespace SeasonPassSourceTests {
namespace {

using Quillarc::UI::SeasonPass::SeasonPassOpenScreenUI;
using Quillarc::UI::SeasonPass::SeasonPassRewardDisplayUI;
using Quillarc::UI::SeasonPass::SeasonPassScreenUI;
using Quillarc::UI::SeasonPass::SeasonPassSlotRewardClaimUI;
using Granted = QFS::Rewards::ClaimedRewardResponse;
namespace Inventory = Quillarc::Framework::Systems::Inventory;

// Takes the place of the season pass system on the screens' side. It records requests and leaves
// them open until a test plays the back-end through Answer or Purchased. The pass, the storage and
// the listeners are those of the fixture's event system, so events has to be set before any use.
class ClaimingSystem final : public SP::ISeasonPassSystemV2 {
 public:
  std::string Name() const override { return "SeasonPassV2"; }
  QFS::SystemType Type() const override { return QFS::SystemType::SeasonPass; }
  QFS::SystemStatus Status() const override { return QFS::SystemStatus::Available; }
  bool Initialise(Quillarc::Framework::Services::ServiceProviderRegistry&, QFS::SystemRegistry&) override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  std::shared_ptr<const SP::SeasonPassDataV2> CurrentSeasonPass() const override { return events->pass; }
  SP::SeasonPassStorage* Storage() const override { return events->Storage(); }
  void AddListener(SP::ISeasonPassSystemListener* listener) override { events->AddListener(listener); }
  void RemoveListener(SP::ISeasonPassSystemListener* listener) override { events->RemoveListener(listener); }
  // Accepts without telling the listeners, which leaves the claim running for as long as the test
  // wants to look at the waiting state.
  bool ClaimRewardsAsync(const SP::ClaimRewardsPayload& payload, bool fromClaimAll) override {
    requests.push_back(payload);
    return true;
  }
  void ClaimAllRewardsAsync() override { ++claimAlls; }
  // Offers the slot of level 1 on the free rail, provided that a test has switched firstTimeFlow
  // on and the slot is claimable.
  std::shared_ptr<SP::SeasonPassSlotRewardV2> ClaimableFirstTimeFlowReward() const override {
    const auto pass = CurrentSeasonPass();
    const auto free = pass && firstTimeFlow ? pass->GetRail(SP::SeasonPassRailV2::RailType::Free) : nullptr;
    if (!free) return nullptr;
    for (const auto& slot : free->SlotRewards)
      if (slot->Level == 1 && slot->CanClaim) return slot;
    return nullptr;
  }
  bool firstTimeFlow = false;
  void PurchaseRailAsync(const std::string& railId) override { purchases.push_back(railId); }
  // Walks over a copy of the list, since a listener may add or remove listeners while it is being
  // told. A missing rail is told with an empty id.
  void Purchased(bool success, const std::shared_ptr<SP::SeasonPassRailV2>& rail) {
    for (auto* listener : std::vector(events->listeners)) listener->OnRailPurchased(success, rail ? rail->RailID : "", rail);
  }
  std::vector<std::string> purchases;
  // The back-end's answer to the last request.
  void Answer(bool success, std::shared_ptr<const Granted> granted, bool fromClaimAll = false) {
    // Claiming everything leaves no entry in requests, so without an earlier single claim the
    // answer goes out with an empty payload for season_1.
    const SP::ClaimRewardsPayload payload = requests.empty() ? SP::ClaimRewardsPayload("season_1") : requests.back();
    for (auto* listener : std::vector(events->listeners)) listener->OnRewardsClaimed(success, payload, fromClaimAll, granted);
  }
  int claimAlls = 0;

  std::shared_ptr<EventSystem> events;
  std::vector<SP::ClaimRewardsPayload> requests;
};

// An inventory system that holds nothing but item definitions, which the screens use for names,
// categories and disguises.
class Codex final : public EconomyTests::InventoryDefaults<Inventory::IInventorySystem> {
 public:
  void AddListener(Inventory::IInventorySystemListener*) override {}
  void RemoveListener(Inventory::IInventorySystemListener*) override {}
  std::string Name() const override { return "InventorySystem"; }
  QFS::SystemType Type() const override { return QFS::SystemType::Inventory; }
  QFS::SystemStatus Status() const override { return QFS::SystemStatus::Available; }
  bool Initialise(Quillarc::Framework::Services::ServiceProviderRegistry&, QFS::SystemRegistry&) override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  const Inventory::ItemDefinitionMap* GetItemDefinitions() const override { return &definitions; }
  // Defining an id again replaces its definition. The map is handed out by pointer, so new entries
  // are visible at once.
  void Define(const std::string& id, const std::string& name, const std::string& category,
              std::map<std::string, std::string> properties = {}) {
    definitions[id] = std::make_shared<Inventory::InventoryItem>(id, "", name, "", category, std::vector<std::string>{}, 1, 1,
                                                                 false, false, 0, 0, std::move(properties),
                                                                 std::map<std::string, double>{});
  }
  Inventory::ItemDefinitionMap definitions;
};

// An economy system that holds nothing but balances. Tests change them in the map between two
// presses of the buy button.
class Wallet final : public EconomyTests::EconomyDefaults<QFS::IEconomySystem> {
 public:
  std::string Name() const override { return "EconomySystem"; }
  QFS::SystemType Type() const override { return QFS::SystemType::Economy; }
  QFS::SystemStatus Status() const override { return QFS::SystemStatus::Available; }
  bool Initialise(Quillarc::Framework::Services::ServiceProviderRegistry&, QFS::SystemRegistry&) override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  void AddListener(QFS::Economy::IEconomySystemListener*) override {}
  void RemoveListener(QFS::Economy::IEconomySystemListener*) override {}
  const QFS::Economy::CurrencyMap& Currencies() const override { return currencies; }
  QFS::Economy::CurrencyMap currencies;
};

// The message popup, as the program's overlay has it.
const Platform::Template kInfoPopup("InfoPopup", [](Platform::GameObject& root) {
  // Just the two texts are wired up. The popup has no buttons to press here, so tests run OkAction
  // or CancelAction from its parameter.
  auto& popup = root.AddComponent<Quillarc::InfoPopupScreen>();
  popup._titleText = &Platform::GameObject::Create("Title", root.transform()).AddComponent<Platform::UI::Text>();
  popup._infoText = &Platform::GameObject::Create("Info", root.transform()).AddComponent<Platform::UI::Text>();
});

// Builds the SDK with the three fakes in its catalogue and an overlay that holds the season pass
// screens and the message popup.
class SeasonPassClaimTest : public SeasonPassSourceTest {
 protected:
  SeasonPassClaimTest() {
    // The currencies' configuration as the program ships it.
    const std::filesystem::path root = Platform::Resources::Root();
    // The default root is needed just long enough to open the shipped file. The test's own root is
    // put back before WriteAsset, so the copy does not go to the shipped assets.
    Platform::Resources::SetRoot({});
    std::ifstream shipped(Platform::Resources::Root() / "CurrenciesConfig.json");
    Platform::Resources::SetRoot(root);
    WriteAsset("CurrenciesConfig", nlohmann::json::parse(shipped));
    // Comes before the SDK is created, because nearly everything in the fake system reads through
    // this pointer.
    claiming->events = system;
    Quillarc::ServiceCatalogue catalogue;
    // The factories return the fixture's own objects, so what a test sets on them is what the
    // screens see.
    catalogue.systems["InventorySystem"] = [this](Quillarc::QuillarcSdk&) { return codex; };
    catalogue.systems["EconomySystem"] = [this](Quillarc::QuillarcSdk&) { return wallet; };
    catalogue.systems["SeasonPassSystemV2"] = [this](Quillarc::QuillarcSdk&) { return claiming; };
    Platform::GameObject::Create("QuillarcSdk").AddComponent<Quillarc::QuillarcSdk>(catalogue);
    Platform::GameObject& overlay = Platform::GameObject::Create("Overlay");
    // Kept inactive until the configurations are in place, so the screen manager does not start up
    // without its screens.
    overlay.SetActive(false);
    screens = &overlay.AddComponent<Quillarc::ScreenManager>();
    Quillarc::SDKScreenConfiguration info;
    info._screenType = Quillarc::ScreenType::InfoPopup;
    info._isPopup = true;
    info._portrait = info._landscape = kInfoPopup;
    screens->_screenConfigurations = {info};
    Quillarc::UI::SeasonPass::AddSeasonPassScreens(*screens);
    overlay.SetActive(true);
    Tick();
  }

  // Goes in through the same component as the game's entry button and gives the screen half a
  // second of frames to build its rows. The result is null if the screen did not come up, so tests
  // check it first.
  SeasonPassScreenUI* Open() {
    Platform::GameObject::Create("Entry").AddComponent<SeasonPassOpenScreenUI>().OpenSeasonPassScreen();
    Tick(30);
    bool active = false;
    return screens->GetScreen<SeasonPassScreenUI>(Quillarc::ScreenType::SeasonPassScreen, active);
  }
  // Gives null for a display that is missing, inactive or already marked for destruction, so a
  // closing display counts as closed.
  SeasonPassRewardDisplayUI* Display() {
    bool active = false;
    auto* display = screens->GetScreen<SeasonPassRewardDisplayUI>(Quillarc::ScreenType::SeasonPassRewardDisplay, active);
    return active && display && !display->gameObject().IsDestroyPending() ? display : nullptr;
  }
  static std::vector<std::string> Titles(const SeasonPassRewardDisplayUI& display) {
    std::vector<std::string> titles;
    for (Platform::GameObject* page : display.Pages()) {
      Platform::Transform* title = page->transform().Find("Title");
      // A page without a title still gets an entry, which keeps the list in step with the pages.
      titles.push_back(title ? title->gameObject().GetComponent<Platform::UI::Text>()->text() : "<none>");
    }
    return titles;
  }
  static std::shared_ptr<const Granted> Currencies(Granted::CountMap currencies, Granted::CountMap items = {}) {
    return std::make_shared<Granted>("claim_1", std::move(currencies), std::move(items), std::nullopt, std::nullopt);
  }
  // The first real second on the display's clock.
  void TickSeconds(float seconds) { Tick(static_cast<int>(seconds * 60.0f) + 1); }

  std::shared_ptr<ClaimingSystem> claiming = std::make_shared<ClaimingSystem>();
  std::shared_ptr<Codex> codex = std::make_shared<Codex>();
  std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
  Quillarc::ScreenManager* screens = nullptr;
};

TEST_F(SeasonPassClaimTest, ATapClaimsTheSlotAndTheDisplayShowsWhatWasGrantedAfterItsClaimingState) {
  // The name is left empty, so the title on the page has to come from the currencies'
  // configuration.
  codex->Define("FreeCurrency", "", "currency");
  // Level 4 is reached, so slots 1 and 2 can be claimed while slot 6 is still locked.
  system->Fetched(Pass({.levels = 30, .level = 4, .xp = XpOf(4) + 40, .freeSlots = {1, 2, 6}, .premiumSlots = {3}}));
  SeasonPassScreenUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->SlotRewards().size(), 30u) << "one row per level, one widget per rail";
  // Rows count from 0 and levels from 1, so row 1 is level 2; the second index is the rail, with 0
  // for the free one.
  SeasonPassSlotRewardClaimUI* slot = screen->SlotRewards()[1][0].Get();
  ASSERT_NE(slot, nullptr);
  ASSERT_TRUE(slot->CanClaim());
  EXPECT_FALSE(screen->LoadedLevels().empty()) << "the rows around the view take taps";

  Platform::UI::Button* back = screen->_backButton.Get();
  ASSERT_NE(back, nullptr);
  slot->Claim();
  EXPECT_FALSE(back->interactable()) << "the back button rests while the claim runs";
  ASSERT_EQ(claiming->requests.size(), 1u);
  EXPECT_EQ(claiming->requests[0].SeasonPassId, "season_1");
  // The request names the rail and its level, not the items: what was granted is known from the
  // answer alone.
  ASSERT_NE(claiming->requests[0].ClaimRewards.Get(kFree), nullptr);
  EXPECT_EQ(*claiming->requests[0].ClaimRewards.Get(kFree), std::vector<std::int32_t>{2});
  SeasonPassRewardDisplayUI* display = Display();
  ASSERT_NE(display, nullptr);
  EXPECT_TRUE(display->WaitingForClaimResponse());
  slot->Claim();
  EXPECT_EQ(claiming->requests.size(), 1u) << "a second tap while the display is open claims nothing";

  claiming->Answer(true, Currencies({{"FreeCurrency", 3}}));
  EXPECT_FALSE(slot->IsClaiming());
  EXPECT_TRUE(back->interactable());
  Tick(10);
  // Ten frames are a sixth of a second at 60 a second. The answer is already there, but the pages
  // have to wait.
  EXPECT_TRUE(display->Pages().empty()) << "the claiming label stays at least 0.75 s";
  // 61 frames, a little over a second, which is past the 0.75 seconds.
  TickSeconds(1.0f);
  ASSERT_EQ(display->Pages().size(), 1u);
  // Three coins: the amount and the currency's plural title.
  const std::vector<std::string> titles = Titles(*display);
  ASSERT_EQ(titles.size(), 1u);
  // rfind from position 0 asks whether the text starts with this.
  EXPECT_EQ(titles[0].rfind("3 ", 0), 0u) << titles[0];

  // A page's buttons rest a moment against a double tap, and come back while the game's
  // time stands still under the overlay.
  auto* entry = display->Pages()[0]->GetComponentInChildren<Quillarc::UI::SeasonPass::RewardDisplayEntryUI>(true);
  ASSERT_NE(entry, nullptr);
  entry->DisableButtonInputs();
  EXPECT_FALSE(entry->_closeButton->interactable());
  // With a time scale of 0 a timer on the game's clock would not move, and the buttons would stay
  // dead; the recovery has to run on real time.
  ASSERT_EQ(Platform::Time::timeScale(), 0.0f);
  TickSeconds(1.0f);
  EXPECT_TRUE(entry->_closeButton->interactable());
  EXPECT_TRUE(entry->_interactButton->interactable());

  display->btnAction_close(true);
  TickSeconds(0.5f);
  // Half a second covers the closing; after that the display must be gone or on its way out.
  EXPECT_EQ(Display(), nullptr);
  EXPECT_FALSE(screen->IsHidden()) << "the season pass screen stays open behind it";
}

TEST_F(SeasonPassClaimTest, ALockedSlotPreviewsItsItemsSummedAndAFailedClaimShowsNoPages) {
  // The slot of level 6 grants the item with this id, and the category packs gives its title the
  // form of name and amount.
  codex->Define(std::string(kFree) + "_item_6", "Six", "packs");
  system->Fetched(Pass({.levels = 30, .level = 4, .xp = XpOf(4), .freeSlots = {2, 6}}));
  SeasonPassScreenUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  // Row 5 is level 6, which lies above the current level of 4.
  SeasonPassSlotRewardClaimUI* locked = screen->SlotRewards()[5][0].Get();
  ASSERT_NE(locked, nullptr);
  locked->Claim();
  EXPECT_TRUE(claiming->requests.empty()) << "a preview claims nothing";
  SeasonPassRewardDisplayUI* preview = Display();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->IsPreview());
  Tick(2);
  ASSERT_EQ(preview->Pages().size(), 1u);
  EXPECT_EQ(Titles(*preview)[0], "Six x 10") << "a pack's name with its amount";
  preview->btnAction_close(true);
  TickSeconds(0.5f);
  ASSERT_EQ(Display(), nullptr);

  SeasonPassSlotRewardClaimUI* claimable = screen->SlotRewards()[1][0].Get();
  claimable->Claim();
  SeasonPassRewardDisplayUI* display = Display();
  ASSERT_NE(display, nullptr);
  // A failed claim brings no rewards at all, so the display has to cope with null as well as with
  // the failure.
  claiming->Answer(false, nullptr);
  EXPECT_TRUE(display->Pages().empty());
  TickSeconds(1.0f);
  EXPECT_EQ(Display(), nullptr) << "the display closes with its failure message";
  // The slot is free again, so the player can tap it once more.
  EXPECT_FALSE(claimable->IsClaiming());
}

TEST_F(SeasonPassClaimTest, OnlyGemsFromASingleRewardSlotSkipThePagesButAPreviewOfThemShowsOne) {
  // A local of this test that the system gets by plain pointer. It is taken back further down,
  // before the object goes out of scope.
  PlayerStorage player;
  system->storage = &player.storage;
  codex->Define("GemCommon", "", "currency");
  system->Fetched(Pass({.levels = 30, .level = 4, .xp = XpOf(4), .freeSlots = {2}}));
  SeasonPassScreenUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  // A claim of one slot that granted gems only: the gem animation's turn, no pages.
  SP::SeasonPassSlotRewardV2& slot = *screen->SlotRewards()[1][0]->SlotReward();
  // The display is opened by the slot's own claim, so it knows that the rewards come from a single
  // slot.
  screen->SlotRewards()[1][0]->Claim();
  ASSERT_NE(Display(), nullptr);
  // The system keeps the claim on the interrupted list until its display has been seen.
  player.storage.SetCancelledClaimRewards(std::vector<SP::SeasonPassStorage::SlotRewardId>{slot.Id()});
  claiming->Answer(true, Currencies({{"GemCommon", 5}}));
  TickSeconds(1.5f);
  EXPECT_EQ(Display(), nullptr) << "closed for the gem animation";
  const auto left = player.storage.CancelledClaimRewards();
  // A missing list and an empty one are equally good: in both cases nothing is left to show next
  // time.
  EXPECT_TRUE(!left || left->empty()) << "the gem animation is the claim's display: not told as cancelled next time";
  system->storage = nullptr;

  // The same gems as a preview are a page like any other.
  screens->PushScreen(Quillarc::ScreenType::SeasonPassRewardDisplay);
  SeasonPassRewardDisplayUI* preview = Display();
  ASSERT_NE(preview, nullptr);
  // The flag marks a preview. It is what makes the page appear for gems, since the rule above
  // concerns claims.
  preview->ShowRewards(std::make_shared<SeasonPassRewardDisplayUI::RewardMap>(SeasonPassRewardDisplayUI::RewardMap{{"GemCommon", 1}}),
                       true, nullptr);
  Tick(2);
  EXPECT_EQ(preview->Pages().size(), 1u);
}

// Both skins point to skin_mystery through disguise_as, so 1 of the one and 2 of the other become
// 3 of a single item, shown under its name.
TEST_F(SeasonPassClaimTest, DisguisedItemsShowAsOnePageWithTheirAmountsSummed) {
  codex->Define("skin_a", "A", "skins", {{"disguise_as", "skin_mystery"}});
  codex->Define("skin_b", "B", "skins", {{"disguise_as", "skin_mystery"}});
  codex->Define("skin_mystery", "Mystery", "skins");
  system->Fetched(Pass({.levels = 30, .level = 4, .xp = XpOf(4), .freeSlots = {2}}));
  ASSERT_NE(Open(), nullptr);
  screens->PushScreen(Quillarc::ScreenType::SeasonPassRewardDisplay);
  SeasonPassRewardDisplayUI* display = Display();
  ASSERT_NE(display, nullptr);
  auto rewards = std::make_shared<SeasonPassRewardDisplayUI::RewardMap>();
  rewards->Set("skin_a", 1);
  rewards->Set("skin_b", 2);
  // Neither a preview nor a claim: the rewards are given directly, so the pages come up without a
  // claiming state before them.
  display->ShowRewards(rewards, false, nullptr);
  Tick(2);
  ASSERT_EQ(display->Pages().size(), 1u);
  ASSERT_EQ(rewards->size(), 1u) << "the caller's map holds the merged entry";
  // The two real ids are gone from the map; a caller that still needs them has to keep a copy.
  EXPECT_EQ(*rewards->Get("skin_mystery"), 3);
  EXPECT_EQ(Titles(*display)[0], "Mystery");
}

TEST_F(SeasonPassClaimTest, ClaimAllShowsItsPanelCollapsedAndClaimsThroughOneDisplay) {
  // Three slots can be claimed, free 1 and 2 and premium 1. The premium one counts because its
  // rail is owned and level 4 is past it.
  system->Fetched(Pass({.levels = 30, .level = 4, .xp = XpOf(4), .freeSlots = {1, 2}, .premiumSlots = {1},
                        .premiumOwned = true}));
  SeasonPassScreenUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  auto* panel = screen->_seasonPassClaimAll.Get();
  ASSERT_NE(panel, nullptr) << "the panel sits on the screen";
  // The result is optional, so the comparison asks for a known yes; an unknown state would fail as
  // well.
  ASSERT_EQ(panel->HasMultipleUnclaimedRewards(), std::optional<bool>(true));
  EXPECT_TRUE(panel->_activator->activeSelf());
  EXPECT_FALSE(panel->IsExpanded()) << "it starts collapsed to its header";
  panel->ExpandOrCollapse();
  EXPECT_TRUE(panel->IsExpanded());

  panel->ClaimAll();
  // The panel leaves the choice of slots to the system and does not send a claim per slot.
  EXPECT_EQ(claiming->claimAlls, 1);
  SeasonPassRewardDisplayUI* display = Display();
  ASSERT_NE(display, nullptr);
  EXPECT_TRUE(display->WaitingForClaimResponse());
  panel->ClaimAll();
  EXPECT_EQ(claiming->claimAlls, 1) << "not again while the display is open";
  claiming->Answer(true, Currencies({{"FreeCurrency", 30}, {"PremiumCurrency", 3}}), /*fromClaimAll=*/true);
  TickSeconds(1.0f);
  // One page for each of the two currencies, although three slots were claimed.
  EXPECT_EQ(display->Pages().size(), 2u);
  // The panel lets go of the display once the answer is in, even though its pages are still
  // showing.
  EXPECT_EQ(panel->ActiveRewardDisplay(), nullptr);
}

TEST_F(SeasonPassClaimTest, OnlyTheRowsAroundTheViewTakeTapsAndArrivingPulsesTheUnclaimedSlots) {
  system->Fetched(Pass({.levels = 30, .level = 2, .xp = XpOf(2), .freeSlots = {1, 2, 3, 30}}));
  SeasonPassScreenUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->SlotRewards().size(), 30u);
  // 1080 wide at 94 a cell: 12 visible, a window of (12 + 3) / 2 = 7 rows either side.
  EXPECT_TRUE(screen->SlotRewards()[0][0]->IsActivated());
  // Row 29 is level 30, far outside the window around level 2.
  EXPECT_FALSE(screen->SlotRewards()[29][0]->IsActivated());
  // Seven rows on either side and the middle one make 15. Near the ends of the track there are
  // fewer.
  EXPECT_LE(screen->LoadedLevels().size(), 15u);
  // At the end of the track the window moves to the last rows, and those at the start must give up
  // their taps.
  screen->ScrollToEnd(false);
  Tick(3);
  EXPECT_TRUE(screen->SlotRewards()[29][0]->IsActivated());
  EXPECT_FALSE(screen->SlotRewards()[0][0]->IsActivated());

  // Focusing takes the level, 3, while the row is looked up by index 2.
  screen->FocusLevel(3, SeasonPassScreenUI::ScrollFocusType::Rewards);
  EXPECT_TRUE(screen->SlotRewards()[2][0]->_scrollFocusGroup->gameObject().activeSelf()) << "level 3's slot pulses";
  TickSeconds(1.5f);
  // The pulse ends by itself; nothing else is called to stop it.
  EXPECT_FALSE(screen->SlotRewards()[2][0]->_scrollFocusGroup->gameObject().activeSelf());
}

TEST_F(SeasonPassClaimTest, ThePremiumRailIsBoughtOnlyWithEnoughCurrencyAndItsButtonWaitsForTheAnswer) {
  auto pass = Pass({.levels = 30, .level = 4, .xp = XpOf(4), .freeSlots = {1}, .premiumSlots = {1}});
  pass->GetRail(RailType::Premium)->Cost = SP::RailCost{"PremiumCurrency", 500};
  // 320 held against a price of 500 leaves 180 missing, the number the popup has to name.
  wallet->currencies.Set("PremiumCurrency", std::make_shared<QFS::Economy::Currency>("PremiumCurrency", 320));
  system->Fetched(pass);
  SeasonPassScreenUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  // The flag includes inactive objects in the search.
  auto* buy = screen->GetComponentInChildren<Quillarc::UI::SeasonPass::SeasonPassPurchase>(true);
  ASSERT_NE(buy, nullptr) << "the premium rail carries its buy button";
  // Looked up anew at each use, because the top screen changes along the way. The result is null
  // when there is no screen or when its parameter is of another type.
  auto param = [&] {
    Quillarc::SDKScreen* top = screens->PeekScreen();
    return top ? std::dynamic_pointer_cast<Quillarc::InfoPopupScreen::InfoPopupParam>(top->CurrentParam()) : nullptr;
  };

  // Short by 180: the popup says so and offers the shop.
  buy->_button->Press();
  ASSERT_TRUE(screens->IsScreenActive(Quillarc::ScreenType::InfoPopup));
  ASSERT_NE(param(), nullptr);
  EXPECT_EQ(param()->Info.rfind("180 Crowns", 0), 0u) << param()->Info;
  EXPECT_EQ(param()->Context, "season_pass_purchase_insufficient_funds");
  // Nothing was started, so the button stays free and the player can try again after a visit to
  // the shop.
  EXPECT_TRUE(buy->_button->interactable());
  screens->PopScreen();
  Tick(2);

  // Exactly enough: the confirmation shows the price; no leaves everything as it was.
  wallet->currencies.Set("PremiumCurrency", std::make_shared<QFS::Economy::Currency>("PremiumCurrency", 500));
  // The balance now equals the price, which pins that 500 for 500 is enough.
  buy->_button->Press();
  ASSERT_TRUE(screens->IsScreenActive(Quillarc::ScreenType::SeasonPassPurchaseConfirmation));
  // Blocked from the moment the confirmation opens, so a second press cannot open another one.
  EXPECT_FALSE(buy->_button->interactable());
  ASSERT_NE(param(), nullptr);
  EXPECT_EQ(param()->Info.rfind("500 ", 0), 0u) << param()->Info;
  // Plays the no button: its action first, then the screen closed by hand. The buy button has to
  // come back after both.
  param()->CancelAction();
  screens->PopScreen();
  Tick(2);
  EXPECT_TRUE(buy->_button->interactable());
  EXPECT_TRUE(claiming->purchases.empty());

  // Yes: the confirmation closes, the purchase starts and the button waits for its answer.
  buy->_button->Press();
  ASSERT_NE(param(), nullptr);
  // Unlike the refusal, nothing is popped by hand here: the action itself has to close the
  // confirmation.
  param()->OkAction();
  Tick(2);
  EXPECT_FALSE(screens->IsScreenActive(Quillarc::ScreenType::SeasonPassPurchaseConfirmation));
  EXPECT_EQ(claiming->purchases, std::vector<std::string>{kPremium});
  EXPECT_FALSE(buy->_button->interactable()) << "closing the confirmation does not free the button while buying";
  buy->_button->Press();
  // A press while the answer is awaited must not start a second purchase.
  EXPECT_EQ(claiming->purchases.size(), 1u);
  auto rail = pass->GetRail(RailType::Premium);
  // The fake system does not change the pass, so the rail is marked as owned before the listeners
  // are told.
  rail->IsOwned = true;
  claiming->Purchased(true, rail);
  EXPECT_TRUE(buy->_button->interactable());
  EXPECT_TRUE(screens->IsScreenActive(Quillarc::ScreenType::ModalSeasonPassProcessPurchase));
}

TEST_F(SeasonPassClaimTest, AClaimableFirstTimeFlowRewardIsAnnouncedThenItsSlotHighlightedAboveTheDim) {
  // Set before Open, since the screen asks for this reward when it comes up.
  claiming->firstTimeFlow = true;
  system->Fetched(Pass({.levels = 30, .level = 1, .xp = XpOf(1), .freeSlots = {1, 2}}));
  SeasonPassScreenUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screens->IsScreenActive(Quillarc::ScreenType::InfoPopup)) << "the prompt comes first";
  auto param = std::dynamic_pointer_cast<Quillarc::InfoPopupScreen::InfoPopupParam>(screens->PeekScreen()->CurrentParam());
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(param->Info, "You've earned a reward!");
  // The screen counts as animating from the prompt until the highlight is in place.
  EXPECT_TRUE(screen->IsAnimating());
  param->OkAction();
  // Gives the scroll and the highlight time to finish after the prompt is accepted.
  TickSeconds(3.0f);
  SeasonPassSlotRewardClaimUI* slot = screen->SlotRewards()[0][0].Get();
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->IsHighlighted());
  EXPECT_TRUE(screen->IsHighlightOn());
  EXPECT_FALSE(screen->IsAnimating()) << "the highlight ends the animation";
  // Claiming takes the highlight away with the dim.
  slot->Claim();
  EXPECT_FALSE(slot->IsHighlighted());
  EXPECT_FALSE(screen->IsHighlightOn());
}

TEST_F(SeasonPassClaimTest, TheSeasonSummaryCountsTheOwnedRailsUpToTheCurrentLevelClaimedOrNot) {
  using Quillarc::UI::SeasonPass::SeasonPassCelebrationUI;
  struct Case {
    bool premiumOwned;
    bool freeOwned;
    std::size_t kinds;
  };
  // Up to level 7 the free rail has slots 1, 3 and 7 and the premium rail 2 and 7. Both owned
  // gives 5 kinds, free alone 3 and none 0. Each slot grants an item of its own, so kinds and
  // slots come to the same number.
  for (const Case& c : {Case{true, true, 5}, Case{false, true, 3}, Case{false, false, 0}}) {
    auto pass = Pass({.levels = 30, .level = 7, .xp = XpOf(7), .freeSlots = {1, 3, 7, 9}, .premiumSlots = {2, 7},
                      .premiumOwned = c.premiumOwned, .freeClaimed = {1, 3}});
    // Set by hand, because the case without the free rail is about the ownership flag and not
    // about how a pass normally looks.
    pass->GetRail(RailType::Free)->IsOwned = c.freeOwned;
    const auto summary = SeasonPassCelebrationUI::GetAllEarnableRewardsUpToLevelV2(pass.get(), pass->CurrentLevel());
    EXPECT_EQ(summary.size(), c.kinds) << c.premiumOwned << c.freeOwned;
    if (c.freeOwned) {
      EXPECT_EQ(*summary.Get(std::string(kFree) + "_item_1"), 10) << "a claimed slot counts";
    }
    // Slot 9 stays out in all three cases, also when its rail is owned.
    EXPECT_EQ(summary.Get(std::string(kFree) + "_item_9"), nullptr) << "above the level";
  }
  // Opened from the screen, the summary lists one slot per item and lets the game's time run.
  system->Fetched(Pass({.levels = 30, .level = 7, .xp = XpOf(7), .freeSlots = {1, 3, 7, 9}}));
  SeasonPassScreenUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  screen->OpenSummaryScreen();
  Tick(2);
  bool active = false;
  auto* celebration = screens->GetScreen<SeasonPassCelebrationUI>(Quillarc::ScreenType::SeasonPassCelebration, active);
  ASSERT_NE(celebration, nullptr);
  // Slots 1, 3 and 7 again; the premium rail is not owned here and adds nothing.
  EXPECT_EQ(celebration->RewardSummary().size(), 3u);
  EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
  screens->PopScreen();
  EXPECT_EQ(Platform::Time::timeScale(), 0.0f) << "back on the season pass screen the game's time stands still again";
}

// Sets one flag after another and looks at the single icon shown, so each step proves which flag
// wins over those already set.
TEST_F(SeasonPassClaimTest, OneSlotIconShowsChosenByClaimedThenOwnedThenClaimableThenLocked) {
  Platform::GameObject& object = Platform::GameObject::Create("Slot");
  // The four icons are attached before the first Tick, so the slot has them when it first chooses
  // one.
  auto& slot = object.AddComponent<SeasonPassSlotRewardClaimUI>();
  slot._claimedIcon = &Platform::GameObject::Create("Claimed", object.transform());
  slot._notOwnedIcon = &Platform::GameObject::Create("NotOwned", object.transform());
  slot._tapperIcon = &Platform::GameObject::Create("Tapper", object.transform());
  slot._lockedIcon = &Platform::GameObject::Create("Locked", object.transform());
  slot.SetCanClaim(true);
  Tick();
  EXPECT_EQ(slot.ShownIcon(), slot._notOwnedIcon.Get()) << "an unwritten owned flag counts as false";
  // With the rail owned, the claimable flag set earlier decides, without being written again.
  slot.SetIsOwned(true);
  Tick();
  EXPECT_EQ(slot.ShownIcon(), slot._tapperIcon.Get());
  slot.SetCanClaim(false);
  // Locked comes last in the order, so it needs an owned rail and a slot that cannot be claimed.
  slot.SetIsLocked(true);
  Tick();
  EXPECT_EQ(slot.ShownIcon(), slot._lockedIcon.Get());
  // The locked flag is still set, but a claimed slot shows as claimed whatever the other flags
  // say.
  slot.SetIsClaimed(true);
  Tick();
  EXPECT_EQ(slot.ShownIcon(), slot._claimedIcon.Get());
}

}  // namespace
}  // namespace SeasonPassSourceTests
