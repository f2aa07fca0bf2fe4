// The reveal of an unlocked item: the crate, colour and sound of its rarity, the god rays'
// colour, the item shown at the end of the sequence, a reveal left half-way, and the panel's
// rarity line and equip button.

#include <gtest/gtest.h>

#include <cmath>

#include "game/menus/CosmeticsTestSupport.hpp"
#include "game/menus/display/MenuDisplayShip.hpp"
#include "game/menus/display/SpinningModel.hpp"
#include "game/menus/unlock/UnlockAnimation.hpp"
#include "game/menus/unlock/UnlockScreen.hpp"
#include "game/menus/unlock/UnlockSetup.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/rendering/CameraNoise.hpp"
#include "platform/engine/rendering/Shader.hpp"

namespace CosmeticsTests {
namespace {

using SKV::UnlockAnimation;

// Boots the item catalogue, signs a player in and puts one reveal in the scene for each test.
// Tests then call Setup with an item and, where the sequence matters, Play, either through to its
// completion callback or for a set number of ticks.
class UnlockRevealTest : public CosmeticsFixture {
 protected:
  // A fatal assertion in here makes gtest skip the test's body, so the tests use reveal without
  // checking it again. The closing tick gives the new object a frame before an item is set up.
  void SetUp() override {
    SKV::RegisterUnlock();
    BootCatalogue();
    SignIn("player-1");
    const Platform::Template* scene = SKV::UI::UITemplates::Find("UnlockAnimation");
    ASSERT_NE(scene, nullptr);
    object = Platform::Object::Instantiate(*scene);
    reveal = object->GetComponent<UnlockAnimation>();
    ASSERT_NE(reveal, nullptr);
    Tick();
  }
  std::shared_ptr<const SKV::UnlockItemBase> Item(const std::string& id) const {
    return cosmetics->GetItemWithTessarineID(id);
  }
  // Plays the reveal through; whether it completed.
  bool PlayThrough() {
    // The loop gives up after 60 * 20 = 1200 ticks, so a sequence that never calls back returns
    // false instead of hanging the test.
    bool done = false;
    reveal->Play([&] { done = true; });
    for (int i = 0; i < 60 * 20 && !done; ++i) Tick();
    return done;
  }

  Platform::GameObject* object = nullptr;
  UnlockAnimation* reveal = nullptr;
};

// The expected colours are read from the reveal's own configuration, so retuning a colour there
// does not break this test, while mixing up two rarities does.
TEST_F(UnlockRevealTest, EachRarityHasItsCrateColourAndSound) {
  struct Case {
    const char* id;
    const char* crate;
    Platform::Color colour;
    SKV::ESoundName sound;
  } const cases[] = {
      {"ship_gravity", "Crate_Legendary", reveal->_config.ColorLegendary, SKV::ESoundName::crate_unlock_legendary},
      {"ship_bird", "Crate_Rare", reveal->_config.ColorRare, SKV::ESoundName::crate_unlock_rare},
      {"trail_red", "Crate_Common", reveal->_config.ColorCommon, SKV::ESoundName::crate_unlock_common},
  };
  for (const Case& c : cases) {
    reveal->Setup(Item(c.id));
    Tick();
    ASSERT_NE(reveal->CrateObject(), nullptr) << c.id;
    // rfind from position 0 returns 0 only when the name begins with the crate's name, so a suffix
    // after "Crate_Rare" is accepted but the same text further along is not.
    EXPECT_EQ(reveal->CrateObject()->GetName().rfind(c.crate, 0), 0u) << reveal->CrateObject()->GetName();
    EXPECT_EQ(reveal->RarityColor(), c.colour) << c.id;
    EXPECT_EQ(reveal->SoundToPlay(), c.sound) << c.id;
    EXPECT_FLOAT_EQ(Platform::Shader::GetGlobalFloat(UnlockAnimation::kRaysBrightness), 0.0f);
  }
  // One crate at a time: each set-up destroyed the crate before.
  EXPECT_EQ(Platform::Object::FindObjectsOfType<SKV::SpinningModel>().size(), 2u);
}

// The brightness of 1000 drives the lift to its limit. For a channel at 0.2, a share of 0.1 gives
// 0.2 + 0.8 * 0.1 = 0.28, while a channel already at 1 stays there.
TEST_F(UnlockRevealTest, TheGodRaysAreLiftedTowardsWhiteByAtMostTheRaritysShare) {
  Platform::Shader::SetGlobalFloat(UnlockAnimation::kRaysBrightness, 1000.0f);
  for (const auto& [id, most] : {std::pair{"trail_red", 0.05f}, std::pair{"ship_bird", 0.1f}}) {
    reveal->Setup(Item(id));
    // Raised again after Setup, which is expected to leave the brightness at 0; the colour has to
    // be read at the high value.
    Platform::Shader::SetGlobalFloat(UnlockAnimation::kRaysBrightness, 1000.0f);
    const Platform::Color base = reveal->RarityColor();
    const Platform::Color lifted = reveal->GlowRaysColour();
    EXPECT_NEAR(lifted.r, base.r + (1.0f - base.r) * most, 1e-5f) << id;
    EXPECT_NEAR(lifted.g, base.g + (1.0f - base.g) * most, 1e-5f) << id;
  }
}

TEST_F(UnlockRevealTest, AShipRisesOnTheCrateStandThatTakesTouchesOnlyAtTheEnd) {
  reveal->Setup(Item("ship_bird"));
  // Taken before playing, because the checks after the reveal compare the display's stand with
  // this same object.
  SKV::SpinningModel* crateStand = reveal->_crateSpinningModel.Get();
  EXPECT_EQ(crateStand->raycastTarget.Get(), nullptr);
  ASSERT_TRUE(PlayThrough());
  EXPECT_EQ(reveal->CrateObject(), nullptr);
  EXPECT_EQ(crateStand->raycastTarget.Get(), reveal->_spinRaycastTargetImage.Get());
  // The touch area the stand takes at the end works: the stand turns to the angle the reveal
  // gave the ship (0), from wherever the rise left it.
  crateStand->SetRotation(120.0f);
  for (int i = 0; i < 120; ++i) Tick();
  // remainder folds the angle to the nearest whole turn, so 359 counts as -1 and passes, where a
  // plain comparison with 0 would fail.
  EXPECT_LT(std::fabs(std::remainder(crateStand->Angle(), 360.0f)), 2.0f) << "the idle spin keeps it a degree off";
  SKV::MenuDisplayShip* display = reveal->_menuDisplayShip.Get();
  EXPECT_EQ(display->ShipStand.Get(), crateStand);
  EXPECT_EQ(display->LinkedShip(), cosmetics->GetVisuals(SKV::ShipItem::SHIP::BIRD));
  EXPECT_FALSE(display->TrailsVisible());
  EXPECT_TRUE(reveal->_vfxConfettiBlast->isPlaying());
  EXPECT_FALSE(reveal->_platformWellGlow->activeSelf());
  EXPECT_NEAR(Platform::Shader::GetGlobalFloat(UnlockAnimation::kRimBrightness), 0.75f, 1e-4f);
}

// At the start the display's stand is turned to 90 degrees: it has a touch area to run on,
// and no panning, so the player cannot spin the reveal.
TEST_F(UnlockRevealTest, TheDisplaysStandTurnsToItsStartingAngleWithoutTakingTouches) {
  reveal->Setup(Item("ship_bird"));
  // Read before Play because a ship's reveal ends with ShipStand pointing at the crate's stand,
  // and this test is about the one the display starts with.
  SKV::SpinningModel* stand = reveal->_menuDisplayShip->ShipStand.Get();
  ASSERT_NE(stand, nullptr);
  reveal->Play([] {});
  for (int i = 0; i < 30; ++i) Tick();
  EXPECT_GT(stand->Angle(), 45.0f) << "on its way to 90";
  EXPECT_FALSE(stand->_canPan);
}

// An emote has neither ship nor character, so both links must be null even after a full play. The
// picture is compared by identity with the item's own render.
TEST_F(UnlockRevealTest, AnEmoteLeavesTheDisplayEmptyAndShowsOnlyItsPicture) {
  const auto emote = Item("emote_wow");
  reveal->Setup(emote);
  ASSERT_TRUE(PlayThrough());
  SKV::MenuDisplayShip* display = reveal->_menuDisplayShip.Get();
  EXPECT_EQ(display->LinkedShip(), nullptr);
  EXPECT_EQ(display->LinkedCharacter(), nullptr);
  EXPECT_TRUE(reveal->_emoteDisplay->gameObject().activeSelf());
  EXPECT_EQ(reveal->_emoteDisplay->sprite(), emote->render);
}

// Stops the sequence in the middle, where the crate, confetti and camera shake are all in use, and
// checks that Teardown alone cleans up what the sequence would otherwise have finished with.
TEST_F(UnlockRevealTest, LeavingHalfWayTearsTheCrateConfettiAndCamerasDown) {
  reveal->Setup(Item("ship_gravity"));
  bool done = false;
  reveal->Play([&] { done = true; });
  // Into the rise: the confetti has started, the camera shakes.
  for (int i = 0; i < 60 * 6 && !reveal->_vfxConfettiBlast->isPlaying(); ++i) Tick();
  // The loop above also ends after 360 ticks without confetti; this tells that apart from having
  // reached the rise.
  ASSERT_TRUE(reveal->_vfxConfettiBlast->isPlaying());
  Tick(2);
  EXPECT_GT(reveal->_camera->gameObject().GetComponent<Platform::CameraNoise>()->AmplitudeGain(), 0.0f);
  reveal->Teardown();
  EXPECT_FALSE(reveal->_vfxConfettiBlast->isPlaying());
  EXPECT_FALSE(reveal->_vfxConfettiFalling->isPlaying());
  EXPECT_FALSE(reveal->_camera->gameObject().activeSelf());
  EXPECT_FALSE(reveal->_panOutCamera->gameObject().activeSelf());
  EXPECT_EQ(reveal->CrateObject(), nullptr);
  // A sequence still running after Teardown could call back during these ticks, so done staying
  // false shows that leaving early does not count as completing.
  Tick(600);
  EXPECT_FALSE(done);
}

// The pilot and emote are left at their default rarity, which reads as Common. A null item is
// accepted too and gives the generic "Common Item".
TEST(UnlockScreen, TheRarityLineNamesTheRarityAndTheKind) {
  SKV::ShipItem ship;
  ship.rarity = Rarity::Legendary;
  SKV::TrailItem trail;
  trail.rarity = Rarity::Rare;
  SKV::CharacterItem pilot;
  SKV::EmoteItem emote;
  EXPECT_EQ(SKV::UI::UnlockScreen::RarityLine(&ship), "Legendary Ship");
  EXPECT_EQ(SKV::UI::UnlockScreen::RarityLine(&trail), "Rare Trail");
  EXPECT_EQ(SKV::UI::UnlockScreen::RarityLine(&pilot), "Common Character");
  EXPECT_EQ(SKV::UI::UnlockScreen::RarityLine(&emote), "Common Emote");
  EXPECT_EQ(SKV::UI::UnlockScreen::RarityLine(nullptr), "Common Item");
}

// Adds the unlock panel to the reveal's set-up, which has already loaded the catalogue and signed
// the player in. Each call to Panel makes another screen, so two items can be compared within one
// test.
class UnlockPanelTest : public UnlockRevealTest {
 protected:
  SKV::UI::UnlockScreen& Panel(const std::string& id) {
    const Platform::Template* made = SKV::UI::UITemplates::Find("UnlockScreen");
    auto* screen = Platform::Object::Instantiate(*made)->GetComponent<SKV::UI::UnlockScreen>();
    Tick();
    screen->Load();
    // The item is set before Sync, so the button's state read by the tests reflects this item.
    screen->SetItemUnlocked(Item(id));
    screen->Sync();
    return *screen;
  }
};

// The grant comes before the panel is made, so the inventory already holds the bird when its panel
// syncs. The gravity ship is never granted, so its button must stay hidden.
TEST_F(UnlockPanelTest, TheEquipButtonShowsOnlyForAnItemTheInventoryHolds) {
  inventory->Grant("ship_bird");
  EXPECT_TRUE(Panel("ship_bird")._btnEquip->gameObject().activeSelf());
  EXPECT_FALSE(Panel("ship_gravity")._btnEquip->gameObject().activeSelf());
}

// Both items are granted, so the emote's lack of effect cannot be put down to the player not
// owning it.
TEST_F(UnlockPanelTest, EquippingAShipSavesItAndAnEmoteEquipsNothing) {
  inventory->Grant("ship_bird");
  inventory->Grant("emote_wow");
  SKV::UI::UnlockScreen& ship = Panel("ship_bird");
  ship.EquipItem(ship.ItemUnlocked());
  EXPECT_EQ(profile->GetEquippedCosmetics().Ship, SKV::ShipItem::SHIP::BIRD);
  // const auto makes a copy, so equipping the emote cannot alter the values it is compared with.
  // It is taken after the ship was equipped, so the bird must still be there at the end.
  const auto before = profile->GetEquippedCosmetics();
  SKV::UI::UnlockScreen& emote = Panel("emote_wow");
  emote.EquipItem(emote.ItemUnlocked());
  EXPECT_EQ(profile->GetEquippedCosmetics().Emotes, before.Emotes);
  EXPECT_EQ(profile->GetEquippedCosmetics().Ship, before.Ship);
}

}  // namespace
}  // namespace CosmeticsTests
