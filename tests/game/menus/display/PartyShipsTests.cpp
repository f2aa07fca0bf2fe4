// The hub's party ships: the local player on the first place whatever its place in the party,
// the others after it with their name tags, and the places a member leaves emptied.

#include <gtest/gtest.h>

#include "game/core/managers/IPartySystem.hpp"
#include "game/menus/display/MainMenuPartyShips.hpp"
#include "game/menus/display/PartyDisplayShip.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/lobby/MenuNametag.hpp"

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

}  // namespace
}  // namespace UITests
