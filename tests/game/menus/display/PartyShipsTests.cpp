// The hub's party ships: the local player on the first place whatever its place in the party,
// the others after it with their name tags, and the places a member leaves emptied.

#include <gtest/gtest.h>

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/menus/display/MenuDisplayShip.hpp"
#include "game/menus/display/MainMenuPartyShips.hpp"
#include "game/menus/display/PartyDisplayShip.hpp"
#include "platform/engine/rendering/TextMesh.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/lobby/MenuNametag.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/math/RandomGenerator.hpp"

namespace UITests {
namespace {

// A party whose members the test sets; "me" is the local player.
class ListedParty : public Platform::Behaviour, public SKV::IPartySystem {
 public:
  std::int32_t GetPartyMemberCount() const override { return static_cast<std::int32_t>(members.size()); }
  std::vector<SKV::PartyMember> PartyMembers() const override { return members; }
  std::int32_t MaxMemberCount() const override { return 4; }
  bool IsInParty() const override { return !members.empty(); }
  std::string SelfUserId() const override { return "me"; }
  static SKV::PartyMember Member(const std::string& id, const std::string& name) {
    SKV::PartyMember member;
    member.UserId = id;
    member.Data.username = name;
    member.Data.canonicalID = id + "-account";
    return member;
  }
  std::vector<SKV::PartyMember> members;
};

class PartyShipsTest : public EngineTest {
 protected:
  PartyShipsTest() {
    party = &Platform::GameObject::Create("Party").AddComponent<ListedParty>();
    party->members = {ListedParty::Member("ann", "Ann"), ListedParty::Member("bo", "Bo"), ListedParty::Member("me", "Me")};
    ships = &SKV::CreateHubPartyShips();
    Tick();
  }
  bool Occupied(std::size_t place) const {
    return ships->Ships()[place] && ships->Ships()[place]->gameObject().activeSelf() &&
           ships->_podiumGlows[place]->activeSelf();
  }
  std::string Tag(std::size_t place) const {
    const SKV::MenuNametag* tag = ships->_nameTags[place].Get();
    return tag->gameObject().activeSelf() ? tag->Data.DisplayName : std::string("-");
  }

  ListedParty* party = nullptr;
  SKV::MainMenuPartyShips* ships = nullptr;
};

TEST_F(PartyShipsTest, TheLocalPlayerStandsFirstAndTheOthersFollowInPartyOrderWithTags) {
  ASSERT_EQ(ships->MaxPartyMembers(), 4);
  EXPECT_TRUE(Occupied(0));
  EXPECT_TRUE(Occupied(1));
  EXPECT_TRUE(Occupied(2));
  EXPECT_FALSE(Occupied(3));
  EXPECT_EQ(Tag(0), "-") << "never a tag over the player's own ship";
  EXPECT_EQ(Tag(1), "Ann");
  EXPECT_EQ(Tag(2), "Bo");
  EXPECT_EQ(Tag(3), "-");
}

// A member's name is its own word: a tag in it is drawn as the plain text it is, never as
// markup that fills the hub.
TEST_F(PartyShipsTest, AMembersNameIsDrawnWithoutTheMarkupItCarries) {
  party->members = {ListedParty::Member("me", "Me"), ListedParty::Member("ann", "<size=400>X</size>")};
  ships->OnUserJoinedParty(party->members[1], SKV::Party{});
  const SKV::MenuNametag* tag = ships->_nameTags[1].Get();
  ASSERT_NE(tag, nullptr);
  ASSERT_TRUE(tag->m_nameText);
  EXPECT_EQ(tag->m_nameText->text, "size=400X/size");
}

TEST_F(PartyShipsTest, AMemberWhoLeavesTakesTheirPlaceAndEveryLaterOneWithThem) {
  party->members = {ListedParty::Member("me", "Me"), ListedParty::Member("bo", "Bo")};
  ships->OnUserLeftParty(ListedParty::Member("ann", "Ann"), SKV::Party{});
  EXPECT_TRUE(Occupied(0));
  EXPECT_TRUE(Occupied(1));
  EXPECT_EQ(Tag(1), "Bo");
  EXPECT_FALSE(Occupied(2));
  EXPECT_EQ(Tag(2), "-");
  // Alone, the player's own place keeps its ship.
  party->members.clear();
  ships->Sync();
  EXPECT_TRUE(Occupied(0));
  EXPECT_FALSE(Occupied(1));
}


// An audio manager whose sounds draw from the shared random source, as the sound cues do.
class DrawingAudioManager final : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::IAudioManager {
 public:
  static constexpr const char* kClassName = "SKV.Managers.AudioManager";
  void SetMixByGameState(SKV::EnumValue) override {}
  void PlaySound(SKV::ESoundName, Platform::Vector3) override {
    Platform::Random::Range(0, 4);
    ++played;
  }
  void StopSound(SKV::ESoundName) override {}
  void PlayCharacterVoice(SKV::CharacterItem::CHARACTER, SKV::VoiceData::VoiceLineType, Platform::Vector3) override {}
  void StopMusic() override {}
  int played = 0;
};

class DisplayHumTest : public InterfaceTest {
 protected:
  DisplayHumTest() {
    SKV::Managers::GameSystemFactory::Register(DrawingAudioManager::kClassName,
                                               [] { return std::make_unique<DrawingAudioManager>(); });
    Boot();
    audio = SKV::GameManager::Get<DrawingAudioManager>();
  }
  DrawingAudioManager* audio = nullptr;
};

TEST_F(DisplayHumTest, AHummingDisplayShipLeavesTheSharedRandomStreamAlone) {
  ASSERT_NE(audio, nullptr);
  auto& display = Platform::GameObject::Create("Display").AddComponent<SKV::MenuDisplayShip>();
  Platform::Random::InitState(2024);
  display.EngineSoundHandler(true);
  ASSERT_EQ(audio->played, 1);
  Platform::RandomGenerator untouched(2024);
  EXPECT_EQ(Platform::Random::Range(0, 1 << 30), untouched.Range(0, 1 << 30)) << "the race would draw what it drew before";
  // A hum that was not yet there draws; one already playing does not play again.
  display.EngineSoundHandler(true);
  EXPECT_EQ(audio->played, 1);
}

}  // namespace
}  // namespace UITests
