// The garage's emote tab: selecting and letting go of wheel slots, equipping a picked emote
// into one and saving the set, the slots' pulse, and the emote tiles of its list.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/core/FakeManagers.hpp"
#include "game/core/managers/IEmoteManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/player/SaveManager.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/emotes/EmoteWheelSlot.hpp"
#include "game/ui/garage/EmoteOptionUI.hpp"
#include "game/ui/garage/EmoteWheelGarage.hpp"
#include "game/ui/garage/IGarageScreen.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/Canvas.hpp"

namespace UITests {
namespace {

using Emote = SKV::EmoteItem::EMOTE;
using Rarity = SKV::Managers::ICosmeticManager::ItemRarity;
using SKV::UI::EmoteRadialPiece;
using Platform::Color;

// Must match the number of entries in the chosen set below and in the saved list the equip test
// expects.
constexpr int kSlots = 6;

// An emote manager that keeps its catalogue and chosen set in memory, both open to the tests so
// they can compare the wheel with them or change ownership directly.
class CatalogueEmotes : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::IEmoteManager {
 public:
  CatalogueEmotes() {
    for (Emote emote : {Emote::PellowAngry, Emote::RobotGG, Emote::RobotWow, Emote::RobotLike}) {
      auto definition = std::make_shared<SKV::Managers::EmoteDefinition>();
      definition->type = emote;
      definition->render = std::make_shared<Platform::Sprite>();
      // RobotWow is the only legendary emote, and legendary is the only rarity RarityCosmetics has
      // colours for, so the tile tests can choose either outcome by emote.
      definition->rarity = emote == Emote::RobotWow ? Rarity::Legendary : Rarity::Common;
      catalogue[emote] = definition;
    }
    // Slots 0 and 2 are filled and the rest are null, which stands for an empty slot.
    chosen = {catalogue[Emote::PellowAngry], nullptr, catalogue[Emote::RobotGG], nullptr, nullptr, nullptr};
  }
  void DisplayEmote(Emote, const std::string&, SKV::NetworkedShip*) override {}
  std::shared_ptr<const SKV::Managers::EmoteDefinition> GetEmote(Emote emote) const override {
    const auto found = catalogue.find(emote);
    return found == catalogue.end() ? nullptr : found->second;
  }
  std::vector<std::shared_ptr<const SKV::Managers::EmoteDefinition>> ChosenEmotes() const override { return chosen; }
  void SetChosenEmote(std::size_t slot, std::shared_ptr<const SKV::Managers::EmoteDefinition> emote) override {
    // A slot past the end is ignored rather than growing the set.
    if (slot < chosen.size()) chosen[slot] = std::move(emote);
  }
  // The definitions are held as changeable here but handed out as const pointers to the same
  // objects, so a test can flip unlocked on one that a tile already holds.
  std::map<Emote, std::shared_ptr<SKV::Managers::EmoteDefinition>> catalogue;
  std::vector<std::shared_ptr<const SKV::Managers::EmoteDefinition>> chosen;
};

class RarityCosmetics : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::ICosmeticManager {
 public:
  std::optional<RarityColour> GetRarityColour(ItemRarity rarity) const override {
    // No value means that the rarity has no colours of its own, which sends a tile to its locked
    // colours even when the emote is owned.
    if (rarity != ItemRarity::Legendary) return std::nullopt;
    return RarityColour{rarity, Color(1.0f, 0.8f, 0.0f, 1.0f), Color(0.5f, 0.0f, 0.5f, 1.0f)};
  }
  std::string GetRandomAvatarId() override { return {}; }
};

// The part of the garage screen the wheel talks to: the emote picked from the list, and a count of
// the requests to brighten the list again.
class GarageScreen : public SKV::UI::IGarageScreen {
 public:
  Quillarc::Framework::Observable<Emote>& SelectedEmote() override { return selected; }
  void UndarkenEmotes() override { ++undarkened; }
  // None stands for nothing picked, so a tap on the wheel selects a slot until a test sets an
  // emote here.
  GarageScreen() { selected.SetValue(Emote::None); }
  Quillarc::Framework::Observable<Emote> selected;
  int undarkened = 0;
};

// Registers a factory for a system under the given name and lets the fixture keep a plain pointer
// to what it makes.
template <typename T>
void RegisterInto(const char* slot, T*& made) {
  // The capture refers to the fixture's own pointer, not to this function's parameter, so it is
  // still valid when the factory runs later. The pointer stays null until then, and ownership goes
  // to whoever called the factory.
  SKV::Managers::GameSystemFactory::Register(slot, [&made] {
    auto system = std::make_unique<T>();
    made = system.get();
    return system;
  });
}

// Boots the game with the managers above, then builds a wheel of six slots by hand under a canvas
// and ties it to the garage screen.
class EmoteGarageTest : public InterfaceTest {
 protected:
  EmoteGarageTest() {
    RegisterInto("EmoteManager", emotes);
    RegisterInto("AudioManager", audio);
    RegisterInto("CosmeticManager", cosmetics);
    RegisterInto("SKV.Managers.SaveManager", saves);
    RegisterInto("SKV.Managers.ProfileManager", profiles);
    // All five factories must be registered by now, because the tests use the pointers they fill
    // in.
    Boot();
    Platform::GameObject& canvas = Platform::GameObject::Create("Canvas");
    canvas.AddComponent<Platform::UI::Canvas>();
    Platform::GameObject& object = Platform::GameObject::Create("EmoteWheelGarage", canvas.transform());
    wheel = &object.AddComponent<SKV::UI::EmoteWheelGarage>();
    wheel->_emptySprite = empty;
    for (int i = 0; i < kSlots; ++i) {
      Platform::GameObject& slot = Platform::GameObject::Create("Slot", object.transform());
      auto& piece = slot.AddComponent<EmoteRadialPiece>();
      piece.EmoteBtn = &slot.AddComponent<Platform::UI::Button>();
      // The picture sits on a child object, so its scale and tint can be read apart from the slot
      // that carries the button.
      piece.EmoteImg = &Platform::GameObject::Create("Picture", slot.transform()).AddComponent<Platform::UI::Image>();
      wheel->_emoteRadialPieces.emplace_back(&piece);
      pieces.push_back(&piece);
    }
    // The pieces are in the list before Load, which binds their buttons. Sync then fills them from
    // the chosen emotes.
    wheel->Load();
    wheel->SetGarageScreen(&screen);
    wheel->Sync();
  }

  // Raises the button's click event directly, with no pointer or frame involved.
  void Tap(int slot) { pieces[static_cast<std::size_t>(slot)]->EmoteBtn->onClick().Invoke(); }
  Color Tint(int slot) const { return pieces[static_cast<std::size_t>(slot)]->EmoteImg->color(); }
  std::size_t Sounds(SKV::ESoundName name) const { return std::count(audio->sounds.begin(), audio->sounds.end(), name); }

  CatalogueEmotes* emotes = nullptr;
  GameCoreTests::FakeAudioManager* audio = nullptr;
  RarityCosmetics* cosmetics = nullptr;
  SKV::Managers::SaveManager* saves = nullptr;
  SKV::Managers::ProfileManager* profiles = nullptr;
  std::shared_ptr<Platform::Sprite> empty = std::make_shared<Platform::Sprite>();
  GarageScreen screen;
  SKV::UI::EmoteWheelGarage* wheel = nullptr;
  std::vector<EmoteRadialPiece*> pieces;
};

TEST_F(EmoteGarageTest, EmptySlotsShowTheEmptyPictureAndHoldNoEmote) {
  for (int i = 0; i < kSlots; ++i) {
    SCOPED_TRACE(i);
    const auto& chosen = emotes->chosen[static_cast<std::size_t>(i)];
    // The expected type and picture come from the manager's set, so a null entry must give None
    // and the empty picture.
    EXPECT_EQ(pieces[i]->EmoteType, chosen ? chosen->type : Emote::None);
    EXPECT_EQ(pieces[i]->EmoteImg->sprite(), chosen ? chosen->render : empty);
  }
  // A fixed check beside the loop: slot 1 is null in the fixture's set.
  EXPECT_EQ(pieces[1]->EmoteType, Emote::None);
}

TEST_F(EmoteGarageTest, TappingASlotWithNothingPickedDimsTheOthersAndTappingItAgainBrightensAll) {
  Tap(2);
  EXPECT_EQ(wheel->SelectedIndex(), 2);
  EXPECT_TRUE(wheel->IsSelected());
  // The tint is compared exactly, so the test waits 0.6 seconds for the colour change to finish.
  TickFor(0.6f);
  for (int i = 0; i < kSlots; ++i) EXPECT_EQ(Tint(i), i == 2 ? wheel->_selectedColor : wheel->_notSelectedColor) << i;

  Tap(2);
  // -1 means that no slot is selected.
  EXPECT_EQ(wheel->SelectedIndex(), -1);
  TickFor(0.6f);
  for (int i = 0; i < kSlots; ++i) EXPECT_EQ(Tint(i), wheel->_selectedColor) << i;
  // Letting go of a slot plays the same small sound as selecting it, so two taps make two. The
  // equip sound belongs only to a tap that places an emote.
  EXPECT_EQ(Sounds(SKV::ESoundName::ui_Button_SelectSmall), 2u);
  EXPECT_EQ(Sounds(SKV::ESoundName::ui_button_equip), 0u);
}

TEST_F(EmoteGarageTest, APickedEmoteTappedIntoASlotIsEquippedAndSavedAndThePulseStops) {
  screen.selected.SetValue(Emote::RobotLike);
  for (int frame = 0; frame < 10; ++frame) {
    Tick();
    // The pulse moves only when this is called, so the test calls it once a frame.
    wheel->PlayEmotesScaleAnimation();
  }
  // Slot 3 holds no emote, so this also shows that empty slots pulse.
  EXPECT_NE(pieces[3]->EmoteImg->transform().localScale().x, 1.0f) << "the slots pulse while an emote is picked";

  Tap(3);
  EXPECT_EQ(pieces[3]->EmoteType, Emote::RobotLike);
  EXPECT_EQ(pieces[3]->EmoteImg->sprite(), emotes->catalogue[Emote::RobotLike]->render);
  // The saved set has one entry for each slot, with None for an empty one. Only slot 3 differs
  // from the fixture's set; slots 0 and 2 keep their emotes.
  const std::vector<Emote> saved = {Emote::PellowAngry, Emote::None, Emote::RobotGG,
                                    Emote::RobotLike,   Emote::None, Emote::None};
  EXPECT_EQ(profiles->GetEquippedCosmetics().Emotes, saved);
  // The pick is used up by the equip: the screen goes back to None, the list is brightened once
  // and the tapped slot is not left selected. A second tap would therefore select, not equip
  // again.
  EXPECT_EQ(screen.selected.Value(), Emote::None);
  EXPECT_EQ(screen.undarkened, 1);
  EXPECT_EQ(wheel->SelectedIndex(), -1);
  EXPECT_EQ(Sounds(SKV::ESoundName::ui_button_equip), 1u);

  // The pulse needs further calls to bring the pictures back to their normal size, so the frames
  // go on after the pick is gone.
  for (int frame = 0; frame < 40; ++frame) {
    Tick();
    wheel->PlayEmotesScaleAnimation();
  }
  for (int i = 0; i < kSlots; ++i) EXPECT_NEAR(pieces[i]->EmoteImg->transform().localScale().x, 1.0f, 1e-4f) << i;
}

TEST_F(EmoteGarageTest, AFreedWheelNoLongerAnswersTaps) {
  wheel->Free();
  Tap(1);
  EXPECT_EQ(wheel->SelectedIndex(), -1);
  wheel->Load();
  wheel->Load();
  // With two handlers bound, one tap would select slot 1 and then let it go, leaving -1. Reading 1
  // shows that just one handler ran.
  Tap(1);
  EXPECT_EQ(wheel->SelectedIndex(), 1) << "a second load does not add a second handler";
}

// Rarity colours need both an owned emote and colours for its rarity; if either is missing the
// tile takes its locked colours. The third case is owned but common, so it has none.
TEST_F(EmoteGarageTest, AnOwnedTileTakesItsRarityColoursAndALockedOneTheLockedColours) {
  struct Case {
    const char* name;
    Emote emote;
    bool owned;
    bool rarityColours;  // else the tile's locked colours
  };
  const Case cases[] = {
      {"owned legendary", Emote::RobotWow, true, true},
      {"locked legendary", Emote::RobotWow, false, false},
      {"owned, no colours for its rarity", Emote::RobotGG, true, false},
  };
  const Color gold(1.0f, 0.8f, 0.0f, 1.0f), purple(0.5f, 0.0f, 0.5f, 1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::GameObject& object = Platform::GameObject::Create("Tile");
    auto& tile = object.AddComponent<SKV::UI::EmoteOptionUI>();
    tile.render = &Platform::GameObject::Create("Render", object.transform()).AddComponent<Platform::UI::Image>();
    tile.backgroundImage = &Platform::GameObject::Create("Back", object.transform()).AddComponent<Platform::UI::Image>();
    tile.backgroundVignette = &Platform::GameObject::Create("Vignette", object.transform()).AddComponent<Platform::UI::Image>();
    tile.emote = c.emote;
    // Two cases share the RobotWow definition, so ownership is set anew for each one, before
    // InitOption reads it.
    emotes->catalogue[c.emote]->unlocked = c.owned;
    tile.InitOption();
    EXPECT_EQ(tile.Id(), static_cast<int>(c.emote));
    EXPECT_EQ(tile.Unlocked(), c.owned);
    EXPECT_EQ(tile.LinkedItem(), emotes->catalogue[c.emote]);
    EXPECT_EQ(tile.render->sprite(), emotes->catalogue[c.emote]->render);
    EXPECT_EQ(tile.backgroundImage->color(), c.rarityColours ? gold : tile.m_lockedColorPrimary);
    EXPECT_EQ(tile.backgroundVignette->color(), c.rarityColours ? purple : tile.m_lockedColorAccent);
  }
}

// The tiles are made once a run; what the player owns changes under them (a purchase in the
// store, an item taken back), and a tile must say so without being made again.
TEST_F(EmoteGarageTest, ATileFollowsItsEmotesOwnershipAfterItWasMade) {
  // This tile is given no images, so InitOption has to manage without them.
  auto& tile = Platform::GameObject::Create("Tile").AddComponent<SKV::UI::EmoteOptionUI>();
  tile.emote = Emote::RobotLike;
  emotes->catalogue[Emote::RobotLike]->unlocked = false;
  tile.InitOption();
  EXPECT_FALSE(tile.IsUnlocked());
  // InitOption is not called again after this change, so the tile has to ask the definition each
  // time rather than keep the answer from when it was made.
  emotes->catalogue[Emote::RobotLike]->unlocked = true;
  EXPECT_TRUE(tile.IsUnlocked()) << "bought after the tile was made";
  EXPECT_TRUE(tile._IsUnlocked());
  emotes->catalogue[Emote::RobotLike]->unlocked = false;
  EXPECT_FALSE(tile.IsUnlocked()) << "no longer owned";
}

}  // namespace
}  // namespace UITests
