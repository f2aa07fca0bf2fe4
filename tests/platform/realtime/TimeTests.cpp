// The runner's clocks: round-trip times per player, the shared simulation time, ticks.

#include <cmath>

#include "RealtimeTestSupport.hpp"

using namespace RealtimeTests;

TEST_F(RealtimeTest, RoundTripTimesFollowTheLinksAndReachTheOtherPlayers) {
  Device& near = group.AddDevice("near");
  Device& far = group.AddDevice("far", {0.05f, 0.0f, 0.0f});
  Ref<NetworkRunner> rn = Join(near, "RTT");
  Ref<NetworkRunner> rf = Join(far, "RTT");
  group.Run(2.0f);
  // Twice the one-way latency (10 ms region, plus the link), plus up to a frame of waiting.
  const double frame = DeviceGroup::kStep;
  EXPECT_GE(rn->GetPlayerRtt(rn->LocalPlayer()), 0.020);
  EXPECT_LE(rn->GetPlayerRtt(rn->LocalPlayer()), 0.020 + frame);
  EXPECT_GE(rf->GetPlayerRtt(rf->LocalPlayer()), 0.120);
  EXPECT_LE(rf->GetPlayerRtt(rf->LocalPlayer()), 0.120 + frame);
  // Each sees the other's as the cloud relays it.
  EXPECT_NEAR(rn->GetPlayerRtt(rf->LocalPlayer()), rf->GetPlayerRtt(rf->LocalPlayer()), 0.01);
  EXPECT_NEAR(rf->GetPlayerRtt(rn->LocalPlayer()), rn->GetPlayerRtt(rn->LocalPlayer()), 0.01);
  EXPECT_EQ(rn->GetPlayerRtt(PlayerRef::FromId(42)), 0.0);
}

TEST_F(RealtimeTest, SimulationTimeIsSharedAcrossDevicesAndNeverGoesBack) {
  Device& a = group.AddDevice("a", {0.00f, 0.0f, 0.0f});
  Device& b = group.AddDevice("b", {0.08f, 0.02f, 0.0f});  // far and jittery
  Ref<NetworkRunner> ra = Join(a, "CLOCK");
  Ref<NetworkRunner> rb = Join(b, "CLOCK");
  group.Run(1.0f);
  EXPECT_EQ(ra->TickRate(), 60);
  EXPECT_FLOAT_EQ(ra->SimulationStep(), 1.0f / 60.0f);
  float lastA = ra->SimulationTime(), lastB = rb->SimulationTime();
  int lastServerTick = rb->LatestServerTick();
  for (int frame = 0; frame < 300; ++frame) {
    group.Step();
    ASSERT_GE(ra->SimulationTime(), lastA);
    ASSERT_GE(rb->SimulationTime(), lastB);
    ASSERT_GE(rb->LatestServerTick(), lastServerTick);
    lastA = ra->SimulationTime();
    lastB = rb->SimulationTime();
    lastServerTick = rb->LatestServerTick();
    EXPECT_NEAR(ra->SimulationTime(), rb->SimulationTime(), 0.03) << "frame " << frame;
    EXPECT_EQ(ra->Tick(), static_cast<int>(std::floor(static_cast<double>(ra->SimulationTime()) * 60)));
  }
  // The session's clock started when the session was made, a frame and 10 ms in; the latest
  // tick heard lags behind it by b's latency.
  EXPECT_NEAR(group.time() - ra->SimulationTime(), DeviceGroup::kStep + 0.010, 0.02);
  const double lag = rb->SimulationTime() - rb->LatestServerTick() / 60.0;
  EXPECT_GE(lag, 0.09 - 0.02);
  EXPECT_LE(lag, 0.09 + 0.02 + 1.0 / 60);
}
