// Emotes, spectator mode and the party calls of the racer, on every device of a session.

#include <string>

#include "VisualsTestSupport.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/presentation/recording/RecordingBotEmoteLogic.hpp"
#include "game/presentation/recording/RecordingGrabEmote_Game.hpp"
#include "game/presentation/recording/RecordingGrabEmote_Spectate.hpp"
#include "game/presentation/recording/RecordingThrustsCamera.hpp"
#include "platform/realtime/runner/NetworkRunnerEvents.hpp"

namespace NetTests {
namespace {

using SKV::EmoteItem;

// A party the device's player is in, or none.
class TestParty : public Platform::Behaviour, public SKV::IPartySystem {
 public:
  // An empty id stands for having no party, in which case the player counts as a single member.
  std::int32_t GetPartyMemberCount() const override { return id.empty() ? 1 : 2; }
  std::vector<SKV::PartyMember> PartyMembers() const override { return {}; }
  std::int32_t MaxMemberCount() const override { return 4; }
  bool IsInParty() const override { return !id.empty(); }
  std::optional<SKV::Party> GetParty() const override {
    if (id.empty()) return std::nullopt;
    return SKV::Party{id};
  }
  // The answers about membership derive from this one string, so a test joins or leaves a party by
  // assigning it.
  std::string id;
};

// Device 0 (the boss) owns its player and a bot; device 1 owns its player. Each device
// has the race's emote displays.
class Emotes : public NetFixture {
 protected:
  // The displays are created before the racers. The calls recorded on them later are the evidence
  // of what a device showed.
  Emotes() {
    for (int i = 0; i < 2; ++i) {
      device(i).Run([&] {
        games[i] = &Platform::GameObject::Create("GameEmotes").AddComponent<SKV::RecordingGrabEmote_Game>();
        spectates[i] = &Platform::GameObject::Create("SpectateEmotes").AddComponent<SKV::RecordingGrabEmote_Spectate>();
        spectates[i]->EmoteUIPosition = {120.0f, 40.0f};
      });
    }
    boss = SpawnOwned(0, {0, 1, 0});
    // The bot flags are set in the spawn callback, so they are already in the block when the other
    // device first sees the racer.
    bot = Spawn(0, {4, 1, 0}, [](ProbeRacer& r) {
      r.IsBot = true;
      r.SetNetworkedBot(1);
    });
    // On its owner's device the bot is added to the ship manager by hand, as that list decides
    // which bots may answer an emote.
    device(0).Run([&] { On<SKV::Managers::ShipManager>(0)->AddBotShip(bot); });
    guest = SpawnOwned(1, {8, 1, 0});
    device(0).Run([&] { boss->MyName = "Boss"; });
    // The markup in this name is deliberate: the emote test checks what is left of it in the feed.
    device(1).Run([&] { guest->MyName = "<b>Guest</b>"; });
    guestOnBoss = CopyOn(0, guest);
    bossOnGuest = CopyOn(1, boss);
    botOnGuest = CopyOn(1, bot);
    // EXPECT is used because ASSERT cannot return from a constructor. A missing copy is therefore
    // reported without stopping the set-up.
    EXPECT_TRUE(guestOnBoss && bossOnGuest && botOnGuest);
    group.Run(0.2f);
  }

  // A racer whose input is the device's own player, as the player spawner makes it.
  ProbeRacer* SpawnOwned(int i, Vector3 at) {
    return device(i).Run([&]() -> ProbeRacer* {
      auto* object = runner(i).Spawn(RacerTemplate(), at, Platform::Quaternion::identity, runner(i).LocalPlayer());
      return object ? object->GetComponent<ProbeRacer>() : nullptr;
    });
  }
  // The lookup has to run inside the device's scope, because GameManager::Get answers for
  // whichever device is current.
  FakeEmoteManager* Feed(int i) {
    return device(i).Run(
        [] { return SKV::GameManager::Get<FakeEmoteManager>(); });
  }
  static SKV::RecordingBotEmoteLogic* Answers(const ProbeRacer* racer) {
    return racer->GetComponent<SKV::RecordingBotEmoteLogic>();
  }

  // The arrays are indexed by device. Among the racers below, the names with OnBoss and OnGuest
  // are the local instances of a racer that the other device owns.
  SKV::RecordingGrabEmote_Game* games[2] = {};
  SKV::RecordingGrabEmote_Spectate* spectates[2] = {};
  ProbeRacer* boss = nullptr;
  ProbeRacer* bot = nullptr;
  ProbeRacer* guest = nullptr;
  ProbeRacer* guestOnBoss = nullptr;
  ProbeRacer* bossOnGuest = nullptr;
  ProbeRacer* botOnGuest = nullptr;
};

// An emote sent by the guest has to produce a feed entry and a bubble on both devices, each
// referring to that device's own instance of the guest's ship. Only the boss's bot is asked for an
// answer, on the device that simulates it.
TEST_F(Emotes, AGameEmoteReachesEveryFeedAndShowsOverTheShipAndTheBossesBotsMayAnswer) {
  device(1).Run([&] { guest->Rpc_GameEmote(static_cast<int>(EmoteItem::EMOTE::RobotGG)); });
  // The wait is on the device that did not send, since its feed is the one the emote has to travel
  // to.
  ASSERT_TRUE(Until([&] { return !Feed(0)->shown.empty(); }));

  for (int i = 0; i < 2; ++i) {
    const auto& shown = Feed(i)->shown;
    ASSERT_EQ(shown.size(), 1u) << i;
    EXPECT_EQ(shown[0].emote, EmoteItem::EMOTE::RobotGG);
    // The angle brackets alone are removed, so the tag letters and the slash stay: "<b>Guest</b>"
    // becomes "bGuest/b".
    EXPECT_EQ(shown[0].playerName, "bGuest/b") << "a peer's name carries no markup";
    EXPECT_EQ(shown[0].ship, i == 0 ? guestOnBoss : guest);
    const SKV::PresentationCall* bubble = games[i]->calls.Last("CreateEmote");
    ASSERT_NE(bubble, nullptr) << i;
    EXPECT_EQ(bubble->Number(0), static_cast<float>(EmoteItem::EMOTE::RobotGG));
    EXPECT_EQ(bubble->Object(0), &(i == 0 ? guestOnBoss : guest)->transform());
  }
  ASSERT_EQ(Answers(bot)->calls.Count("OtherPlayerEmoted"), 1u) << "the bot is the boss's";
  EXPECT_EQ(Answers(bot)->calls.Last("OtherPlayerEmoted")->Object(0), guestOnBoss);
  EXPECT_EQ(Answers(botOnGuest)->calls.Count("OtherPlayerEmoted"), 0u) << "not this device's bot";

  // A bot's own emote is not put to itself.
  device(0).Run([&] { bot->Rpc_GameEmote(static_cast<int>(EmoteItem::EMOTE::RobotWow)); });
  group.Run(0.2f);
  // The count is still the one from the guest's emote. A bot that was offered its own emote could
  // end up answering itself.
  EXPECT_EQ(Answers(bot)->calls.Count("OtherPlayerEmoted"), 1u);
}

TEST_F(Emotes, AnEmoteNumberOutsideTheEmotesIsShownNowhere) {
  // The numbers lie below and above the valid ones, and both kinds of emote call get them. The
  // sender's own device is checked as well, so the number must not be shown locally either.
  for (int emote : {-1, 13, 1000}) {
    device(0).Run([&] {
      boss->Rpc_GameEmote(emote);
      boss->Rpc_SpectateEmote(emote);
    });
  }
  group.Run(0.3f);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(Feed(i)->shown.empty()) << i;
    EXPECT_EQ(games[i]->calls.Count("CreateEmote"), 0u) << i;
    EXPECT_EQ(spectates[i]->calls.Count("CreateEmote"), 0u) << i;
  }
  EXPECT_EQ(Answers(bot)->calls.Count("OtherPlayerEmoted"), 0u);
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "emote 1000 is no emote"));
}

TEST_F(Emotes, ASpectatorsEmoteShowsToTheRacerItWatchesOrBesideTheSameShip) {
  // Each player's camera says whom it watches.
  SKV::RecordingThrustsCamera* cameras[2] = {};
  // The init-captures copy the loop's structured bindings into ordinary variables, because C++17
  // does not allow capturing such bindings directly.
  for (auto [i, racer] : {std::pair{0, boss}, std::pair{1, guest}})
    device(i).Run([&, i = i, racer = racer] {
      cameras[i] = &racer->gameObject().AddComponent<SKV::RecordingThrustsCamera>();
      racer->MyShip()->m_camera = cameras[i];
    });
  enum Watched { Nobody, TheGuest, TheBot };
  // The rows spell out the receiver's rule. While the guest races, the sender has to be watching
  // the guest; while it spectates, both have to watch the same ship. In the last row both ids are
  // zero, and that match must not count as the same ship.
  const struct {
    const char* what;
    Watched senderWatches, guestWatches;
    SKV::EGameplayState guestState;
    bool shown;
  } cases[] = {
      {"watches the racing guest", TheGuest, Nobody, SKV::EGameplayState::Play, true},
      {"watches the guest, who spectates", TheGuest, TheBot, SKV::EGameplayState::Spectate, false},
      {"both watch the bot", TheBot, TheBot, SKV::EGameplayState::Spectate, true},
      {"both watch the bot, the guest races", TheBot, TheBot, SKV::EGameplayState::Play, false},
      {"both watch nobody yet", Nobody, Nobody, SKV::EGameplayState::Spectate, false},
  };
  for (const auto& c : cases) {
    // Targets are chosen from the instances on the device whose camera holds them. The sender's
    // choice reaches the guest as a network id, with 0 for nobody.
    ProbeRacer* senderTarget = c.senderWatches == TheGuest ? guestOnBoss : c.senderWatches == TheBot ? bot : nullptr;
    const int senderWatches = senderTarget ? senderTarget->networkID : 0;
    device(0).Run([&] { cameras[0]->spectateShip = senderTarget; });
    device(1).Run([&] {
      cameras[1]->spectateShip = c.guestWatches == TheBot ? botOnGuest : nullptr;
      SKV::GameManager::StateManager()->ChangeState(c.guestState);
    });
    // The guest's device has to know the sender's target before the emote is sent; otherwise the
    // emote would be judged by the previous row's target.
    ASSERT_TRUE(Until([&] { return bossOnGuest->SpectatingId == senderWatches; })) << c.what;
    // The recordings build up over the rows, so the counts are compared with those taken just
    // before the call. The feed entry proves that the emote arrived, so a missing bubble is a
    // decision and not a delay.
    const std::size_t before = spectates[1]->calls.Count("CreateEmote");
    const std::size_t fedBefore = Feed(1)->shown.size();
    device(0).Run([&] { boss->Rpc_SpectateEmote(static_cast<int>(EmoteItem::EMOTE::PellowShocked)); });
    ASSERT_TRUE(Until([&] { return Feed(1)->shown.size() > fedBefore; })) << c.what << ": always in the feed";
    EXPECT_EQ(spectates[1]->calls.Count("CreateEmote") > before, c.shown) << c.what;
  }
  const SKV::PresentationCall* bubble = spectates[1]->calls.Last("CreateEmote");
  ASSERT_NE(bubble, nullptr);
  // The recorded vector packs the emote number into x and the display's position, set to 120 and
  // 40 in the fixture, into y and z.
  EXPECT_EQ(bubble->VectorAt(0), Vector3(static_cast<float>(EmoteItem::EMOTE::PellowShocked), 120.0f, 40.0f));
  EXPECT_EQ(spectates[0]->calls.Count("CreateEmote"), 0u) << "never on the sender's own device";
}

TEST_F(Emotes, HiddenSpectatorsVanishAndStopCollidingOnEveryDeviceUntilTheyLeave) {
  const struct {
    bool hide;
    bool hidden;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    device(1).Run([&] {
      // The visuals are switched on first, so that finding them off later is the result of hiding.
      guest->shipVisuals->SetActive(true);
      guest->visualsEnabled = true;
      guest->Spectate(true, c.hide);
    });
    ASSERT_TRUE(Until([&] { return guestOnBoss->localInSpectatorMode; })) << c.hide;
    for (ProbeRacer* racer : {guest, guestOnBoss}) {
      EXPECT_EQ(racer->MyShip()->shipCollision, !c.hidden) << c.hide;
      if (c.hidden) {
        EXPECT_FALSE(racer->visualsEnabled);
        EXPECT_FALSE(dynamic_cast<Platform::Component*>(racer->playerNametag.Get())->gameObject().activeSelf());
      }
    }
    // The visuals follow the owner's networked state and not the spectate call itself, so they get
    // extra time before they are checked on the other device.
    group.Run(0.2f);
    EXPECT_EQ(guestOnBoss->shipVisuals->activeSelf(), !c.hidden) << c.hide;

    // Leaving passes true for hiding, and collisions have to come back regardless: the second
    // argument has no say when the mode ends.
    device(1).Run([&] { guest->Spectate(false, true); });
    ASSERT_TRUE(Until([&] { return !guestOnBoss->localInSpectatorMode; }));
    EXPECT_TRUE(guest->MyShip()->shipCollision);
    EXPECT_TRUE(guestOnBoss->MyShip()->shipCollision);
  }
}

class Party : public Emotes {
 protected:
  Party() {
    for (int i = 0; i < 2; ++i)
      device(i).Run([&] { parties[i] = &Platform::GameObject::Create("Party").AddComponent<TestParty>(); });
  }
  // A device that obeys the call shows it by its race manager entering the leaving state.
  bool Leaving(int i) {
    return On<SKV::Managers::RaceManager>(i)->RaceState() == SKV::Managers::RaceManager::ERaceState::LeavingRace;
  }
  TestParty* parties[2] = {};
};

TEST_F(Party, OnlyTheDevicesInTheNamedPartyLeave) {
  device(1).Run([&] { parties[1]->id = "party-7"; });
  device(0).Run([&] { parties[0]->id = "party-8"; });
  // The caller is in another party, so its own device has to compare the id like the receiver does
  // and stay. Device 0 is checked after device 1 has left, when the call has demonstrably been
  // delivered.
  device(0).Run([&] { boss->Rpc_LeaveWithParty("party-7"); });
  ASSERT_TRUE(Until([&] { return Leaving(1); }));
  EXPECT_FALSE(Leaving(0)) << "another party";
}

TEST_F(Party, ACallTooLongForTheWireIsNeitherSentNorRun) {
  const std::string longId(600, 'p');
  // Both devices are in the party with the long id, so whichever of them ran the call would leave.
  // Without that, staying would prove nothing.
  for (int i = 0; i < 2; ++i) device(i).Run([&] { parties[i]->id = longId; });
  int rejected = 0;
  device(0).Run([&] {
    // The handler is attached before the call, so a rejection raised while the call is being made
    // is counted too. Other kinds of rejection are ignored.
    runner(0).Events().RpcRejected.Add([&](Platform::Realtime::NetworkRunner&, const Platform::Realtime::RpcRejection& r) {
      if (r.kind == Platform::Realtime::RpcRejectionKind::PayloadTooLarge) ++rejected;
    });
    boss->Rpc_LeaveWithParty(longId);
  });
  group.Run(0.5f);
  EXPECT_EQ(rejected, 1);
  EXPECT_FALSE(Leaving(0)) << "not run where it was made";
  EXPECT_FALSE(Leaving(1)) << "not sent";
}

}  // namespace
}  // namespace NetTests
