// Change detection of the networked racer: the callback table and which callbacks a change
// of the owner's block runs on the devices.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "NetTestSupport.hpp"
#include "game/core/util/BytePacking.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/utils/UtilManager.hpp"
#include "game/net/ship/RacerPredictedPoints.hpp"

namespace NetTests {
namespace {

using SKV::NetworkedShip;
using SKV::NetworkedShipState;
using SKV::RacerChangeCallbacks;

// Vector equality pins the names, their number and their order at once, so adding, dropping or
// moving a callback fails here until the list is changed with it.
TEST(ChangeCallbacks, FortySevenEntriesInTheirOrderEachForAPropertyOfTheBlock) {
  const std::vector<std::string_view> expected = {
      "NakamaUserID", "TessarineID", "IsBoostActive", "NET_LapNode", "ConnectionCheck", "HasLoaded",
      "NET_SimulatedTimestamps", "NET_SimulatedRotations", "NET_SimulatedPoints", "NET_Finished", "NET_Started",
      "NET_DoingFinalCountdown", "ModelChoice", "TrailChoice", "CharChoice", "NET_LapNumber", "VisualActive",
      "NET_Backwards", "NetSpawnID", "NetGameTime", "NetStartTime", "NET_Rotation", "SlipstreamActive",
      "SlipstreamedShip", "NetworkedBot", "NET_PlayerSessionCode", "NetworkedState", "IsInSlowzone",
      "IsInChargeZone", "IsInCutoutZone", "IsInTimedCutout", "NetRank", "NET_DNF", "NET_Boss", "NET_PlayerName",
      "InSpectatorMode", "Stat_GamesPlayed", "Stat_TotalPlacement", "Net_WaitCountdown", "NET_QlarcAvatarID",
      "NET_QlarcUsername", "NET_EndGameCountdown", "NET_EndingGame", "NET_WillLeave", "NET_SpectatorDidntRace",
      "NET_SpectatingId", "NET_LastUpdateTimestamp"};
  const RacerChangeCallbacks& table = NetworkedShip::CheckChangeDetectorCallbacks();
  // Addresses are compared, not contents: two calls have to return the same object, so a table
  // rebuilt for a second caller would fail even with equal entries.
  EXPECT_EQ(&table, &NetworkedShip::CheckChangeDetectorCallbacks()) << "one table";
  std::vector<std::string_view> names;
  for (const auto& entry : table.Entries()) names.push_back(entry.name);
  EXPECT_EQ(names, expected);

  // The reverse direction walks the block's own properties and gathers those without a callback,
  // in layout order. A property newly added to the block therefore has to be given a callback or
  // be listed below as deliberately unwatched.
  const auto& layout = NetworkedShipState::Get().layout;
  std::vector<std::string> unwatched;
  for (const auto& p : layout.Properties())
    if (!table.Find(p.name)) unwatched.push_back(p.name);
  EXPECT_EQ(unwatched, (std::vector<std::string>{"RotVelocity", "IgnoreCollisions", "NET_Place", "BotPersonality",
                                                  "BotPath", "HasBotName", "BotBeingClaimed", "HasBoosted",
                                                  "OvertakeCharge", "IsInParty", "FlameObjectScales",
                                                  "NetworkedBestThruster", "VisualPosition", "SimulatedCol",
                                                  "totalSimulations"}));
  // An entry whose name matches no property would go unnoticed in the check above, which starts
  // from the layout, so the callback names are looked up in the layout as well.
  for (std::string_view name : expected) EXPECT_NE(layout.Find(name), nullptr) << name;
  EXPECT_EQ(table.Find("NoSuchProperty"), nullptr);
}

class Changes : public NetFixture {};

// The rank recalculation count tells the two ways a value can arrive apart. A value read at the
// spawn leaves it at 1, while a later change of NetRank has to raise it by exactly one.
TEST_F(Changes, OnlyTheChangedPropertiesRunTheirCallbacksAndValuesFromTheSpawnRunNone) {
  // Rank 9 is in the block before any device first sees the racer.
  ProbeRacer* owner = Spawn(0, {0, 1, 0}, [](ProbeRacer& r) {
    // The local rank and the networked one are set to the same number. Further down a change of
    // raceRank alone reaches the copy, so two differing values here could look like a change after
    // the spawn.
    r.raceRank = 9;
    r.SetNetRank(9);
  });
  ProbeRacer* copy = CopyOn(1, owner);
  ASSERT_NE(copy, nullptr);
  // Time passes before the count is read, so that a callback wrongly run for a spawn value would
  // have shown up by then.
  group.Run(0.2f);
  FakeNetworkManager* network = Network(1);
  EXPECT_EQ(copy->Rank(), 9) << "read at the spawn";
  EXPECT_EQ(network->rankCalculations, 1) << "the spawn's own recalculation, no change callback";

  // While quiet is set the test writes networked properties directly through their setters. It is
  // cleared again before the last part, where the plain field raceRank has to reach the other
  // device by itself.
  owner->quiet = true;
  // The present values are kept instead of assuming defaults, because the claim is that these
  // fields stay as they were, whatever the spawn put there.
  const int gamesBefore = copy->Stats[0];
  const float waitBefore = copy->WaitCountdown;
  // The owner's device is the session's first, so its racer is published as boss.
  ASSERT_TRUE(copy->Boss);
  // Both setters run in one go on the owner's device. The boss flag then serves as the arrival
  // signal, and the extra step after the wait lets the remaining callbacks finish before the
  // placement is read.
  device(0).Run([&] {
    owner->SetNET_Boss(false);
    owner->SetStat_TotalPlacement(17);
  });
  ASSERT_TRUE(Until([&] { return !copy->Boss; }));
  group.Step();
  EXPECT_EQ(copy->Stats[1], 17);
  EXPECT_EQ(copy->Stats[0], gamesBefore);
  EXPECT_FLOAT_EQ(copy->WaitCountdown, waitBefore);
  EXPECT_EQ(network->rankCalculations, 1) << "NetRank did not change";

  owner->quiet = false;
  // Going from 9 to 4 is one change of NetRank, so the count moves from 1 to 2. A count of 3 would
  // mean that the callback ran twice for one change.
  device(0).Run([&] { owner->raceRank = 4; });
  ASSERT_TRUE(Until([&] { return copy->Rank() == 4; }));
  EXPECT_EQ(network->rankCalculations, 2);
}

TEST_F(Changes, TheHeartbeatClearsTheDelayTimer) {
  ProbeRacer* owner = Spawn(0);
  ProbeRacer* copy = CopyOn(1, owner);
  ASSERT_NE(copy, nullptr);
  // The test changes nothing on the owner, so the timer has to come back from 5 to 0 through the
  // session's ordinary traffic.
  device(1).Run([&] { copy->checkNetworkDelayTimer = 5.0f; });
  ASSERT_TRUE(Until([&] { return copy->checkNetworkDelayTimer == 0.0f; }));
  EXPECT_FALSE(copy->IsLagging());
}

class EndCountdown : public NetFixture {
 protected:
  // Two devices are created with a recording audio manager registered, so the sounds played can be
  // counted separately for each device.
  EndCountdown() : NetFixture(2, RegisterRecordingAudio) {}
  // The race-over sound is the audible sign that the end countdown began, and its count on one
  // device tells how often that happened there.
  std::size_t RaceOverSounds(int i) {
    return On<SKV::Managers::RecordingAudioManager>(i)->Played(SKV::ESoundName::race_over);
  }
};

TEST_F(EndCountdown, AFinishStartsTheEndCountdownOnEveryDeviceAndAReturnOnlyCopiesTheFlag) {
  ProbeRacer* owner = Spawn(0);
  ProbeRacer* copy = CopyOn(1, owner);
  ASSERT_NE(copy, nullptr);
  // With no sound played beforehand, the counts of 1 below belong to this finish alone.
  ASSERT_EQ(RaceOverSounds(0) + RaceOverSounds(1), 0u);
  // The flag is set on the owner's ship and not in the block, so the whole route is covered: ship,
  // networked state, the copy's LevelIsFinished, and finally the copy's own ship.
  device(0).Run([&] { owner->MyShip()->HasFinishedLevel = true; });
  ASSERT_TRUE(Until([&] { return copy->LevelIsFinished; }));
  group.Step();
  EXPECT_TRUE(copy->MyShip()->HasFinishedLevel) << "the remote ship takes the flag";
  EXPECT_EQ(RaceOverSounds(0), 1u) << "the race is over on the owner's device";
  EXPECT_EQ(RaceOverSounds(1), 1u) << "and on the other";

  // Taking the flag back is a change too. Were the countdown started on any change instead of on a
  // finish, the counts would reach 2 here.
  device(0).Run([&] { owner->MyShip()->HasFinishedLevel = false; });
  ASSERT_TRUE(Until([&] { return !copy->LevelIsFinished; }));
  group.Step();
  EXPECT_FALSE(copy->MyShip()->HasFinishedLevel);
  EXPECT_EQ(RaceOverSounds(0), 1u);
  EXPECT_EQ(RaceOverSounds(1), 1u);
}

// A networked id of zero ends the slipstream but does not clear the resolved source. Code that
// reads SlipstreamShip therefore has to consult IsSlipstreamActive, since a non-null source alone
// does not mean that a slipstream is running.
TEST_F(Changes, ASlipstreamSourceStaysWhenTheIdTurnsToZero) {
  ProbeRacer* leader = Spawn(0, {10, 1, 0});
  ProbeRacer* owner = Spawn(0);
  ProbeRacer* copy = CopyOn(1, owner);
  ProbeRacer* leaderHere = CopyOn(1, leader);
  ASSERT_TRUE(copy && leaderHere);
  group.Run(0.2f);
  owner->quiet = true;
  device(0).Run([&] {
    owner->SetSlipstreamActive(true);
    // The id is what travels. The receiving device resolves it to its own instance of the leader,
    // which is why the copy is compared with leaderHere and not with leader.
    owner->SetSlipstreamedShip(leader->networkID);
  });
  ASSERT_TRUE(Until([&] { return copy->SlipstreamShip.Get() == leaderHere; }));
  EXPECT_TRUE(copy->IsSlipstreamActive);
  device(0).Run([&] {
    owner->SetSlipstreamActive(false);
    owner->SetSlipstreamedShip(0);
  });
  // The wait is on the active flag because the source is expected to stay put and so offers
  // nothing to wait for.
  ASSERT_TRUE(Until([&] { return !copy->IsSlipstreamActive; }));
  EXPECT_EQ(copy->SlipstreamShip.Get(), leaderHere);
}

TEST_F(Changes, AnAvatarIdBringsItsPictureFromTheServicesRoot) {
  const auto first = Platform::Sprite::Create("first", {64, 64});
  const auto second = Platform::Sprite::Create("second", {64, 64});
  // The picture list exists on the receiving device alone and is in place before the id changes,
  // as the lookup happens there when the id arrives. Two entries are needed: with one, taking the
  // first picture regardless of the id would pass.
  device(1).Run([&] {
    Platform::GameObject::Create("Services").AddComponent<Quillarc::QuillarcSdk>([](Quillarc::QuillarcSdk&) {});
    auto avatars = std::make_shared<Quillarc::SocialScriptable>();
    avatars->avatars = {{"first", first, 0}, {"second", second, 0}};
    Platform::GameObject::Create("Utilities").AddComponent<Quillarc::UtilManager>().m_socialScriptable = avatars;
  });
  ProbeRacer* owner = Spawn(0);
  ProbeRacer* copy = CopyOn(1, owner);
  ASSERT_NE(copy, nullptr);
  device(0).Run([&] { owner->QlarcAvatarID = "second"; });
  ASSERT_TRUE(Until([&] { return copy->QlarcAvatarID == "second"; }));
  EXPECT_EQ(copy->QlarcAvatar, second);
}

// --- the predicted points --------------------------------------------------------------------

class Points : public NetFixture {
 protected:
  // SetUp is used because the ASSERT macros return from a void function and cannot be used in a
  // constructor. If one fails here, the test body is not run, so the tests may use both pointers
  // unchecked.
  void SetUp() override {
    owner = Spawn(0);
    ASSERT_NE(owner, nullptr);
    copy = CopyOn(1, owner);
    ASSERT_NE(copy, nullptr);
    group.Run(0.1f);
  }
  // The racer on device 0 that writes the points, and below it the instance on device 1 that
  // receives them. The fixture owns neither.
  ProbeRacer* owner = nullptr;
  ProbeRacer* copy = nullptr;
};

TEST_F(Points, PackedPointsYawsAndTimesArriveExactlyOnTheOtherDevice) {
  // The values cover rounding of a third decimal, both edges of the range, a point just inside the
  // edge, and one far outside it.
  const std::vector<Vector3> sent = {Vector3(123.456f, 0.5f, -7.004f), Vector3(-400, 0, 400),
                                     Vector3(399.994f, -1.255f, 0.015f), Vector3(1000, 0, -1000)};
  // The fraction is cut toward zero before the angle is wrapped: 359.7 gives 359, -90.5 gives -90
  // and then 270, and 402.9 gives 402 and then 42. Flooring would turn -90.5 into 269.
  const std::vector<float> yaws = {0.0f, 359.7f, -90.5f, 402.9f};
  device(0).Run([&] {
    // Starting the count at zero puts the four points into slots 0 to 3 and makes a count of 4 a
    // usable arrival signal.
    owner->SettotalSimulations(0);
    for (std::size_t i = 0; i < sent.size(); ++i)
      owner->AddSimulatedPoint(sent[i], yaws[i], 0.2f * static_cast<float>(i), i == 2 ? 5 : -1, true);
  });
  ASSERT_TRUE(Until([&] { return copy->SimulatedCount() == 4; }));

  // What the wire can carry: the owner's values held to +-400 and rounded to hundredths.
  std::array<Vector3, NetworkedShip::kSimulatedSlots> expected{};
  // Running the owner's values through the same packing here allows an exact comparison with the
  // copy. That shows the transport adds no loss, while the literal checks after it pin down the
  // packing itself: 123.456 becomes 123.46 and 1000 becomes 400.
  std::array<std::uint8_t, NetworkedShip::kPackedPointBytes> bytes{};
  ASSERT_TRUE(SKV::BytePacking::PackVector3s(owner->SimulatedPoints(), 400, 2, bytes));
  ASSERT_TRUE(SKV::BytePacking::UnpackVector3s(bytes, 400, 2, expected));
  EXPECT_EQ(copy->SimulatedPoints(), expected);
  EXPECT_EQ(expected[3], Vector3(400, 0, -400)) << "held at the edge, not wrapped";
  EXPECT_NEAR(expected[0].x, 123.46f, 1e-4f);
  // Whole degrees, the same heading for one outside 0..360.
  const std::array<std::int32_t, 10> yawsThere = {0, 359, 270, 42, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(copy->SimulatedRotations(), yawsThere);
  // The times are compared with what the owner stored rather than with 0.2 times the index, so an
  // offset added on storing does not matter.
  for (int i = 0; i < NetworkedShip::kSimulatedSlots; ++i)
    EXPECT_EQ(copy->SimulatedTimestamps()[static_cast<std::size_t>(i)], owner->NET_SimulatedTimestamps().Get(i)) << i;
  EXPECT_EQ(copy->SimulatedHit(2), 5);
  EXPECT_EQ(copy->SimulatedHit(1), -1);
  // Index 10 is the first one beyond the ten slots. It answers -1, the same as a point without a
  // hit, so a caller cannot tell the two apart.
  EXPECT_EQ(copy->SimulatedHit(10), -1) << "past the arrays";
  EXPECT_FALSE(copy->PredictedPoints().interpolateTimeReceived() ||
               copy->PredictedPoints().interpolatePosReceived())
      << "handed over";
}

TEST_F(Points, ASetIsHandedOverOnlyOnceItsTimesAndItsPointsHaveBothCome) {
  // The target time on the prediction component is the visible sign of a handover: it takes a new
  // value when a complete set is passed on.
  auto* prediction = copy->clientPrediction.Get();
  ASSERT_NE(prediction, nullptr);
  device(0).Run([&] {
    owner->SettotalSimulations(0);
    owner->AddSimulatedPoint(Vector3(0, 1, 0), 90, 0.0f, 0, true);
    owner->AddSimulatedPoint(Vector3(10, 1, 0), 90, 0.2f, -1, true);
  });
  ASSERT_TRUE(Until([&] { return prediction->firstSimulatedTarget > 0.0f; }));
  // The target is the second point's time counted from the first: 0.2 - 0.0.
  EXPECT_NEAR(prediction->firstSimulatedTarget, 0.2f, 1e-4f);

  // New times alone: waiting for the points.
  device(0).Run([&] { owner->NET_SimulatedTimestamps().Set(1, owner->NET_SimulatedTimestamps().Get(0) + 0.4f); });
  // The flag for the times stays up while the points are outstanding. The further run gives a
  // premature handover the time to show before the old target of 0.2 is confirmed.
  ASSERT_TRUE(Until([&] { return copy->PredictedPoints().interpolateTimeReceived(); }));
  group.Run(0.1f);
  EXPECT_NEAR(prediction->firstSimulatedTarget, 0.2f, 1e-4f) << "not handed over yet";
  EXPECT_FALSE(copy->PredictedPoints().interpolatePosReceived());

  // The point has to differ from the one sent before, x going from 10 to 20, because an unchanged
  // value would not count as newly received. Its arrival completes the set, lowers the flag and
  // moves the target to 0.4.
  device(0).Run([&] { owner->SetSimulatedPoint(1, Vector3(20, 1, 0)); });
  ASSERT_TRUE(Until([&] { return !copy->PredictedPoints().interpolateTimeReceived(); }));
  EXPECT_NEAR(prediction->firstSimulatedTarget, 0.4f, 1e-4f);
  EXPECT_EQ(copy->SimulatedPoints()[1], Vector3(20, 1, 0));
}

}  // namespace
}  // namespace NetTests
