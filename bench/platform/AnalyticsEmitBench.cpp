// The caller's share of one analytics event: the copy and the queueing that Emit does on the
// game's thread, with the worker draining the queue beside it as it does every frame. Goal:
// under 2 microseconds an event.

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>

#include "quillarc/services/analytics/FirebaseAnalyticsService.hpp"
#include "quillarc/services/analytics/StandardEvents.hpp"

namespace {

using Quillarc::Framework::NetworkConnectivityStatus;
using Quillarc::Framework::Services::Analytics::FirebaseAnalyticsService;
using Quillarc::Framework::Systems::Analytics::AnalyticsEvent;
using Quillarc::Framework::Systems::Analytics::ContentShare;

// An SDK that takes every event and sends nothing.
class CountingSdk final : public Platform::Analytics::IAnalyticsSdk {
 public:
  void SetUserId(const std::string&) override {}
  void SetUserProperty(const std::string&, const std::string&) override {}
  void LogEvent(const std::string&, std::vector<Platform::Analytics::Parameter>) override { ++logged; }
  bool Flush() override { return true; }
  std::atomic<long> logged{0};
};

void BM_AnalyticsEmitCopiesAndQueues(benchmark::State& state) {
  auto sdk = std::make_shared<CountingSdk>();
  FirebaseAnalyticsService service(nullptr, [] { return NetworkConnectivityStatus::Online; }, sdk,
                                   [] { return std::string("aerorigracer"); });
  service.Initialise();
  service.Update();
  service.SetAccountId("account-1");
  const AnalyticsEvent event = AnalyticsEvent::From(ContentShare{std::string("main_menu"), std::string("share_party"),
                                                                 std::string("com.example.messenger"), true});
  long dropped = 0;
  long emitted = 0;
  for (auto _ : state) {
    if (!service.Emit(event)) ++dropped;
    // A frame's wake-up of the worker every 64 events; every 2048 the queue is emptied
    // outside the timing, so no event is dropped and every one is a real copy and append.
    if ((++emitted & 63) == 0) service.PostUpdate();
    if ((emitted & 2047) == 0) {
      state.PauseTiming();
      service.Pause();
      service.Resume();
      state.ResumeTiming();
    }
  }
  service.Shutdown();
  state.counters["dropped"] = static_cast<double>(dropped);
  state.counters["logged"] = static_cast<double>(sdk->logged.load());
}
BENCHMARK(BM_AnalyticsEmitCopiesAndQueues);

}  // namespace
