// The player card: which action it offers for whom, and how it writes the statistics.

#include <gtest/gtest.h>

#include "game/ui/UITestSupport.hpp"
#include "game/ui/popups/PlayerInfoPopup.hpp"
#include "platform/engine/ui/Text.hpp"

namespace UITests {
namespace {

using SKV::Managers::UIPopups;
using SKV::UI::PlayerInfoPopup;
using SKV::UI::PlayerInfoPopupData;

// Feeds the player card different players and checks which of its three buttons stay on, then
// checks separately how the average placement is written. The card is configured and shown through
// the interface manager, while the average comes from a static function that needs no interface.
class PlayerInfoPopupTest : public InterfaceTest {
 protected:
  PlayerInfoPopupTest() { Boot(); }
  // Add, remove, kick.
  std::tuple<bool, bool, bool> Actions(PlayerInfoPopup& popup) {
    return {popup._addButtonParent->activeSelf(), popup._removeButtonParent->activeSelf(),
            popup._kickButtonParent->activeSelf()};
  }
};

TEST_F(PlayerInfoPopupTest, TheCardOffersOnlyTheActionsThatFitThePlayer) {
  auto* popup = ui->GetPopup<PlayerInfoPopup>(UIPopups::PlayerInfo);
  ASSERT_NE(popup, nullptr) << "the program builds the card";
  PlayerInfoPopupData self;
  self.DisplayName = "Me";
  self.IsLocalPlayer = true;
  self.IsPartyMember = true;
  ui->ConfigureAndShowPlayerInfo(self);
  EXPECT_TRUE(ui->QueryPopupIsOpen(UIPopups::PlayerInfo));
  EXPECT_EQ(popup->_txtDisplayName->text(), "Me");
  // Being the local player outweighs party membership: nobody can add, remove or kick themselves.
  EXPECT_EQ(Actions(*popup), std::make_tuple(false, false, false));

  PlayerInfoPopupData member;
  member.CanonicalId = "acc-2";
  member.DisplayName = "Nova";
  member.IsLocalPlayer = false;
  member.IsPartyMember = true;
  ui->ConfigureAndShowPlayerInfo(member);
  // A stranger in the party of a player who leads it (alone, it leads its own).
  EXPECT_EQ(Actions(*popup), std::make_tuple(true, false, true));
  // Kicking updates the card in place, without configuring it again: the membership flag drops and
  // the kick button goes, while adding stays on offer.
  popup->KickPartyMemberPressed();
  EXPECT_FALSE(popup->Data.IsPartyMember);
  EXPECT_EQ(Actions(*popup), std::make_tuple(true, false, false));
}

TEST(PlayerInfoPopup, TheAveragePlacementHasOneDecimalOrADash) {
  SKV::Managers::PlayerStatsHandler::PublicStats stats;
  // With no games played there is nothing to divide by, so a dash stands in for the number.
  EXPECT_EQ(PlayerInfoPopup::AveragePlacementText(stats), "-");
  stats.GamesPlayed = 10;
  // The average is kept between 1 and 6. Here 5 / 10 = 0.5 is raised to 1.0, below 20 / 2 = 10 is
  // lowered to 6.0, and 10 / 4 = 2.5 lies inside the range and stays.
  stats.TotalPlacement = 5;
  EXPECT_EQ(PlayerInfoPopup::AveragePlacementText(stats), "1.0");
  stats.GamesPlayed = 2;
  stats.TotalPlacement = 20;
  EXPECT_EQ(PlayerInfoPopup::AveragePlacementText(stats), "6.0");
  stats.GamesPlayed = 4;
  stats.TotalPlacement = 10;
  EXPECT_EQ(PlayerInfoPopup::AveragePlacementText(stats), "2.5");
}

}  // namespace
}  // namespace UITests
