// Hot paths of the services framework: posting to the main-thread queue, dispatching one
// listener call, and an operation's start-to-completion overhead.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/core/MainThreadQueue.hpp"
#include "platform/tasks/SynchronizationContext.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValue.hpp"
#include "quillarc/framework/listeners/ListenerHandler.hpp"
#include "quillarc/framework/threading/MainThreadSynchronizationContext.hpp"

using namespace Quillarc::Framework;

namespace {

// The calling thread becomes the main thread: its context is `queue`, captured as main.
class MainThreadScope {
 public:
  explicit MainThreadScope(Platform::MainThreadQueue& queue) : m_scope(&queue) {
    MainThreadSynchronizationContext::ResetForTests();
    MainThreadSynchronizationContext::Capture();
  }
  ~MainThreadScope() { MainThreadSynchronizationContext::ResetForTests(); }

 private:
  Platform::SynchronizationContextScope m_scope;
};

Platform::MainThreadQueue g_queue;

// Posts from every benchmark thread; thread 0 plays the main thread and drains as a frame
// would, so the queue stays bounded. Items are posts.
void BM_MainThreadQueuePost(benchmark::State& state) {
  std::uint64_t counter = 0;
  std::int64_t sinceDrain = 0;
  for (auto _ : state) {
    g_queue.Post([&counter] { ++counter; });
    if (state.thread_index() == 0 && ++sinceDrain == 1024) {
      g_queue.Drain();
      sinceDrain = 0;
    }
  }
  if (state.thread_index() == 0) g_queue.Drain();
  state.SetItemsProcessed(state.iterations());
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_MainThreadQueuePost)->Threads(1)->Threads(4)->UseRealTime();

class ITickListener {
 public:
  virtual ~ITickListener() = default;
  virtual void OnTick(int frame) {}
};

class TickCounter final : public ITickListener {
 public:
  void OnTick(int frame) override { m_sum += frame; }
  std::int64_t m_sum = 0;
};

// One call to N listeners on the main thread, where it runs inline. Items are listener calls.
void BM_ListenerDispatch(benchmark::State& state) {
  Platform::MainThreadQueue queue;
  MainThreadScope main(queue);
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<TickCounter> listeners(count);
  ListenerHandler<ITickListener> handler;
  for (auto& listener : listeners) handler.AddListener(&listener);
  int frame = 0;
  for (auto _ : state) handler.Dispatch<&ITickListener::OnTick>(++frame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  benchmark::DoNotOptimize(listeners.front().m_sum);
}
BENCHMARK(BM_ListenerDispatch)->Arg(1)->Arg(100);

enum class PingError : std::int32_t { None = 0, Failed = 1 };

class PingOperation final : public AsyncOperationNoValue<PingError> {
 protected:
  ResultPtr CreateResultOnException(std::exception_ptr) override { return Failure(); }
  Task<ResultPtr> ExecuteAsync() override { return Task<ResultPtr>::FromResult(Success()); }

 private:
  static ResultPtr Success() {
    static const ResultPtr success = std::make_shared<const OperationResult<PingError>>();
    return success;
  }
  static ResultPtr Failure() {
    return std::make_shared<const OperationResult<PingError>>(PingError::Failed, "ping failed");
  }
};

// A trivial operation created and started on the main thread, completed by one drain.
void BM_OperationStartToCompletion(benchmark::State& state) {
  Platform::MainThreadQueue queue;
  MainThreadScope main(queue);
  for (auto _ : state) {
    auto op = std::make_shared<PingOperation>();
    op->Start();
    queue.Drain();
    if (op->keepWaiting()) state.SkipWithError("the operation did not complete in one drain");
    benchmark::DoNotOptimize(op);
  }
}
BENCHMARK(BM_OperationStartToCompletion);

}  // namespace
