/*
 * Drives ReliableTimeManager with a frozen device clock and a fake web transport, so the test
 * alone decides network time, latency and retries. Creating the manager sends a query at once; its
 * reply callback waits in a queue until Answer completes it, and engine frames then carry the
 * result to the manager. Frames move the engine's time but not the device clock, so offsets come
 * out exact. Other checks cover pauses, refreshes and the conversion to epoch seconds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/web/WebRequest.hpp"
#include "quillarc/root/utils/ReliableTimeManager.hpp"
#include "quillarc/root/RootTestSupport.hpp"

using namespace Quillarc;
using namespace std::chrono;

namespace {

// The device's clock stands at a fixed moment; the network time service answers when told.
class ReliableTime : public RootTests::RootTest {
 protected:
  ReliableTime() {
    ReliableTimeManager::SetDeviceClock([this] { return deviceNow; });
    Platform::WebRequest::SetTransport([this](const Platform::WebRequestData&, Platform::WebRequest::Respond respond) {
      pending.push_back(std::move(respond));
    });
    m_reliability = ReliableTimeManager::OnReliabilityChanged().Add([this](bool reliable) { changes.push_back(reliable); });
  }
  // The hooks capture this fixture, so they are removed and the engine is destroyed here, while
  // pending, changes and deviceNow still exist; the base destructor runs after those are gone.
  ~ReliableTime() override {
    ReliableTimeManager::OnReliabilityChanged().Remove(m_reliability);
    ReliableTimeManager::SetDeviceClock(nullptr);
    engine.reset();
  }
  ReliableTimeManager& Create() { return Platform::GameObject::Create("Time").AddComponent<ReliableTimeManager>(); }
  // Completes the oldest waiting query. It leaves the queue before its callback runs, so a query
  // sent from inside the reply would simply join the end.
  void Answer(std::string body, bool completed = true) {
    ASSERT_FALSE(pending.empty());
    auto respond = std::move(pending.front());
    pending.erase(pending.begin());
    respond({completed, completed ? 200 : 0, std::move(body), completed ? "" : "Cannot connect to destination host"});
  }
  static std::string Millis(DateTime time) {
    return std::to_string(duration_cast<milliseconds>(time.time_since_epoch()).count());
  }

  DateTime deviceNow = DateTime(sys_days(year(2026) / 3 / 14) + hours(9));
  std::vector<Platform::WebRequest::Respond> pending;
  std::vector<bool> changes;
  Platform::EventHandle m_reliability;
};

}  // namespace

TEST_F(ReliableTime, BeforeTheFirstAnswerTheDeviceClockIsUsedAndIsNotReliable) {
  ReliableTimeManager& clock = Create();
  DateTime time;
  EXPECT_FALSE(clock.GetTime(time));
  EXPECT_EQ(time, deviceNow);
  EXPECT_TRUE(clock.IsUpdating()) << "a query starts at once";
}

TEST_F(ReliableTime, AThreeMillisecondRoundTripTakesTheNetworkTimeAsBodyPlusOne) {
  ReliableTimeManager& clock = Create();
  const DateTime network = deviceNow + minutes(7);
  engine->Tick(0.003f);  // the answer comes 3 ms after the request left
  Answer(Millis(network));
  engine->Tick(0.0f);  // the answer lands on the main thread
  engine->Tick(0.0f);  // the query reads it
  ASSERT_TRUE(clock.IsReliable());
  // Half the 3 ms round trip is 1.5 ms, counted in whole milliseconds as 1, so the offset is the
  // body's 7 minutes plus 1 ms.
  EXPECT_EQ(clock.LocalOffset(), minutes(7) + milliseconds(1));
  DateTime time;
  EXPECT_TRUE(clock.GetTime(time));
  EXPECT_EQ(time, network + milliseconds(1));
  std::int64_t timestamp = 0;
  EXPECT_TRUE(clock.GetTimestamp(timestamp));
  // The extra millisecond vanishes in whole seconds: 09:07:00.001 gives the stamp of 09:07:00.
  EXPECT_EQ(timestamp, duration_cast<seconds>(deviceNow.time_since_epoch()).count() + 7 * 60);
  EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(ReliableTime, ABodyThatIsNotANumberLeavesTheClockUnreliableAndRetriesWithinFiveSeconds) {
  for (const char* body : {"soon", "", "123abc", "99999999999999999999999"}) {
    engine.reset();
    engine = std::make_unique<Platform::Engine>();
    engine->Boot();
    Platform::WebRequest::SetTransport([this](const Platform::WebRequestData&, Platform::WebRequest::Respond respond) {
      pending.push_back(std::move(respond));
    });
    // The previous body's retry is still queued; left there, Answer would complete it instead of
    // the new clock's query.
    pending.clear();
    ReliableTimeManager& clock = Create();
    Answer(body);
    Tick(2);
    EXPECT_FALSE(clock.IsReliable()) << body;
    EXPECT_FALSE(clock.IsUpdating());
    // At 60 frames a second, 2 + 240 frames make 4.03 s and 61 more make 5.05 s, so the retry must
    // fall between the two.
    Tick(4 * 60);
    EXPECT_TRUE(pending.empty()) << "no retry before five seconds";
    Tick(61);
    EXPECT_EQ(pending.size(), 1u) << "the retry asked again";
  }
}

TEST_F(ReliableTime, ReliabilityChangesAreAnnouncedOnce) {
  ReliableTimeManager& clock = Create();
  clock.ChangeReliability(true);
  clock.ChangeReliability(true);
  EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(ReliableTime, PausingDistrustsTheClockAndResumingAsksAgain) {
  ReliableTimeManager& clock = Create();
  Answer(Millis(deviceNow));
  Tick(2);
  ASSERT_TRUE(clock.IsReliable());
  engine->SetApplicationPaused(true);
  EXPECT_FALSE(clock.IsReliable());
  EXPECT_TRUE(pending.empty());
  engine->SetApplicationPaused(false);
  EXPECT_EQ(pending.size(), 1u) << "a new query on resume";
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ReliableTime, AnAnswerToAQueryThatSpannedAPauseIsNotTrustedAndTheClockAsksAgain) {
  ReliableTimeManager& clock = Create();
  engine->SetApplicationPaused(true);
  engine->SetApplicationPaused(false);
  // Resuming sends no second query while one is out. The answer to that one is three hours off and
  // must not move the clock.
  ASSERT_EQ(pending.size(), 1u) << "the query from before the pause is still out";
  Answer(Millis(deviceNow + hours(3)));
  Tick(2);
  EXPECT_FALSE(clock.IsReliable());
  EXPECT_TRUE(changes.empty());
  Tick(61 * 5);
  ASSERT_EQ(pending.size(), 1u) << "a fresh query within five seconds";
  Answer(Millis(deviceNow));
  Tick(2);
  EXPECT_TRUE(clock.IsReliable());
}

TEST_F(ReliableTime, TheClockRefreshesEveryFiveMinutes) {
  Create();
  Answer(Millis(deviceNow));
  Tick(2);
  // 2 + 17940 frames reach 299.03 s and 61 more reach 300.05 s, just past the five minutes.
  Tick(60 * 299);
  EXPECT_TRUE(pending.empty());
  Tick(61);
  EXPECT_EQ(pending.size(), 1u);
}

TEST(ReliableTimeEpoch, SecondsRoundTowardMinusInfinityAndPass2038) {
  // Half a second before 1970 is -0.5 s, which floors to -1 where truncation would give 0.
  EXPECT_EQ(ReliableTimeManager::ConvertDateTimeToEpochTimestamp(DateTime(sys_days(year(1969) / 12 / 31) + hours(23) +
                                                                           minutes(59) + seconds(59) + milliseconds(500))),
            -1);
  const DateTime later = DateTime(sys_days(year(2040) / 1 / 1));
  EXPECT_EQ(ReliableTimeManager::ConvertDateTimeToEpochTimestamp(later), 2208988800LL) << "no 32-bit wrap";
}
