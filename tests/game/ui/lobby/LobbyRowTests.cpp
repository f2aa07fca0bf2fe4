// One racer row of the pre-race lobby: the ring that turns until the racer's ship is ready,
// the info button on the third frame after, a party member without a ship, the slide, and a
// row emptied again.

#include <gtest/gtest.h>

#include "game/menus/ButtonAnimation.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/lobby/LobbyLeaderboard.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/utils/UtilManager.hpp"

namespace UITests {
namespace {

using Platform::GameObject;
using Row = SKV::LobbyLeaderboard;

// Builds a row by hand, with its parts wired as fields in place of a template, and one racer whose
// ship is neither ready nor spawned until a test says so.
class LobbyRowTest : public EngineTest {
 protected:
  LobbyRowTest() {
    GameObject& object = GameObject::Create("Row");
    object.AddComponent<Platform::UI::RectTransform>();
    row = &object.AddComponent<Row>();
    row->parentRect = Platform::UI::RectTransform::Of(object);
    row->playerName = &GameObject::Create("Name", object.transform()).AddComponent<Platform::UI::Text>();
    row->background = &object.AddComponent<Platform::UI::Image>();
    row->defaultColor = Platform::Color::white;
    row->highlightColor = Platform::Color::green;
    ring = &GameObject::Create("Ring", object.transform());
    row->m_loadingRing = ring;
    GameObject& info = GameObject::Create("Info", object.transform());
    info.AddComponent<Platform::UI::Button>();
    row->infoButton = &info.AddComponent<SKV::ButtonAnimation>();
    row->infoButtonLayout = &info;
    // The row gets a frame to start up before a test fills it, and the ship gets its own after its
    // name and id are set.
    Tick();
    GameObject& racerObject = GameObject::Create("Vela");
    racer = &racerObject.AddComponent<SKV::NetworkedShip>();
    racer->MyName = "Vela";
    racer->UserID = "vela-1";
    Tick();
  }
  // Makes a new record on each call, so two calls with one ship give records that are equal in
  // content but are separate objects.
  Row::LeaderboardShip Record(SKV::NetworkedShip* ship) const {
    Row::LeaderboardShip record;
    record.SetGameShip(ship);
    return record;
  }

  Row* row = nullptr;
  GameObject* ring = nullptr;
  SKV::NetworkedShip* racer = nullptr;
};

TEST_F(LobbyRowTest, TheInfoButtonComesOnTheThirdFrameAfterTheShipIsReadyAndSpawned) {
  row->ShowLeaderboard(Record(racer));
  EXPECT_EQ(row->playerName->text(), "Vela");
  EXPECT_TRUE(ring->activeSelf());
  // Ten frames with an unready ship count for nothing: the three frames start when the ship is
  // both ready and spawned. After two of them the button is still missing, and with the third it
  // comes and the ring goes.
  Tick(10);
  EXPECT_FALSE(row->InfoReady()) << "the ship is not ready yet";
  racer->state = SKV::EGameplayState::Ready;
  racer->HasSpawned = true;
  Tick(2);
  EXPECT_FALSE(row->InfoReady());
  Tick();
  EXPECT_TRUE(row->InfoReady());
  EXPECT_FALSE(ring->activeSelf());
}

// A racer without an avatar of its own (a new guest, a bot) shows the list's first picture,
// as every avatar lookup falls back to it; a row that started without a picture kept none.
TEST_F(LobbyRowTest, ARacerWithoutAnAvatarIdShowsTheFirstAvatarAndAnotherIdItsOwn) {
  const auto first = Platform::Sprite::Create("first", {64, 64});
  const auto second = Platform::Sprite::Create("second", {64, 64});
  GameObject::Create("Services").AddComponent<Quillarc::QuillarcSdk>([](Quillarc::QuillarcSdk&) {});
  auto avatars = std::make_shared<Quillarc::SocialScriptable>();
  // The order of the list matters, because the first entry is the picture the row falls back to.
  avatars->avatars = {{"first", first, 0}, {"second", second, 0}};
  GameObject::Create("Utilities").AddComponent<Quillarc::UtilManager>().m_socialScriptable = avatars;
  row->playerImage = &GameObject::Create("Avatar", row->transform()).AddComponent<Platform::UI::Image>();
  // Lets the services and the new image start before the row looks up a picture.
  Tick();
  Row::LeaderboardShip record = Record(racer);
  record.playerIcon = "";
  row->ShowLeaderboard(record);
  EXPECT_EQ(row->playerImage->sprite(), first);
  // Same ship, other icon: the row must change the picture even though nothing about the racer's
  // ship is new.
  record.playerIcon = "second";
  row->ShowLeaderboard(record);
  EXPECT_EQ(row->playerImage->sprite(), second);
}

TEST_F(LobbyRowTest, TheSameRecordTwiceDoesNotRestartTheLoadingButAnotherShipDoes) {
  // The ship is ready before the row first shows it, so the loading is over within the five
  // frames.
  racer->state = SKV::EGameplayState::Ready;
  racer->HasSpawned = true;
  row->ShowLeaderboard(Record(racer));
  Tick(5);
  ASSERT_TRUE(row->InfoReady());
  row->ShowLeaderboard(Record(racer));
  // One frame is too short for a restarted loading to finish, as it takes three, so a restart
  // would be seen here.
  Tick();
  EXPECT_TRUE(row->InfoReady());
  // A new ship under the same name is somebody new.
  auto& other = GameObject::Create("Vela").AddComponent<SKV::NetworkedShip>();
  // Name and id match the first racer's, so the ship itself is the one thing that differs. The new
  // ship is not ready, which sends the row back to loading.
  other.MyName = "Vela";
  other.UserID = "vela-1";
  row->ShowLeaderboard(Record(&other));
  EXPECT_FALSE(row->InfoReady());
  EXPECT_TRUE(ring->activeSelf());
  // Read before the next tick: the ring starts again from zero size.
  EXPECT_EQ(ring->transform().localScale(), Platform::Vector3::zero);
}

TEST_F(LobbyRowTest, APartyMemberWithoutAShipIsHighlightedButNeverGetsAnInfoButton) {
  // SetGameShip is not called, so the record carries an id and a name but no ship to wait for.
  Row::LeaderboardShip member;
  member.userID = "friend-1";
  member.playerName = "Friend";
  member.isPartyMember = true;
  row->ShowLeaderboard(member);
  // Ten times the three frames a ready ship needs, so a button that was merely late would have
  // come by now.
  Tick(30);
  EXPECT_EQ(row->background->color(), Platform::Color::green);
  EXPECT_FALSE(row->InfoReady());
}

TEST_F(LobbyRowTest, ARowSlidesInAndAnEmptiedOneSearchesAgainOutOfSight) {
  row->ShowLeaderboard(Record(racer));
  // The slide takes many frames and is compared within half a unit, so the row need not stand
  // exactly on its end position.
  Tick(90);
  EXPECT_NEAR(row->parentRect->anchoredPosition().x, Row::ShownX, 0.5f);
  // The text and the shown flag change with the call itself, and the slide out of sight follows
  // over the next frames.
  row->HideLeaderboard();
  EXPECT_EQ(row->playerName->text(), Row::searchString);
  EXPECT_FALSE(row->Shown());
  Tick(90);
  EXPECT_NEAR(row->parentRect->anchoredPosition().x, Row::HiddenX, 0.5f);
}

}  // namespace
}  // namespace UITests
