/*
 * Runs the services framework through 120 frames of 1/60 s on a hand-driven clock and prints what
 * happens. The set-up order matters: the timer scope and the engine's boot come before any work
 * that waits on a timer or finishes through the main-thread queue. A greeting operation and a
 * retry run are both started ahead of the loop, and their waits run down only as each frame ticks
 * the engine and then advances the timers. The exit code tells whether both ended in that time.
 */
#include "FrameworkDemo.hpp"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Time.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValue.hpp"
#include "quillarc/framework/logging/EngineConsoleLogHandler.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "platform/tasks/ManualTimerService.hpp"
#include "quillarc/framework/retry/RetryRunner.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "platform/tasks/Task.hpp"

namespace Aerorig {

namespace {

using namespace Quillarc::Framework;
using namespace Quillarc::Framework::Retry;
using namespace Quillarc::Framework::Services;

AERORIG_ENUM(GreetingError, int, (None, 0), (Network, 1));

// A back-end call stand-in: answers after 250 ms of simulated time.
class FetchGreetingOperation final : public AsyncOperationWithValue<std::string, GreetingError> {
 protected:
  Task<ResultPtr> ExecuteAsync() override {
    co_await Task<>::Delay(250);
    co_return std::make_shared<const ResultType>(std::string("welcome back, pilot"));
  }
  // Whatever the operation throws is reported as Network with one fixed message; the exception's
  // own text is not carried over.
  ResultPtr CreateResultOnException(std::exception_ptr exception) override {
    return std::make_shared<const ResultType>(GreetingError::Network, std::optional<std::string>("greeting failed"));
  }
};

class GreetingService final : public IService {
 public:
  explicit GreetingService(IServiceProvider* provider) : m_provider(provider) {}
  std::string Name() const override { return "GreetingService"; }
  ServiceType Type() const override { return ServiceType::Messaging; }
  ServiceStatus Status() const override { return ServiceStatus::Available; }
  IServiceProvider* Provider() const override { return m_provider; }
  bool Initialise() override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

 private:
  // Not owned: the provider registers this service with itself, so an owning pointer back would
  // tie the two in a cycle.
  IServiceProvider* m_provider;
};

class DemoServiceProvider final : public ServiceProviderBase {
 public:
  // The service receives `this` while the provider is still being built, which works because its
  // constructor only stores the pointer.
  DemoServiceProvider() { RegisterService(std::make_shared<GreetingService>(this)); }
  std::string Name() const override { return "DemoServiceProvider"; }
};

void Say(const std::string& line) {
  std::printf("[%6.3f s, frame %3lld] %s\n", Platform::Time::time(), static_cast<long long>(Platform::Time::frameCount()), line.c_str());
}

}  // namespace

int RunFrameworkDemo() {
  Platform::Console::SetEcho(true);
  ManualTimerService timers;  // simulated time: the frames advance it
  // Declared between the timers and the engine, so destruction runs engine, scope, timers, and the
  // scope does not outlast the service it refers to.
  TimerServiceScope timerScope(timers);

  Platform::Engine engine;
  engine.Boot();  // installs the main-thread queue; the load hook captures it
  Log::AddHandler(std::make_shared<EngineConsoleLogHandler>());
  Log::SetThreshold(LogLevel::Debug);

  ServiceProviderRegistry providers;
  auto provider = std::make_shared<DemoServiceProvider>();
  Say(std::string("provider initialised: ") + (provider->Initialise() ? "yes" : "no"));
  providers.RegisterProvider(provider);
  Say("providers for Messaging: " + std::to_string(providers.GetProvidersFor(ServiceType::Messaging).size()));

  auto greeting = AsyncOperationRunExtensions::Run(std::make_shared<FetchGreetingOperation>());
  // Adding the handler after Run misses nothing: the operation first waits on a clock that stands
  // still until the loop below.
  greeting->OnCompleted().Add([](const FetchGreetingOperation::ResultPtr& result) {
    Say("greeting operation completed on the main thread: \"" + result->Value() + "\"");
  });
  Say("greeting operation started");

  // Two outages, then an answer: the runner waits 200 ms, then 320-480 ms, between tries.
  int calls = 0;
  auto policy = std::make_shared<RetryPolicy>();
  // The fake answers on its third call, so five attempts leave two spare.
  policy->SetMaxAttempts(5);
  auto run = RetryRunner::Start<bool>(
      [&calls](RetryContext context, CancellationToken) -> Task<RetryOutcome<bool>> {
        ++calls;
        const bool up = calls >= 3;
        Say("flaky service attempt " + std::to_string(context.Attempt()) + " of " +
            std::to_string(context.MaxAttempts()) + " (waited " +
            std::to_string(static_cast<long long>(TotalMilliseconds(context.LastDelay()))) + " ms): " + (up ? "answered" : "unavailable"));
        // The attempt hands back a finished task and does no waiting itself; Retry leaves the
        // delay and the next call to the runner.
        return Task<RetryOutcome<bool>>::FromResult(up ? RetryOutcome<bool>::Completed(true)
                                                       : RetryOutcome<bool>::Retry());
      },
      policy);

  double carried = 0.0;
  bool reported = false;
  for (int frame = 0; frame < 120; ++frame) {
    engine.Tick(1.0f / 60.0f);
    // The timers take whole milliseconds, so the fraction is carried over: 16.67 gives a step of
    // 16 and keeps 0.67, then 17.33 gives 17 and keeps 0.33. Dropping it would advance only 1920
    // ms over the 120 frames instead of about 2000.
    carried += 1000.0 / 60.0;
    const auto step = std::chrono::milliseconds(static_cast<long long>(carried));
    carried -= static_cast<double>(step.count());
    timers.Advance(step);
    // The flag keeps the line to one print, since the loop goes on after the run has ended.
    if (!reported && run->Status() != RetryStatus::NotStarted && run->Status() != RetryStatus::Running) {
      reported = true;
      Say("retry run ended " + Platform::EnumName(run->Status()) + " after " + std::to_string(run->Attempt()) +
          " attempts");
    }
  }
  Say("two simulated seconds done");
  return reported && greeting->Status() == AsyncOperationStatus::Success ? 0 : 1;
}

}  // namespace Aerorig
