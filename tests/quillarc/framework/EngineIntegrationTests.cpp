// The framework inside a running engine: the console sink, the main thread captured at boot,
// and routines waiting on operations while frames tick.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Routine.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValue.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"
#include "quillarc/framework/logging/EngineConsoleLogHandler.hpp"
#include "quillarc/framework/listeners/ListenerHandler.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/threading/MainThreadSynchronizationContext.hpp"
#include "quillarc/framework/threading/RoutineWithData.hpp"

using namespace Quillarc::Framework;

namespace {

// Each tick in this suite advances by the same step, so the tests reason in frames rather than in
// elapsed time.
constexpr float kStep = 1.0f / 60.0f;

// Gathers console entries for as long as it lives, with the console's echo switched off. The
// subscription captures this, so the object must stay where it was constructed.
class ConsoleEntries {
 public:
  // Reads the echo setting before the body turns it off, so the destructor can put back what it
  // found instead of assuming it was on.
  ConsoleEntries() : m_echo(Platform::Console::Echo()) {
    Platform::Console::SetEcho(false);
    m_handle =
        Platform::Console::Written().Add([this](const Platform::ConsoleEntry& e) { entries.push_back(e); });
  }
  ~ConsoleEntries() {
    // Without this removal the event would keep a callback that writes into a destroyed vector.
    Platform::Console::Written().Remove(m_handle);
    Platform::Console::SetEcho(m_echo);
  }
  std::vector<Platform::ConsoleEntry> entries;

 private:
  bool m_echo;
  Platform::EventHandle m_handle;
};

}  // namespace

// Six calls give four entries: Debug and Info both become Log, while None and the out-of-range
// level 42 write nothing. The sink is called directly, so the logger's threshold plays no part.
TEST(EngineConsoleLogHandler, MapsLevelsToConsoleEntries) {
  ConsoleEntries console;
  EngineConsoleLogHandler sink;
  sink.Handle(LogLevel::Debug, "d");
  sink.Handle(LogLevel::Info, "i");
  sink.Handle(LogLevel::Warning, "w");
  sink.Handle(LogLevel::Error, "e");
  sink.Handle(LogLevel::None, "n");
  sink.Handle(static_cast<LogLevel>(42), "x");
  // An ASSERT, because the loop below reads entries 0 to 3 and must not run on a shorter vector.
  ASSERT_EQ(console.entries.size(), 4u);
  using Platform::LogType;
  const std::pair<LogType, std::string> expected[] = {
      {LogType::Log, "d"}, {LogType::Log, "i"}, {LogType::Warning, "w"}, {LogType::Error, "e"}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(console.entries[i].type, expected[i].first);
    EXPECT_EQ(console.entries[i].message, expected[i].second);
  }
}

TEST(EngineConsoleLogHandler, ServicesLinesReachTheConsoleThroughTheLogger) {
  ConsoleEntries console;
  // A reset logger stands at Warning, which is why the Info line below never gets to the sink.
  Log::ResetForTests();
  Log::AddHandler(std::make_shared<EngineConsoleLogHandler>());
  Log::Info("Root", "hidden below the threshold");
  Log::Warn("Root", "Provider {0} failed to initialise", "Backend");
  // Resetting ahead of the ASSERT matters: a failed ASSERT leaves the test at once and would skip
  // any cleanup after it.
  Log::ResetForTests();
  ASSERT_EQ(console.entries.size(), 1u);
  EXPECT_EQ(console.entries[0].type, Platform::LogType::Warning);
  EXPECT_EQ(console.entries[0].message, "[QLA][Root]: Provider Backend failed to initialise");
}

namespace {

enum class PingError : std::int32_t { None = 0, Failed = 1 };

// Its task is finished from the start, so if the operation is still pending after Run, the wait
// lies in how completion is delivered and not in the work.
class PingOperation : public AsyncOperationNoValue<PingError> {
 protected:
  ResultPtr CreateResultOnException(std::exception_ptr) override {
    return std::make_shared<const OperationResult<PingError>>(PingError::Failed, "ping failed");
  }
  Task<ResultPtr> ExecuteAsync() override {
    return Task<ResultPtr>::FromResult(std::make_shared<const OperationResult<PingError>>());
  }
};

class Host : public Platform::Behaviour {};

// The shared pointer is taken by value, so the coroutine frame keeps the operation alive while
// suspended. The two raw pointers must outlive the routine; frame is read only after resumption
// and so gives the frame of the wake-up.
Platform::Routine WaitForPing(std::shared_ptr<PingOperation> op, int* frameSeen, const int* frame) {
  co_await op;
  *frameSeen = *frame;
}

class IFrameListener {
 public:
  virtual ~IFrameListener() = default;
  virtual void OnFrame(int frame) {}
};

struct FrameListener : IFrameListener {
  std::vector<int> frames;
  void OnFrame(int frame) override { frames.push_back(frame); }
};

// Boots a fresh engine for each test. The console recorder and the engine are members with
// initialisers, so both exist before the constructor body runs Boot.
class EngineIntegration : public ::testing::Test {
 protected:
  EngineIntegration() {
    MainThreadSynchronizationContext::ResetForTests();
    engine->Boot();
  }
  ~EngineIntegration() override {
    // Destroyed by hand so the engine goes before the context is reset; left to member
    // destruction, it would go after this body.
    engine.reset();
    MainThreadSynchronizationContext::ResetForTests();
  }

  // The counter rises after the engine's tick, so code resumed inside the first tick reads 0,
  // inside the second 1 and inside the third 2.
  void Tick() {
    engine->Tick(kStep);
    ++frame;
  }

  ConsoleEntries console;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  int frame = 0;
};

}  // namespace

TEST_F(EngineIntegration, BootCapturesTheMainThreadAndAFrameCompletesAnOperation) {
  ASSERT_NE(MainThreadSynchronizationContext::Main(), nullptr);
  Host& host = Platform::GameObject::Create("Host").AddComponent<Host>();
  auto op = AsyncOperationRunExtensions::Run(std::make_shared<PingOperation>());
  EXPECT_TRUE(op->keepWaiting()) << "completion waits for the frame's posted work";
  // Starts at -1 because 0 is a valid frame number. The bounds below accept 1 or 2, which means a
  // wake-up during the second or third tick; the loop gives up after four.
  int frameSeen = -1;
  host.StartCoroutine(WaitForPing(op, &frameSeen, &frame));
  for (int i = 0; i < 4 && frameSeen < 0; ++i) Tick();
  EXPECT_FALSE(op->keepWaiting());
  EXPECT_GE(frameSeen, 1);
  EXPECT_LE(frameSeen, 2);
  EXPECT_TRUE(op->Result()->IsSuccess());
}

TEST_F(EngineIntegration, ListenerCallsFromAWorkerArriveInTheNextFrame) {
  ListenerHandler<IFrameListener> listeners;
  FrameListener listener;
  listeners.AddListener(&listener);
  // The join means Dispatch has returned before the check, so an empty list shows the call was
  // queued and not merely late.
  std::thread([&] { listeners.Dispatch<&IFrameListener::OnFrame>(7); }).join();
  EXPECT_TRUE(listener.frames.empty());
  Tick();
  EXPECT_EQ(listener.frames, (std::vector<int>{7}));
}

// With two engines alive, Main() must name the queue of whichever is current: the last one booted,
// the one in an EngineScope, or the survivor when the current one is destroyed.
TEST_F(EngineIntegration, TheCapturedMainContextFollowsTheCurrentEngine) {
  auto other = std::make_unique<Platform::Engine>();
  other->Boot();
  EXPECT_EQ(MainThreadSynchronizationContext::Main(), &other->mainThreadQueue());
  {
    Platform::EngineScope scope(*engine);
    EXPECT_EQ(MainThreadSynchronizationContext::Main(), &engine->mainThreadQueue());
    // Work sent to the main thread from a worker lands on the engine being run.
    bool ran = false;
    std::thread([&] { MainThreadSynchronizationContext::Main()->Post([&] { ran = true; }); }).join();
    EXPECT_EQ(engine->mainThreadQueue().Pending(), 1u);
    // Runs the posted lambda while ran, which it holds by reference, is still in scope.
    Tick();
    EXPECT_TRUE(ran);
  }
  EXPECT_EQ(MainThreadSynchronizationContext::Main(), &other->mainThreadQueue());
  // The other engine goes while it is current: the main context moves to the one left.
  other.reset();
  EXPECT_EQ(MainThreadSynchronizationContext::Main(), &engine->mainThreadQueue());
}

// --- a routine that keeps what it produced ------------------------------------------------------

namespace {

// Produces 1, 2 and 3, a frame apart, then ends a frame later.
Platform::Routine Counting(std::function<void(int)> produce) {
  // The callback was taken by value, so it lives in the coroutine frame across the waits. Value 1
  // comes at the start, 2 in the first frame, 3 in the second, and the loop ends in the third.
  for (int value = 1; value <= 3; ++value) {
    produce(value);
    co_await Platform::WaitForNextFrame{};
  }
}

// Waits for the wrapped routine and takes what it produced last.
Platform::Routine ReadWhenDone(const Quillarc::RoutineWithData<int>& data, int* read) {
  // The data object is held by reference and must outlive this wait. The fallback -1 tells a
  // target that ended without a result from the test's initial 0, which means still waiting.
  co_await data.Routine();
  *read = data.Result().value_or(-1);
}

}  // namespace

TEST_F(EngineIntegration, ARoutineWithDataKeepsTheLastValueItsTargetProducedForItsWaiter) {
  Host& host = Platform::GameObject::Create("Host").AddComponent<Host>();
  Quillarc::RoutineWithData<int> data(host, Counting);
  EXPECT_EQ(data.Result(), 1) << "it runs at once up to its first wait";
  EXPECT_TRUE(data.Routine().IsRunning());
  int read = 0;
  host.StartCoroutine(ReadWhenDone(data, &read));
  Tick();
  EXPECT_EQ(data.Result(), 2);
  EXPECT_EQ(read, 0) << "the waiter waits until the target has ended";
  // One tick has passed, so the next produces 3 and the one after ends the target; the spare ticks
  // allow for the waiter's own resumption.
  for (int i = 0; i < 4 && read == 0; ++i) Tick();
  EXPECT_FALSE(data.Routine().IsRunning());
  EXPECT_EQ(read, 3);

  // A target that produces nothing leaves no result; one that throws is logged and ends.
  Quillarc::RoutineWithData<int> silent(host, [](auto) -> Platform::Routine { co_return; });
  EXPECT_FALSE(silent.Result().has_value());
  EXPECT_FALSE(silent.Routine().IsRunning());
  // The 7 is produced during construction and the throw comes in the next tick, so the earlier
  // value has to survive the failure. A coroutine lambda's captures live in the closure and not in
  // the coroutine frame, so a capture here could dangle after the wait.
  Quillarc::RoutineWithData<int> failing(host, [](std::function<void(int)> produce) -> Platform::Routine {
    produce(7);
    co_await Platform::WaitForNextFrame{};
    throw std::runtime_error("broken");
  });
  Tick();
  EXPECT_EQ(failing.Result(), 7);
  EXPECT_FALSE(failing.Routine().IsRunning());
}

TEST_F(EngineIntegration, ARoutineWithDataStopsWithItsOwnerAndNothingStartsOnAnInactiveOne) {
  Platform::GameObject& object = Platform::GameObject::Create("Host");
  Host& host = object.AddComponent<Host>();
  Quillarc::RoutineWithData<int> data(host, Counting);
  Platform::Object::Destroy(&object);
  Tick();  // the owner goes at the end of this frame
  EXPECT_FALSE(data.Routine().IsRunning());
  // Whether the owner's last frame still moved the count from 1 to 2 is left open, so the test
  // stores whatever is there and only requires that it stays the same.
  const std::optional<int> kept = data.Result();
  ASSERT_TRUE(kept.has_value()) << "the result stays readable after its owner is gone";
  Tick();
  Tick();
  EXPECT_EQ(data.Result(), kept) << "nothing runs on";

  Platform::GameObject& asleep = Platform::GameObject::Create("Asleep");
  Host& idle = asleep.AddComponent<Host>();
  // Must come before the construction below. An active host would have produced 1 by the end of
  // the constructor; here the target does not even reach its first value, and the routine handle
  // tests false.
  asleep.SetActive(false);
  Quillarc::RoutineWithData<int> never(idle, Counting);
  EXPECT_FALSE(never.Routine());
  EXPECT_FALSE(never.Result().has_value());
}
