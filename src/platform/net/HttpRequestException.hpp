#pragma once
// A request that got no HTTP answer: refused or reset connection, name lookup, TLS, a
// server that closed mid-body. A time-out is a Tasks::TimeoutException instead, and a
// cancellation by the caller's token cancels the task.

#include <string>

#include "platform/net/TaskCore.hpp"

namespace Platform::Net {

class HttpRequestException : public Tasks::Exception {
 public:
  explicit HttpRequestException(std::string message) : Tasks::Exception(std::move(message)) {}
};

}  // namespace Platform::Net
