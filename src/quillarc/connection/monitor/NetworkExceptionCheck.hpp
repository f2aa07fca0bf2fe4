#pragma once
// Tells a failure to reach the network (no route, no answer, refused, timed out) from other
// failures, by walking a failure and the failures nested in it.

#include <exception>
#include <vector>

namespace Quillarc::Framework {

class NetworkExceptionCheck {
 public:
  NetworkExceptionCheck() = delete;

  // True at the first failure, the given one or one nested in it, that is: a request that got
  // no answer (the transport's HttpRequestException), a time-out, or a system error whose
  // code is this platform's network-down, network-unreachable, timed-out, connection-refused
  // or host-unreachable error. False for none.
  static bool IsConnectionFailure(const std::exception_ptr& exception);

  // The failure, then each failure nested in it (std::nested_exception), outermost first.
  static std::vector<std::exception_ptr> Enumerate(const std::exception_ptr& root);
};

}  // namespace Quillarc::Framework
