// The garage screen over the real cosmetics: a locked tile only shows its tooltip, the title
// takes the item's name in its rarity's text material, an emote goes into the wheel slot that
// waits for it and the set is saved, the emote tiles pulse while a slot waits, the visit
// button opens the services hub app through the deep-link system, and the grids, fitters,
// button response, padlock and stars of its template run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/menus/CosmeticsTestSupport.hpp"
#include "game/menus/GridHeightSetter.hpp"
#include "game/menus/garage/CosmeticOptionUI.hpp"
#include "game/menus/garage/GarageScreen.hpp"
#include "game/menus/garage/GarageSetup.hpp"
#include "game/ui/animations/LockWobble.hpp"
#include "game/ui/animations/ShimmerStars.hpp"
#include "game/ui/animations/UIButtonResponse.hpp"
#include "game/ui/emotes/EmoteWheelSlot.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/garage/EmoteOptionUI.hpp"
#include "game/ui/garage/EmoteWheelGarage.hpp"
#include "game/ui/widgets/Tooltip.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/events/PointerEventData.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/services/IDeepLinkSystem.hpp"

namespace CosmeticsTests {
namespace {

using SKV::ESoundName;
using SKV::States::GarageType;
namespace DeepLink = Quillarc::Framework::Systems::DeepLink;

// Stands in for the deep-link system and keeps what OpenUrl is handed, so a test can see which
// link left the game. The queries answer with empty values and the other calls do nothing;
// CompileHubDeeplink alone builds a text, from its own arguments.
class HubLinks final : public GameCoreTests::FakeListenedSystem<DeepLink::IDeepLinkSystem, DeepLink::IDeepLinkSystemListener> {
 public:
  HubLinks() : FakeListenedSystem("DeepLinkSystem", Quillarc::Framework::Systems::SystemType::DeepLink) {}
  std::string LaunchedUrl() const override { return {}; }
  void CallbackReferral(const std::string&) override {}
  std::string CompileAppCampaignDeeplink(const std::string&, const std::string&, const std::string&,
                                         const std::optional<LinkParameters>&) override {
    return {};
  }
  std::string CompileHubDeeplink(const std::string& campaign, const std::string& content,
                                 const std::optional<LinkParameters>& parameters) override {
    // The link spells out what it was compiled from. Campaign "cardCollection" with empty content
    // and no parameters gives "...?utm_campaign=cardCollection&utm_content=", and a set of
    // parameters would add "&more", so one string comparison checks all three arguments.
    return "https://qlarc.links.test/?utm_campaign=" + campaign + "&utm_content=" + content +
           (parameters ? "&more" : "");
  }
  void ShrinkUrl(const std::string&, std::any, std::optional<std::map<std::string, std::string>>) override {}
  void ExpandUrl(const std::string&, std::any) override {}
  std::string GetUrlParam(const std::string&, const std::string&) override { return {}; }
  std::vector<std::string> OwnLinkPrefixes() const override { return {}; }
  void HideSKOverlay() override {}
  void OpenUrl(const std::string& url, bool storeOverlayCheck) override {
    opened.push_back(url);
    checked = storeOverlayCheck;
  }
  std::vector<std::string> opened;
  // Holds the flag of the latest OpenUrl call only, while `opened` keeps the link of each call in
  // order.
  bool checked = false;
};

class GarageScreenTest : public CosmeticsFixture {
 protected:
  // The order matters: the audio factory, the garage and the link system are put in place before
  // the catalogue boots, the player signs in and reaches the hub before the inventory reports, and
  // the screen is made only once the unlocks have settled. A failed ASSERT here keeps the test
  // body from running, so the tests may use `screen` and `wheel` without checking them.
  void SetUp() override {
    SKV::Managers::GameSystemFactory::Register("AudioManager", [this] {
      auto made = std::make_unique<GameCoreTests::FakeAudioManager>();
      // The game system owns the fake, and the fixture keeps a plain pointer to it. The pointer
      // stays null until this factory has run and must not be used after the system is gone.
      audio = made.get();
      return made;
    });
    SKV::RegisterGarage();
    // The fixture shares ownership of the links, so a test can read what was opened through its
    // own pointer.
    moreSystems.push_back(links);
    BootCatalogue();
    SignIn("player-1");
    ToHub();
    inventory->Updated();
    ASSERT_TRUE(Pump([&] { return Settled(); }));
    const Platform::Template* made = SKV::UI::UITemplates::Find("GarageScreen");
    ASSERT_NE(made, nullptr);
    screen = Platform::Object::Instantiate(*made)->GetComponent<SKV::UI::GarageScreen>();
    ASSERT_NE(screen, nullptr);
    Tick();  // the poolers make their tiles when they start
    // The state goes in before Load, and the wheel is read only after Load.
    screen->SetGarageState(&states->MenusMainState().Garage());
    screen->Load();
    wheel = screen->_emoteWheelGarage.Get();
    ASSERT_NE(wheel, nullptr) << "the garage makes its emote wheel";
  }
  SKV::States::GarageState& Garage() { return states->MenusMainState().Garage(); }
  // Both halves are needed: a load may still be running after the inventory has come, and before
  // it comes there may be no load running at all.
  bool Settled() const { return !cosmetics->Unlocks()->RunningLoad() && cosmetics->HasRetrievedInventory(); }
  // The cast cuts off the fraction, so half a step is added to round to the nearest frame: a
  // quotient of 209.99 gives 210 ticks and not 209.
  void TickFor(float seconds) { Tick(static_cast<int>(seconds / GameCoreTests::kStep + 0.5f)); }
  // Counts over the whole life of the fake, as the fixture never clears the list. An expected
  // count therefore includes the taps made earlier in the same test.
  std::size_t Sounds(ESoundName name) const { return std::count(audio->sounds.begin(), audio->sounds.end(), name); }
  // Null both when the emote tab has no tile for this emote and when the tile found is not an
  // emote tile, because the cast passes a null pointer through and rejects another type.
  SKV::UI::EmoteOptionUI* EmoteTile(SKV::EmoteItem::EMOTE emote) const {
    return dynamic_cast<SKV::UI::EmoteOptionUI*>(screen->FindTile(GarageType::Emote, static_cast<int>(emote)));
  }
  // `slot` counts from 0 and is not checked against the number of pieces. The tap goes through the
  // button's own click event, so the handler the wheel put there is what runs.
  void TapSlot(int slot) { wheel->_emoteRadialPieces[static_cast<std::size_t>(slot)]->EmoteBtn->onClick().Invoke(); }

  std::shared_ptr<HubLinks> links = std::make_shared<HubLinks>();
  GameCoreTests::FakeAudioManager* audio = nullptr;
  SKV::UI::GarageScreen* screen = nullptr;
  SKV::UI::EmoteWheelGarage* wheel = nullptr;
};

TEST_F(GarageScreenTest, ALockedTileShowsOnlyItsTooltipAndAnOwnedOneIsPreviewedWithItsRaritysTitle) {
  inventory->Grant("ship_bird");
  // The grant reaches the unlocks through a load that takes some frames, so the wait is for the
  // item itself and for the load to be over.
  ASSERT_TRUE(Pump([&] { return Unlocked("ship_bird") && Settled(); }));
  screen->CheckUnlocksUI();
  Garage().CurrentGarage().SetValue(GarageType::Ship);
  SKV::Tooltip* tooltip = screen->_lockedItemTooltip.Get();
  ASSERT_NE(tooltip, nullptr);

  SKV::UI::GarageOptionUI* gravity = screen->FindTile(GarageType::Ship, static_cast<int>(SKV::ShipItem::SHIP::GRAVITY));
  ASSERT_NE(gravity, nullptr);
  ASSERT_FALSE(gravity->IsUnlocked());
  screen->ItemClicked(*gravity);
  EXPECT_TRUE(tooltip->IsVisible());
  // AERORIG was selected before the tap, so finding it here shows that the tap left the preview
  // alone.
  EXPECT_EQ(Garage().SelectedShip().Value(), SKV::ShipItem::SHIP::AERORIG) << "a locked tile previews nothing";
  // Looks half a second before the display time ends and, after one more second, half a second
  // past it. The margin on both sides keeps the rounding to whole frames from deciding the result.
  TickFor(SKV::UI::GarageScreen::LockedItemTooltipDisplayTime - 0.5f);
  EXPECT_TRUE(tooltip->IsVisible());
  TickFor(1.0f);
  EXPECT_FALSE(tooltip->IsVisible()) << "it shows for four seconds";

  // Brings the tooltip back for the second half. No frame passes between this tap and the next, so
  // the timer cannot be what hides it.
  screen->ItemClicked(*gravity);
  SKV::UI::GarageOptionUI* bird = screen->FindTile(GarageType::Ship, static_cast<int>(SKV::ShipItem::SHIP::BIRD));
  ASSERT_NE(bird, nullptr);
  screen->ItemClicked(*bird);
  EXPECT_FALSE(tooltip->IsVisible()) << "an owned tile takes the tooltip away";
  EXPECT_EQ(Garage().SelectedShip().Value(), SKV::ShipItem::SHIP::BIRD);
  EXPECT_EQ(screen->_shipName->text(), "BIRD");
  // The material is checked for null before its name is read. The name is compared, which ties the
  // title to the rarity's material without needing a pointer to it.
  ASSERT_NE(screen->_shipName->fontSharedMaterial(), nullptr);
  EXPECT_EQ(screen->_shipName->fontSharedMaterial()->name(), "TextRare");
  // The bird is previewed but not equipped, so the button still offers to select it.
  EXPECT_FALSE(screen->SelectButtonShowsSelected());

  // The emote tab has no title and no select button.
  Garage().CurrentGarage().SetValue(GarageType::Emote);
  EXPECT_EQ(screen->_shipName->text(), "");
  EXPECT_FALSE(screen->_selectBtn->gameObject().activeSelf());
}

TEST_F(GarageScreenTest, AnEmotePickedAfterASlotGoesIntoThatSlotAndTheSetIsSaved) {
  Garage().CurrentGarage().SetValue(GarageType::Emote);
  SKV::UI::EmoteOptionUI* angry = EmoteTile(SKV::EmoteItem::EMOTE::PellowAngry);
  ASSERT_NE(angry, nullptr);
  ASSERT_TRUE(angry->IsUnlocked());

  // The same emote tapped twice lets it go.
  screen->ItemClicked(*angry);
  EXPECT_EQ(Garage().SelectedEmote().Value(), SKV::EmoteItem::EMOTE::PellowAngry);
  screen->ItemClicked(*angry);
  EXPECT_EQ(Garage().SelectedEmote().Value(), SKV::EmoteItem::EMOTE::None);
  // One cancel sound after two taps: picking the emote made none, and letting it go made this one.
  EXPECT_EQ(Sounds(ESoundName::ui_Button_Cancel), 1u);

  // A slot first: the emote tiles pulse while it waits, then the pick fills it.
  TapSlot(2);
  ASSERT_TRUE(wheel->IsSelected());
  // A pulse may be near its rest size on any given frame, so the largest scale over 60 frames is
  // kept instead of the last one. The limit of 1.05 stays clear of float noise around 1.
  float largest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Tick();
    largest = std::max(largest, angry->render->transform().localScale().x);
  }
  EXPECT_GT(largest, 1.05f) << "the tiles pulse while a slot waits";
  screen->ItemClicked(*angry);
  // One tap has four results: the equip sound, the slot released, the emote no longer selected,
  // and the set changed. If the emote stayed selected, the next tap on it would count as letting
  // it go.
  EXPECT_EQ(Sounds(ESoundName::ui_button_equip), 1u);
  EXPECT_FALSE(wheel->IsSelected());
  EXPECT_EQ(Garage().SelectedEmote().Value(), SKV::EmoteItem::EMOTE::None);
  // Slot 2 is the third entry, so the list needs at least three before it is indexed; the ASSERT
  // ends the test instead of reading past the end.
  ASSERT_GE(profile->GetEquippedCosmetics().Emotes.size(), 3u);
  EXPECT_EQ(profile->GetEquippedCosmetics().Emotes[2], SKV::EmoteItem::EMOTE::PellowAngry);
  // The saved text holds the emote by its name, which is what this search relies on.
  EXPECT_NE(saves->GetValue("SKV_COSMETICS").find("PellowAngry"), std::string::npos) << "saved";
  // The tiles ease back instead of jumping, so they get the full duration and a tenth of a second
  // more before their scale is compared with 1.
  TickFor(SKV::UI::GarageScreen::ColorDuration + 0.1f);
  EXPECT_NEAR(angry->render->transform().localScale().x, 1.0f, 1e-3f) << "back to rest once nothing waits";

  // Leaving the tab lets a waiting slot go.
  TapSlot(4);
  // No emote was picked for slot 4, so the change of tab is the only thing that can have released
  // it.
  Garage().CurrentGarage().SetValue(GarageType::Ship);
  EXPECT_FALSE(wheel->IsSelected());
}

// The select button and the tabs show their state in their looks, not only in their texts.
TEST_F(GarageScreenTest, TheSelectButtonAndTheTabsSwapTheirSpritesAndTextMaterials) {
  inventory->Grant("ship_bird");
  // The bird has to be owned before it is tapped further down, since a tap on a locked tile would
  // preview nothing and the button would keep its look.
  ASSERT_TRUE(Pump([&] { return Unlocked("ship_bird") && Settled(); }));
  Garage().CurrentGarage().SetValue(GarageType::Ship);
  auto* image = screen->_selectBtn->gameObject().GetComponent<Platform::UI::Image>();
  ASSERT_NE(image, nullptr);
  // If both looks shared one sprite, the comparisons below would hold whatever the button did.
  ASSERT_NE(screen->_selectSprite, screen->_selectedSprite);
  EXPECT_EQ(image->sprite(), screen->_selectedSprite) << "the equipped ship is previewed";
  EXPECT_EQ(screen->_selectText->fontSharedMaterial(), screen->_selectedButtonMaterial);
  // Moves the preview from the equipped ship to one that is owned but not equipped, which is what
  // turns the button from its "selected" look to its "select" look.
  screen->ItemClicked(*screen->FindTile(GarageType::Ship, static_cast<int>(SKV::ShipItem::SHIP::BIRD)));
  EXPECT_EQ(image->sprite(), screen->_selectSprite);
  EXPECT_EQ(screen->_selectText->fontSharedMaterial(), screen->_selectButtonMaterial);

  // Reads the sprite afresh on each call, so the same tab can be compared before and after a
  // change.
  const auto tabSprite = [](const Platform::Ref<Platform::UI::Button>& tab) {
    return tab->gameObject().GetComponent<Platform::UI::Image>()->sprite();
  };
  EXPECT_EQ(tabSprite(screen->_shipsBtn), screen->_highlightedBtnSprite);
  // The list holds pointers to the screen's own references, so nothing is copied and each of the
  // three tabs that are not open is checked.
  for (const auto* other : {&screen->_charactersBtn, &screen->_trailsBtn, &screen->_emotesBtn})
    EXPECT_EQ(tabSprite(*other), screen->_nonHighlightedBtnSprite);
  // Both ends of the change are checked: the new tab gains the highlight and the old one loses it.
  Garage().CurrentGarage().SetValue(GarageType::Trail);
  EXPECT_EQ(tabSprite(screen->_trailsBtn), screen->_highlightedBtnSprite);
  EXPECT_EQ(tabSprite(screen->_shipsBtn), screen->_nonHighlightedBtnSprite);
}

// The status is dispatched straight to the inventory's listeners, so the screen's reaction is seen
// at once, without a tick and without the inventory really going away.
TEST_F(GarageScreenTest, TheInventorysStatusBringsTheLoadingPanelBackAndTakesItAway) {
  using Status = Quillarc::Framework::Systems::SystemStatus;
  // The panel has to start hidden, or finding it shown after the first dispatch would prove
  // nothing.
  ASSERT_FALSE(screen->_loadingPanel->activeSelf());
  inventory->Listeners().Dispatch<&Inventory::IInventorySystemListener::OnStatusChanged>(Status::Unavailable);
  EXPECT_TRUE(screen->_loadingPanel->activeSelf());
  EXPECT_FALSE(screen->_leftSideContainer->activeSelf());
  inventory->Listeners().Dispatch<&Inventory::IInventorySystemListener::OnStatusChanged>(Status::Available);
  EXPECT_FALSE(screen->_loadingPanel->activeSelf());
  EXPECT_TRUE(screen->_leftSideContainer->activeSelf());
  // After Free the status that showed the panel a moment ago is sent again. The panel was hidden
  // just before, so it can only stay hidden if the screen has left the listeners.
  screen->Free();
  inventory->Listeners().Dispatch<&Inventory::IInventorySystemListener::OnStatusChanged>(Status::Unavailable);
  EXPECT_FALSE(screen->_loadingPanel->activeSelf()) << "freed, the screen no longer listens";
}

TEST_F(GarageScreenTest, TheVisitButtonOpensTheHubAppAtItsCardCollection) {
  screen->_visitTessarineButton->onClick().Invoke();
  // Exactly one link per press. The ASSERT also guards the index below it.
  ASSERT_EQ(links->opened.size(), 1u);
  EXPECT_EQ(links->opened[0], "https://qlarc.links.test/?utm_campaign=cardCollection&utm_content=");
  EXPECT_TRUE(links->checked) << "with the store-overlay check";
}

// What the screen's template puts on it moves by itself: each tab's grid grows to its rows,
// tapping a tab fits the panels between their markers, the select button swells only while it
// can equip, the tooltip's padlock shakes now and then and the title's stars twinkle.
TEST_F(GarageScreenTest, TheGridsButtonsAndMarksOfTheScreenMoveByThemselves) {
  // A grid without the height setter gives -1, which no expected row count equals, so a missing
  // component shows as a failed comparison and not as a null access.
  const auto rows = [](const Platform::Ref<Platform::Transform>& grid) {
    const auto* setter = grid->gameObject().GetComponent<SKV::GridHeightSetter>();
    return setter ? setter->LastRows() : -1;
  };
  const auto height = [](const Platform::Ref<Platform::Transform>& grid) {
    return Platform::UI::RectTransform::Of(grid->gameObject()).rect().height;
  };
  Tick();
  ASSERT_EQ(screen->CharacterOptions().size(), 2u);
  EXPECT_EQ(rows(screen->_characterContainer), 1) << "two pilots, four to a row";
  // One row is 170 high and two rows are 16 + 2 * 170 = 356 further down, so the 16 counts between
  // rows and not around them.
  EXPECT_FLOAT_EQ(height(screen->_characterContainer), 170.0f);

  inventory->Grant("ship_bird");
  ASSERT_TRUE(Pump([&] { return Unlocked("ship_bird") && Settled(); }));
  screen->CheckUnlocksUI();
  // Goes through the tab's button instead of setting the state, since the fitting of the panels
  // hangs on the tap; the ASSERT after it confirms that the button changed the state too.
  screen->_shipsBtn->onClick().Invoke();
  ASSERT_EQ(Garage().CurrentGarage().Value(), GarageType::Ship);
  Tick(3);
  ASSERT_EQ(screen->ShipOptions().size(), 3u);
  EXPECT_EQ(rows(screen->_shipContainer), 1);
  // The panels reach from under the tabs to the foot of the screen and from its middle to its
  // right edge, as their markers are apart.
  for (const auto* panel : {&screen->_characterPanel, &screen->_shipPanel, &screen->_trailPanel, &screen->_emotePanel}) {
    // Checked for all four panels, not only the open tab's, so a panel that was missed shows up
    // under its own name.
    EXPECT_FLOAT_EQ(Platform::UI::RectTransform::Of(*panel->Get()).rect().height, 915.0f) << panel->Get()->GetName();
    EXPECT_FLOAT_EQ(Platform::UI::RectTransform::Of(*panel->Get()).rect().width, 780.0f) << panel->Get()->GetName();
  }

  // A narrower panel holds two tiles to a row: the three ships take two rows.
  Platform::UI::RectTransform::Of(*screen->_shipPanel.Get()).SetSizeWithCurrentAnchors(Platform::UI::RectTransform::Axis::Horizontal, 360.0f);
  // The row count follows on the next frame. At 360 wide two tiles fit in a row, so three ships
  // need two rows, the second one half full.
  Tick();
  EXPECT_EQ(rows(screen->_shipContainer), 2);
  EXPECT_FLOAT_EQ(height(screen->_shipContainer), 16.0f + 2 * 170.0f);

  // The equipped ship is previewed: the select button neither equips nor swells.
  auto* response = screen->_selectBtn->gameObject().GetComponent<SKV::UIButtonResponse>();
  ASSERT_NE(response, nullptr);
  Platform::UI::PointerEventData pointer;
  EXPECT_FALSE(response->interactable);
  // The response scales its image, so the size is read from the image's transform and not from the
  // button's own object.
  const Platform::Transform& look = response->image->transform();
  response->OnPointerEnter(pointer);
  // Five frames give a swell time to begin; without them a size of 1 would say nothing about
  // whether the button answers.
  Tick(5);
  EXPECT_FALSE(response->ButtonDown());
  EXPECT_FLOAT_EQ(response->Percent(), 0.0f);
  EXPECT_FLOAT_EQ(look.localScale().x, 1.0f) << "at rest the button keeps its size";
  // The pointer leaves before the next part, so the later enter is a new one and not the rest of
  // this one.
  response->OnPointerExit(pointer);
  screen->ItemClicked(*screen->FindTile(GarageType::Ship, static_cast<int>(SKV::ShipItem::SHIP::BIRD)));
  EXPECT_TRUE(response->interactable) << "another owned ship can be equipped";
  response->OnPointerEnter(pointer);
  Tick(5);
  EXPECT_TRUE(response->ButtonDown());
  EXPECT_GT(response->Percent(), 0.0f);
  EXPECT_GT(look.localScale().x, 1.0f) << "it swells under the finger";
  response->OnPointerExit(pointer);
  // The button eases back, so it gets 30 frames to settle before its size is compared with 1.
  Tick(30);
  EXPECT_FLOAT_EQ(look.localScale().x, 1.0f) << "and shrinks back once let go";

  // For three seconds: the padlock shakes once and rests, the stars come one or two at a time.
  const auto* lock = screen->_lockedItemTooltip->gameObject().GetComponentInChildren<SKV::LockWobble>();
  const auto* stars = screen->_leftSideContainer->GetComponentInChildren<SKV::ShimmerStars>();
  ASSERT_NE(lock, nullptr);
  ASSERT_NE(stars, nullptr);
  float widest = 0.0f;
  // The starting values lie outside what is expected, 0 below and 99 above, so the first frame
  // replaces both and a later frame can only widen the range.
  std::size_t mostStars = 0, fewestStars = 99;
  for (int i = 0; i < static_cast<int>(3.2f / GameCoreTests::kStep); ++i) {
    Tick();
    // The padlock turns both ways, so the size of the angle counts and not its sign.
    widest = std::max(widest, std::abs(lock->CurrentAngle()));
    mostStars = std::max(mostStars, stars->SelectedStars().size());
    fewestStars = std::min(fewestStars, stars->SelectedStars().size());
  }
  EXPECT_GT(widest, 1.0f) << "the padlock shook";
  // The swing is 5 to either side, with half a unit allowed on top.
  EXPECT_LE(widest, 5.0f + 0.5f);
  // At least one star on each frame watched: the next star has to be there before the last one has
  // gone.
  EXPECT_GE(fewestStars, 1u);
  EXPECT_LE(mostStars, 2u) << "never three stars at once";
}

// The catalogue's longer names ("GLASSES_HOLLIS") ran out of their tiles, over the row below.
TEST_F(GarageScreenTest, EveryTilesNameFitsInsideItsTile) {
  std::vector<Platform::UI::Text*> names;
  for (SKV::UI::CosmeticOptionUI* tile : screen->GetComponentsInChildren<SKV::UI::CosmeticOptionUI>(true))
    if (Platform::UI::Text* name = tile->displayName.Get(); name && !name->text().empty()) names.push_back(name);
  // With no names collected the loop below would pass without looking at a single tile.
  ASSERT_FALSE(names.empty());
  for (Platform::UI::Text* name : names) EXPECT_FALSE(name->isTextOverflowing()) << name->text();

  Platform::UI::Text& longest = *names.front();
  // Puts a 14-letter name into a real tile, so the check does not depend on the catalogue in use
  // holding one as long.
  longest.SetText("GLASSES_HOLLIS");
  EXPECT_FALSE(longest.isTextOverflowing());
  // The three checks together say how the name fits: it does not overflow, it is not broken into
  // two lines, and its font is smaller than the largest allowed, so the text was shrunk.
  EXPECT_EQ(longest.lineCount(), 1);
  EXPECT_LT(longest.fontSize(), longest.fontSizeMax());
}

}  // namespace
}  // namespace CosmeticsTests
