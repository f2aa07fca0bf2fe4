/*
 * Keeps used strings on a mutex-guarded stack: Get moves one out, the caller owns it while
 * building a line, and Return puts it back emptied with its buffer.
 */
#include "quillarc/framework/logging/LoggerStringBuilderPool.hpp"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace Quillarc::Framework {

namespace {

struct Pool {
  std::mutex mutex;
  std::vector<std::string> builders;
  bool exists = true;
  std::atomic<int> isDisposed{0};
};

// Never destroyed: the logger may still be used by static destructors at exit.
Pool& Instance() {
  static Pool* pool = new Pool();
  return *pool;
}

}  // namespace

std::string LoggerStringBuilderPool::Get() {
  Pool& pool = Instance();
  {
    std::lock_guard lock(pool.mutex);
    if (pool.exists && !pool.builders.empty()) {
      std::string builder = std::move(pool.builders.back());
      pool.builders.pop_back();
      return builder;
    }
  }
  std::string builder;
  builder.reserve(INITIAL_CAPACITY);
  return builder;
}

void LoggerStringBuilderPool::Return(std::string&& builder) {
  // Capacity counts, not length: a 300-character line outgrows the initial 256 yet is normally
  // kept, while a buffer above 1024 stays with the caller, whose string frees it.
  if (builder.capacity() > MAX_CAPACITY) return;
  Pool& pool = Instance();
  builder.clear();
  std::lock_guard lock(pool.mutex);
  if (pool.exists) pool.builders.push_back(std::move(builder));
}

void LoggerStringBuilderPool::Dispose() {
  Pool& pool = Instance();
  if (pool.isDisposed.exchange(1) == 1) return;
  // Declared before the lock, so it is destroyed after the unlock and the buffers are freed
  // outside the mutex.
  std::vector<std::string> dropped;
  std::lock_guard lock(pool.mutex);
  pool.exists = false;
  dropped.swap(pool.builders);
}

void LoggerStringBuilderPool::ResetForTests() {
  Pool& pool = Instance();
  std::lock_guard lock(pool.mutex);
  pool.builders.clear();
  pool.exists = true;
  pool.isDisposed = 0;
}

}  // namespace Quillarc::Framework
