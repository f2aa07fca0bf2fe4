// The small views of players in the lobby and the hub: where the lobby slots' ship models
// stand, a slot whose racer leaves, and the hub's name tag that a tap on the interface does
// not reach.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "game/net/NetworkedShip.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/core/player/CosmeticItems.hpp"
#include "game/ui/lobby/InviteFriendsPartySlot.hpp"
#include "game/ui/lobby/LobbyPlayer_UI.hpp"
#include "game/ui/lobby/MenuNametag.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/events/EventSystem.hpp"
#include "platform/engine/ui/events/GraphicRaycaster.hpp"

namespace UITests {
namespace {

using SKV::LobbyPlayer_UI;

// A party of two that the local player "me" may lead.
class TwoPeopleParty : public Platform::Behaviour, public SKV::IPartySystem {
 public:
  std::int32_t GetPartyMemberCount() const override { return 2; }
  // Empty although the count is two: the friend can be found through TryGetMember alone.
  std::vector<SKV::PartyMember> PartyMembers() const override { return {}; }
  std::int32_t MaxMemberCount() const override { return 4; }
  bool IsInParty() const override { return true; }
  bool IsPartyLeader() const override { return selfLeads; }
  // One of the two leads at a time, so an id other than "me" leads exactly when the local player
  // does not.
  bool IsPartyLeader(const std::string& userId) const override { return userId == "me" ? selfLeads : !selfLeads; }
  std::string SelfUserId() const override { return "me"; }
  // Fails for the local player and leaves the output as it was. Any other id gives the one friend,
  // with the name and character the test has set by then.
  bool TryGetMember(const std::string& userId, SKV::PartyMemberData& member) const override {
    if (userId == "me") return false;
    member.username = memberName;
    member.character = memberCharacter;
    return true;
  }
  // Read anew on each call, so a test can hand the lead over in the middle.
  bool selfLeads = true;
  std::string memberName = "friend";
  std::int32_t memberCharacter = 0;
};

// The characters' garage pictures, as a test fills them.
class CharacterPictures : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::ICosmeticManager {
 public:
  std::string GetRandomAvatarId() override { return {}; }
  // Gives null for a character without an entry, which is how the unknown ids of the slot test are
  // answered.
  std::shared_ptr<const SKV::CharacterItem> GetItemDefinition(SKV::CharacterItem::CHARACTER id) const override {
    auto found = characters.find(id);
    return found == characters.end() ? nullptr : found->second;
  }
  std::map<SKV::CharacterItem::CHARACTER, std::shared_ptr<const SKV::CharacterItem>> characters;
};

class PartySlotTest : public InterfaceTest {
 protected:
  // The setup is here and not in a constructor because the ASSERT macros return from the function,
  // which GoogleTest allows only in one returning void. The factory entry has to come before Boot
  // so that the manager can be fetched after it.
  void SetUp() override {
    SKV::Managers::GameSystemFactory::Register("CosmeticManager", [] { return std::make_unique<CharacterPictures>(); });
    Boot();
    pictures = SKV::GameManager::Get<CharacterPictures>();
    ASSERT_NE(pictures, nullptr);
    auto odile = std::make_shared<SKV::CharacterItem>();
    odile->type = SKV::CharacterItem::CHARACTER::ODILE;
    odile->render = Platform::Sprite::Create("odile render", {64.0f, 64.0f});
    // The one character with a picture. Its type serves as the key, so the map and the item cannot
    // disagree.
    pictures->characters[odile->type] = odile;
    // Nothing hands the party to the slot, so it has to exist before a test sets the slot up.
    party = &Platform::GameObject::Create("Party").AddComponent<TwoPeopleParty>();
    Platform::GameObject& object = Platform::GameObject::Create("Slot");
    slot = &object.AddComponent<LobbyPlayer_UI>();
    slot->player_UIs.parentRect = &object.AddComponent<Platform::UI::RectTransform>();
    slot->player_UIs.playerName = &Platform::GameObject::Create("Name", object.transform()).AddComponent<Platform::UI::Text>();
    slot->player_UIs.playerImage = &Platform::GameObject::Create("Image", object.transform()).AddComponent<Platform::UI::Image>();
    slot->player_UIs.playerImage->SetSprite(standIn);
  }
  CharacterPictures* pictures = nullptr;
  TwoPeopleParty* party = nullptr;
  LobbyPlayer_UI* slot = nullptr;
  // Created with the fixture object, before SetUp runs, and held here so that a test can tell a
  // picture that was kept from one that was replaced.
  std::shared_ptr<Platform::Sprite> standIn = Platform::Sprite::Create("stand-in", {64.0f, 64.0f});
};

TEST_F(PartySlotTest, AWaitingPartyMemberShowsTheirCharacterFadedAndAnUnknownCharacterKeepsThePicture) {
  struct Case {
    std::int32_t character;
    bool shown;
  };
  for (const Case c : {Case{static_cast<std::int32_t>(SKV::CharacterItem::CHARACTER::ODILE), true}, Case{999, false},
                       Case{-1, false}}) {
    SCOPED_TRACE(c.character);
    // The first case leaves another sprite at half opacity behind, so the picture and the colour
    // are put back for each case. Otherwise 999 and -1 would be judged by what the known character
    // left.
    slot->player_UIs.playerImage->SetSprite(standIn);
    slot->player_UIs.playerImage->SetColor(Platform::Color::white);
    party->memberCharacter = c.character;
    slot->SetupAsPartySlot(true, SKV::PartyPresence{"friend-1"}, false);
    const Platform::UI::Image& image = *slot->player_UIs.playerImage;
    // A known character replaces the picture and fades it to 0.5. Without a definition both stay
    // as they were, yet the slot still counts as a party slot.
    EXPECT_EQ(image.sprite(), c.shown ? pictures->characters[SKV::CharacterItem::CHARACTER::ODILE]->render : standIn);
    EXPECT_FLOAT_EQ(image.color().a, c.shown ? 0.5f : 1.0f);
    EXPECT_TRUE(slot->IsPartySlot());
  }
}

TEST_F(EngineTest, APartyMembersNameShowsAsTypedTagsAndAll) {
  auto& party = Platform::GameObject::Create("Party").AddComponent<TwoPeopleParty>();
  // A name full of rich text tags. Put into the text as it is, stripping would leave "Eve"; the
  // full name coming back means the slot has made the tags plain characters, so a name cannot
  // colour or resize the label.
  party.memberName = "<color=#FF0000>Eve</color><size=90>";
  auto& slot = Platform::GameObject::Create("Slot").AddComponent<SKV::InviteFriendsPartySlot>();
  slot.m_usernameText = &Platform::GameObject::Create("Name").AddComponent<Platform::UI::Text>();
  slot.ConfigureToPartyMember(SKV::PartyPresence{"friend-1"});
  EXPECT_EQ(Platform::UI::RichText::Strip(slot.m_usernameText->text()), party.memberName);
}

TEST_F(EngineTest, ThePartySlotOfTheLocalPlayerShowsItsTextAndFlagsItsLead) {
  auto& party = Platform::GameObject::Create("Party").AddComponent<TwoPeopleParty>();
  auto& slot = Platform::GameObject::Create("Slot").AddComponent<SKV::InviteFriendsPartySlot>();
  slot.m_usernameText = &Platform::GameObject::Create("Name").AddComponent<Platform::UI::Text>();
  slot.m_iconImage = &Platform::GameObject::Create("Icon").AddComponent<Platform::UI::Image>();
  slot.m_flagGameobject = &Platform::GameObject::Create("Flag");
  // The flag starts hidden, so seeing it later is the slot's own doing.
  slot.m_flagGameobject->SetActive(false);
  slot.m_localPlayerUsernameText = "You";
  slot.m_emptyUsernameText = "Invite";

  // The friend is set up first so that there is an avatar for the local player's turn to clear
  // away.
  slot.ConfigureToPartyMember(SKV::PartyPresence{"friend-1"});
  slot.SetAvatarSprite(Platform::Sprite::Create("friend's avatar", {64.0f, 64.0f}));
  EXPECT_FALSE(slot.m_flagGameobject->activeSelf()) << "the friend follows";
  slot.ConfigureToLocalPlayer();
  EXPECT_EQ(slot.CurrentConfiguration(), SKV::InviteFriendsPartySlot::Configuration::LocalPlayer);
  EXPECT_EQ(slot.m_usernameText->text(), "You");
  EXPECT_EQ(slot.m_iconImage->sprite(), nullptr) << "no picture of the friend left behind";
  EXPECT_TRUE(slot.m_flagGameobject->activeSelf());

  // Changing the leader announces nothing here, so the slot has to ask the party again when
  // VisualUpdate is called.
  party.selfLeads = false;
  slot.VisualUpdate();
  EXPECT_FALSE(slot.m_flagGameobject->activeSelf());
  slot.Clear();
  EXPECT_EQ(slot.m_usernameText->text(), "Invite");
  EXPECT_EQ(slot.CurrentConfiguration(), SKV::InviteFriendsPartySlot::Configuration::None);
}

TEST_F(EngineTest, SlotModelsSpanTheRowFromTheLeftEndToTheRightEnd) {
  auto& camera = Platform::GameObject::Create("InterfaceCamera").AddComponent<Platform::Camera>();
  camera.SetFieldOfView(60.0f);
  // Half the height seen at a distance of 400 with a 60 degree field of view: 400 * tan(30) is
  // about 230.9.
  const float h = 400.0f * std::tan(30.0f * Platform::Mathf::Deg2Rad);
  // Half the width there is h * 1920 / 1080, about 410.6, and the row uses 0.8 of it, about 328.4
  // to each side.
  const float w = 0.8f * h * 1920.0f / 1080.0f;
  const Platform::Vector3 first = LobbyPlayer_UI::ModelPosition(camera, 0, 6, 1920.0f, 1080.0f);
  const Platform::Vector3 last = LobbyPlayer_UI::ModelPosition(camera, 5, 6, 1920.0f, 1080.0f);
  EXPECT_NEAR(first.x, -w, 1e-2f);
  EXPECT_NEAR(last.x, w, 1e-2f);
  EXPECT_NEAR(first.z, 400.0f, 1e-2f);
  EXPECT_NEAR(first.y, -0.225f * h, 1e-2f);
  // Six slots leave five gaps, so slot 2 stands two fifths along the row: -328.4 + 656.9 * 2 / 5
  // is about -65.7. Dividing by six would leave the last slot short of the right end.
  EXPECT_NEAR(LobbyPlayer_UI::ModelPosition(camera, 2, 6, 1920.0f, 1080.0f).x, -w + 2.0f * w * 2.0f / 5.0f, 1e-2f);
}

TEST_F(EngineTest, ASlotWhoseRacerLeavesSearchesAgainWithItsRing) {
  Platform::GameObject& object = Platform::GameObject::Create("Slot");
  auto& slot = object.AddComponent<LobbyPlayer_UI>();
  Platform::GameObject& name = Platform::GameObject::Create("Name", object.transform());
  slot.player_UIs.playerName = &name.AddComponent<Platform::UI::Text>();
  Platform::GameObject& ring = Platform::GameObject::Create("Ring", object.transform());
  slot.m_loadingRing = &ring.transform();
  // The first frame is enough for an empty slot to show that it is searching.
  Tick();
  EXPECT_EQ(slot.player_UIs.playerName->text(), "Searching...");

  auto& racer = Platform::GameObject::Create("Racer").AddComponent<SKV::NetworkedShip>();
  Tick(5);
  racer.MyName = "Ada";
  slot.UpdateVisual(&racer, 0);
  EXPECT_EQ(slot.player_UIs.playerName->text(), "Ada");
  EXPECT_TRUE(slot.LoadedPlayer());
  // The name appears with the call, but the ring is given half a second to go away.
  TickFor(0.5f);
  EXPECT_FALSE(ring.activeSelf());

  // The event is raised by hand while the ship object still exists, so the slot must go by the
  // network id it is told and not by the ship vanishing. The checks follow without a tick, so it
  // must reset at once.
  SKV::NetworkedShip::onPlayerDespawned().Invoke(racer.NetID());
  EXPECT_EQ(slot.player_UIs.playerName->text(), "Searching...");
  EXPECT_FALSE(slot.LoadedPlayer());
  EXPECT_TRUE(ring.activeSelf());
}

// OnPointerDown is called directly and not sent by the event system, so it is the tag itself that
// has to find out whether the interface lies under the tap.
TEST_F(EngineTest, ATapOnTheInterfaceDoesNotReachTheHubNameTag) {
  Platform::Screen::SetResolution(1000, 800);
  Platform::GameObject::Create("EventSystem").AddComponent<Platform::UI::EventSystem>();
  Platform::GameObject& canvas = Platform::GameObject::Create("Canvas");
  canvas.AddComponent<Platform::UI::Canvas>();
  canvas.AddComponent<Platform::UI::GraphicRaycaster>();
  Platform::GameObject& button = Platform::GameObject::Create("Button", canvas.transform());
  Platform::UI::RectTransform& rect = Platform::UI::RectTransform::Of(button);
  rect.SetPivot({0.0f, 0.0f});
  // With its pivot and anchors in the lower left corner, the button covers pixels 0 to 100 both
  // ways. The tap at (50, 50) lands on it, and the one at (500, 500) is on the screen but clear of
  // it.
  rect.SetAnchorsSizeAndPosition({0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 0.0f});
  // The raycaster finds graphics, so the button needs an image to be hit.
  button.AddComponent<Platform::UI::Image>();

  auto& tag = Platform::GameObject::Create("Nametag").AddComponent<SKV::MenuNametag>();
  // Set for both taps, so the position is all that differs between them.
  tag.Data.HasStats = true;
  Tick();
  Platform::UI::PointerEventData tap(Platform::UI::EventSystem::current());
  tap.position = {50.0f, 50.0f};
  tag.OnPointerDown(tap);
  EXPECT_FALSE(tag.Animating());
  tap.position = {500.0f, 500.0f};
  tag.OnPointerDown(tap);
  EXPECT_TRUE(tag.Animating());
}

}  // namespace
}  // namespace UITests
