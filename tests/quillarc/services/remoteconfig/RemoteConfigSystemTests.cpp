/*
 * Runs the real remote configuration system over one or more scripted services and checks what its
 * listeners hear and what its cache returns; the readers of a single entry are checked by
 * themselves. A test calls Start first, which adds the services and initialises the system, and
 * then Step, which lets the system update and finishes the work it began. Between steps the test
 * changes the public fields of the scripted services, such as status, fail and hang, and the
 * system meets the change on its next update or fetch. Fetched values travel from a service's
 * table into the system's cache, and answers to reads go to the Recorder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quillarc/services/ServicesFixture.hpp"
#include "quillarc/services/remoteconfig/RemoteConfigSystem.hpp"
#include "quillarc/services/remoteconfig/ScriptedRemoteConfigService.hpp"

using namespace Quillarc::Framework::Systems::RemoteConfig;
using Quillarc::Framework::Services::ServiceStatus;
using Quillarc::Framework::Systems::SystemStatus;
using ServicesTests::ScriptedRemoteConfigService;

namespace {

// The context is kept as a bare address and compared, not dereferenced, so a test can pass the
// address of any local as its mark.
struct Answer {
  const void* context;
  bool successful;
  std::optional<RemoteConfigEntries> values;
};

class Recorder : public IRemoteConfigSystemListener {
 public:
  void OnStatusChanged(SystemStatus status) override { statuses.push_back(status); }
  void OnRemoteConfigRefreshed(bool successful) override { refreshed.push_back(successful); }
  void OnGetEntry(const void* context, bool successful, const std::optional<RemoteConfigEntries>& values) override {
    answers.push_back({context, successful, values});
  }
  std::vector<SystemStatus> statuses;
  std::vector<bool> refreshed;
  std::vector<Answer> answers;
};

class RemoteConfigSystemTest : public ::testing::Test, public ServicesTests::ServicesFixture {
 protected:
  void Start(int services = 1) {
    for (int i = 0; i < services; ++i) {
      hosts.push_back(std::make_shared<ScriptedRemoteConfigService>("Host" + std::to_string(i)));
      // Each service gets a provider of its own, so the order in hosts is also the order in which
      // the system meets the services.
      AddProvider({hosts.back()});
    }
    // A failed ASSERT in a helper leaves just the helper, so the test body would go on without the
    // listener.
    ASSERT_TRUE(system->Initialise(providers, systems));
    system->AddListener(&listener);
  }
  // The system's frame and the drains that finish what it started.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      system->Update();
      Frame();
    }
  }

  std::vector<std::shared_ptr<ScriptedRemoteConfigService>> hosts;
  std::shared_ptr<RemoteConfigSystem> system = std::make_shared<RemoteConfigSystem>();
  Recorder listener;
};

TEST(RemoteConfigEntry, ReadersFollowTheirRules) {
  bool flag = false;
  // Spaces around the word and its letter case don't matter, but "1" below is not accepted as a
  // truth value.
  EXPECT_TRUE(RemoteConfigEntry("k", " TRUE ").TryGetBool(flag));
  EXPECT_TRUE(flag);
  flag = true;
  EXPECT_FALSE(RemoteConfigEntry("k", "1").TryGetBool(flag));
  EXPECT_TRUE(flag) << "a failed read leaves the value";
  EXPECT_TRUE(RemoteConfigEntry("k", std::nullopt).TryGetBool(flag, false));
  EXPECT_FALSE(flag) << "no value gives the default";

  std::vector<std::string> texts{"kept"};
  // The text "null" is a value that is not an array, so the read fails. An entry with no value at
  // all succeeds further down and gives an empty array.
  EXPECT_FALSE(RemoteConfigEntry("k", "null").TryGetStringArray(texts));
  EXPECT_FALSE(RemoteConfigEntry("k", "{not json").TryGetStringArray(texts));
  // One element of the wrong type fails the whole read, and the target keeps its old contents
  // instead of a partial list.
  EXPECT_FALSE(RemoteConfigEntry("k", "[1, 2]").TryGetStringArray(texts));
  EXPECT_EQ(texts, std::vector<std::string>{"kept"});
  EXPECT_TRUE(RemoteConfigEntry("k", R"(["a","b"])").TryGetStringArray(texts));
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(RemoteConfigEntry("k", std::nullopt).TryGetStringArray(texts));
  EXPECT_TRUE(texts.empty());

  std::vector<double> numbers;
  EXPECT_TRUE(RemoteConfigEntry("k", "[1, 2.5]").TryGetNumberArray(numbers));
  EXPECT_EQ(numbers, (std::vector<double>{1.0, 2.5}));
}

TEST(RemoteConfigEntry, NumbersReadTheSameWhateverTheDeviceLanguage) {
  // A comma is accepted only between full groups of three digits: "12,345,678" reads as 12345678,
  // while "1,23" and "1,2345" are refused. "+3e2" is 3 times 100, so 300. "1e999" is too large for
  // a double and fails instead of giving infinity. An empty optional means that the read has to
  // fail.
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {{"7", 7.0},         {" -1.5 ", -1.5},   {"1,000.25", 1000.25}, {"+3e2", 300.0},
               {"1,5", std::nullopt} /* a decimal comma is not a number here */,
               {"1.000,5", std::nullopt}, {"", std::nullopt}, {"seven", std::nullopt}, {"1e999", std::nullopt},
               {",5", std::nullopt}, {"12,345,678", 12345678.0}, {"1,23", std::nullopt}, {"1,2345", std::nullopt}};
  for (const Case& c : cases) {
    // None of the cases reads as -99, so finding it afterwards proves that a failed read did not
    // write to the target.
    double value = -99.0;
    const bool read = RemoteConfigEntry("k", std::string(c.text)).TryGetNumber(value);
    EXPECT_EQ(read, c.value.has_value()) << c.text;
    if (c.value) {
      EXPECT_DOUBLE_EQ(value, *c.value) << c.text;
    }
    if (!c.value) {
      EXPECT_EQ(value, -99.0) << c.text;
    }
  }
}

TEST_F(RemoteConfigSystemTest, InitialiseNeedsAuthenticationAndAService) {
  Quillarc::Framework::Systems::SystemRegistry empty;
  // Start has not been called, so there is no scripted service yet. The two calls differ in the
  // registry they are given.
  EXPECT_FALSE(RemoteConfigSystem().Initialise(providers, empty));
  EXPECT_FALSE(RemoteConfigSystem().Initialise(providers, systems)) << "no service";
}

TEST_F(RemoteConfigSystemTest, BecomesAvailableAndFillsTheCacheBySelf) {
  Start();
  // The entry is added before the first frame, so the refresh that the system starts by itself
  // already finds it.
  hosts[0]->Set("Ad_Config", "{}");
  EXPECT_TRUE(system->TryGetEntryCached("Ad_Config").IsNull()) << "unavailable before the first frame";
  Step(3);
  EXPECT_EQ(listener.statuses, std::vector<SystemStatus>{SystemStatus::Available});
  EXPECT_EQ(hosts[0]->refreshes, 1);
  EXPECT_EQ(listener.refreshed, std::vector<bool>{true});
  EXPECT_EQ(system->TryGetEntryCached("Ad_Config").RawValue(), "{}");
  EXPECT_TRUE(system->TryGetEntryCached("never").IsNull());
  EXPECT_EQ(system->TryGetEntryCached("never").Key(), "never");

  // The system notices the new status during an update, so the step has to come before the check.
  hosts[0]->status = ServiceStatus::Unavailable;
  Step();
  EXPECT_TRUE(system->TryGetEntryCached("Ad_Config").IsNull()) << "a cached key reads as unknown while unavailable";
}

TEST_F(RemoteConfigSystemTest, TwoServicesRefreshTwiceAndTheFirstAnswersReads) {
  Start(2);
  hosts[0]->Set("A", "first");
  hosts[1]->Set("A", "second");
  Step(3);
  EXPECT_EQ(listener.refreshed.size(), 2u) << "one refresh event per service";

  const int context = 0;
  // Start-up may already have caused reads, so the count is compared with this starting point
  // rather than with 0.
  const int readsBefore = hosts[1]->reads;
  system->GetEntryAsync(&context, "A");
  Step(6);
  ASSERT_EQ(listener.answers.size(), 1u);
  EXPECT_TRUE(listener.answers[0].successful);
  EXPECT_EQ(listener.answers[0].context, &context);
  ASSERT_TRUE(listener.answers[0].values);
  EXPECT_EQ(listener.answers[0].values->at(0).RawValue(), "first");
  EXPECT_EQ(hosts[1]->reads, readsBefore) << "the second service is not asked";

  // With the first service failing, the read moves on to the second. "B" was added after the
  // start-up refreshes, so its presence in the cache comes from this read.
  hosts[0]->fail = true;
  hosts[1]->Set("B", "from-second");
  system->GetEntryAsync(&context, "B");
  Step(6);
  ASSERT_EQ(listener.answers.size(), 2u);
  EXPECT_TRUE(listener.answers[1].successful);
  EXPECT_EQ(system->TryGetEntryCached("B").RawValue(), "from-second") << "a read's values are cached";
}

TEST_F(RemoteConfigSystemTest, ReadWhileUnavailableFailsAtOnce) {
  Start();
  hosts[0]->status = ServiceStatus::Unavailable;
  const int context = 0;
  system->GetEntriesByLabelsAsync(&context, "global");
  // No step runs between the call and this check, so the answer must have been given inside the
  // call itself.
  ASSERT_EQ(listener.answers.size(), 1u);
  EXPECT_FALSE(listener.answers[0].successful);
  EXPECT_FALSE(listener.answers[0].values);
}

TEST_F(RemoteConfigSystemTest, SignOutCancelsReadsWithoutAnAnswer) {
  Start();
  Step(3);
  // The flag is set after start-up, because the first refresh would otherwise hang as well and the
  // system would not settle.
  hosts[0]->hang = true;
  const int context = 0;
  system->GetEntryAsync(&context, "A");
  Step();
  // The authentication event is delivered by hand while the read is still waiting. The six steps
  // after it give a cancelled read time to report, which it must not do.
  system->OnStateChanged(RootTests::Auth::AuthenticationState::SigningOut, nullptr);
  Step(6);
  EXPECT_TRUE(listener.answers.empty());
}

TEST_F(RemoteConfigSystemTest, AnEmptyConfigurationIsAskedAgainAfterAGrowingPause) {
  Start();
  Step(3);
  EXPECT_EQ(hosts[0]->refreshes, 1);
  // Sixty frames make a second. The first refresh came within the first 3 frames, so 30 more stay
  // inside the pause and a further 40 pass its end.
  Step(30);  // half a second
  EXPECT_EQ(hosts[0]->refreshes, 1) << "an empty answer is not asked for again every frame";
  Step(40);
  EXPECT_EQ(hosts[0]->refreshes, 2) << "after the first pause of a second";
  // About 10 frames of the two-second pause have already gone by. Another 100 make roughly 110 of
  // 120, still too few, and the next 30 cross the limit.
  Step(100);
  EXPECT_EQ(hosts[0]->refreshes, 2) << "the next pause is two seconds";
  Step(30);
  EXPECT_EQ(hosts[0]->refreshes, 3);
  // The next refresh finds this entry, and that ends the repeated asking: ten more seconds bring
  // no fifth refresh.
  hosts[0]->Set("A", "now");
  Step(300);
  EXPECT_EQ(hosts[0]->refreshes, 4);
  Step(600);
  EXPECT_EQ(hosts[0]->refreshes, 4) << "a filled cache refreshes only when asked";
}

TEST_F(RemoteConfigSystemTest, HostPushesReachTheCacheSilently) {
  Start();
  hosts[0]->Set("A", "old");
  Step(3);
  const std::size_t refreshEvents = listener.refreshed.size();
  // No step follows, so the cache has to change within the push itself. The service's own table
  // still says "old", which rules out a refresh as the source.
  hosts[0]->PushFromHost({RemoteConfigEntry("A", "new")});
  EXPECT_EQ(system->TryGetEntryCached("A").RawValue(), "new");
  EXPECT_EQ(listener.refreshed.size(), refreshEvents);
}

}  // namespace
