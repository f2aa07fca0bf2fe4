#pragma once
// Reusable text builders for the logger, so a line does not allocate a builder each time.
// A builder that grew past MAX_CAPACITY characters is dropped, so one long message does not
// pin a large buffer. After Dispose every builder is new and none is kept.

#include <cstddef>
#include <string>

namespace Quillarc::Framework {

class LoggerStringBuilderPool {
 public:
  static constexpr std::size_t MAX_CAPACITY = 1024;
  static constexpr std::size_t INITIAL_CAPACITY = 256;

  // An empty builder from the pool, or a new one with INITIAL_CAPACITY.
  static std::string Get();
  // Clears the builder and keeps it when the pool exists and its capacity is at most MAX_CAPACITY.
  static void Return(std::string&& builder);
  // Drops the pool; only the first call counts.
  static void Dispose();

  // Tests only: a fresh, empty pool, as at process start.
  static void ResetForTests();
};

}  // namespace Quillarc::Framework
