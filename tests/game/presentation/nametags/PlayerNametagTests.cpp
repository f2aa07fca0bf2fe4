/*
 * Hangs a nametag over a local player at the origin and over a rival 10 units ahead, then runs
 * whole frames with Tick. The tests move a racer, change its identity or swap the camera, and read
 * back the tag's alpha, plates, text and direction. A tag settles in its first frame whether it
 * stays on, so the network flag has to be right when a new tag is first ticked; clearing it
 * afterwards does not switch the tag off.
 */
#include <gtest/gtest.h>

#include "game/core/managers/IPartySystem.hpp"
#include "game/presentation/PresentationTestSupport.hpp"
#include "game/presentation/nametags/PlayerNametag.hpp"

namespace PresentationTests {
namespace {

class PlayerNametagTest : public PresentationFixture {
 protected:
  void SetUp() override {
    RaceTests::RacerOptions options;
    options.start = false;
    options.player = true;
    player = MakeRacer("Player", Vector3::zero, 0.0f, options);
    options.player = false;
    rival = MakeRacer("Rival", Vector3(0.0f, 0.0f, 10.0f), 0.0f, options);
    for (auto* r : {&player, &rival}) {
      // With ship and driver off, neither moves its racer between Place and the assertions, so the
      // distances stay exact.
      r->ship->SetEnabled(false);
      r->driver->SetEnabled(false);
    }
    playerTag = &Tag(player);
    rivalTag = &Tag(rival);
    // Tags stay on only in a networked race; they look at that when they start.
    network->networked = true;
    Tick();
    network->networked = false;
  }

  // Builds the tag as a child of the racer, 1.5 units up. The object stays inactive until the text
  // and the four plates are wired, so the tag does not wake with empty references.
  SKV::PlayerNametag& Tag(const RaceTests::Racer& r) {
    Platform::GameObject& o = Platform::GameObject::Create("Nametag", r.object->transform());
    o.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    o.SetActive(false);
    auto& tag = o.AddComponent<SKV::PlayerNametag>();
    tag.nameText = &o.AddComponent<Platform::TextMesh>();
    for (auto* plate : {&tag.background, &tag.backgroundForPartyMember, &tag.icon, &tag.iconBackground})
      *plate = &Platform::GameObject::Create("Plate", o.transform()).AddComponent<Platform::SpriteRenderer>();
    o.SetActive(true);
    return tag;
  }

  RaceTests::Racer player, rival;
  SKV::PlayerNametag* playerTag = nullptr;
  SKV::PlayerNametag* rivalTag = nullptr;
};

TEST_F(PlayerNametagTest, ARivalsTagFadesOutAsThePlayerComesCloseButThePlayersOwnNeverDoes) {
  struct Case {
    float distance;
    float alpha;
  };
  // The numbers fit a ramp from 0 at one unit to 1 at four: (2.5 - 1) / 3 = 0.5. At 0.5 units
  // alpha must stop at 0 instead of going negative, and the last case shows that a fully faded tag
  // comes back. One Tick per case suffices, as alpha follows the distance without easing.
  for (const Case& c : {Case{10.0f, 1.0f}, Case{2.5f, 0.5f}, Case{1.0f, 0.0f}, Case{0.5f, 0.0f}, Case{4.0f, 1.0f}}) {
    Place(rival, Vector3(0.0f, 0.0f, c.distance), Vector3::forward);
    Tick();
    EXPECT_NEAR(rivalTag->alpha, c.alpha, 1e-5f) << c.distance;
    EXPECT_NEAR(rivalTag->nameText->color.a, c.alpha, 1e-5f) << c.distance;
    EXPECT_NEAR(rivalTag->background->color().a, c.alpha, 1e-5f) << c.distance;
    EXPECT_EQ(playerTag->alpha, 1.0f) << c.distance;
  }
}

TEST_F(PlayerNametagTest, TheTagFollowsItsRacerWithoutTurningWithItAndShowsItsName) {
  rivalTag->SetName("Rival One");
  Place(rival, Vector3(3.0f, 0.0f, 10.0f), Vector3::right);
  Tick();
  EXPECT_NEAR(Vector3::Distance(rivalTag->transform().position(), Vector3(3.0f, 1.5f, 10.0f)), 0.0f, 1e-4f);
  EXPECT_EQ(rivalTag->nameText->text, "Rival One");
}

TEST_F(PlayerNametagTest, ABotShowsThePlainPlateAndAPartyMemberThePartyPlate) {
  rival.racer->BackendID.clear();
  rivalTag->CheckPartyStyle();
  EXPECT_TRUE(rivalTag->background->enabled());
  EXPECT_FALSE(rivalTag->backgroundForPartyMember->enabled());

  rivalTag->SetPartyMemberStyle(true);
  EXPECT_FALSE(rivalTag->background->enabled());
  EXPECT_TRUE(rivalTag->backgroundForPartyMember->enabled());
}

// The scene's party, as a component the game root finds.
class ScenePartySystem : public Platform::Behaviour, public SKV::IPartySystem {
 public:
  std::int32_t GetPartyMemberCount() const override { return 2; }
  std::vector<SKV::PartyMember> PartyMembers() const override { return {}; }
  std::int32_t MaxMemberCount() const override { return 6; }
  bool IsPartyMember(const std::string& id) const override { return id == "friend"; }
  void AddListener(Tessarine::Party::IPartySystemListener* l) override { ++added; }
  void RemoveListener(Tessarine::Party::IPartySystemListener* l) override { ++removed; }
  // The listener itself is not kept, just counted, so the test calls the tag's party callbacks by
  // hand.
  int added = 0;
  int removed = 0;
};

TEST_F(PlayerNametagTest, InANetworkedRaceTheTagListensToThePartyAndShowsItsMembers) {
  auto& party = Platform::GameObject::Create("Party").AddComponent<ScenePartySystem>();
  network->networked = true;
  // A new tag is needed here: rivalTag had its first frame in SetUp, before this party existed.
  SKV::PlayerNametag& tag = Tag(rival);
  Tick();
  network->networked = false;
  EXPECT_EQ(party.added, 1);
  rival.racer->BackendID = "friend";
  tag.OnUserJoinedParty({}, {});
  EXPECT_TRUE(tag.backgroundForPartyMember->enabled());
  EXPECT_FALSE(tag.background->enabled());
  // The identity must change before the callback, since the callback is what makes the tag choose
  // its plate again.
  rival.racer->BackendID = "stranger";
  tag.OnLeftParty({}, Tessarine::Party::ELeavePartyReason::LeaveLocal);
  EXPECT_FALSE(tag.backgroundForPartyMember->enabled());
  tag.gameObject().SetActive(false);
  EXPECT_EQ(party.removed, 1);
}

TEST_F(PlayerNametagTest, AfterEnteringSpectatingTagsFaceTheSpectatorCamera) {
  Platform::GameObject& spectator = Platform::GameObject::Create("Spectator Camera");
  spectator.transform().SetPositionAndRotation({20.0f, 5.0f, 10.0f}, Platform::Quaternion::Euler(0.0f, -90.0f, 0.0f));
  camera->gameObject().SetActive(false);
  spectator.SetTag("MainCamera");
  spectator.AddComponent<Platform::Camera>();
  // As the spectate state asks it of every other racer when the player arrives to watch.
  rival.racer->playerNametag = rivalTag;
  rival.racer->RefreshNametagCamera();
  Tick();
  // The tag looks along the camera's backward direction, so its face shows to the camera.
  const Vector3 facing = rivalTag->transform().forward();
  EXPECT_NEAR(Vector3::Dot(facing, -spectator.transform().forward()), 1.0f, 1e-4f);
}

TEST_F(PlayerNametagTest, OfflineTheTagSwitchesItselfOff) {
  EXPECT_TRUE(rivalTag->gameObject().activeSelf());
  // Unlike rivalTag, which started while the flag was on, this tag has its first frame after SetUp
  // cleared it.
  SKV::PlayerNametag& tag = Tag(rival);
  Tick();
  EXPECT_FALSE(tag.gameObject().activeSelf());
}

}  // namespace
}  // namespace PresentationTests
