/*
 * Sorts failures by rethrowing each stored exception and letting the catch clauses read its type,
 * since an exception_ptr can't be inspected directly.
 */
#include "quillarc/connection/monitor/NetworkExceptionCheck.hpp"

#include <system_error>

#include "platform/net/HttpRequestException.hpp"
#include "platform/tasks/Exceptions.hpp"

namespace Quillarc::Framework {

namespace {

bool IsNetworkErrorCode(const std::error_code& code) {
  // The codes as this platform reports them (errno values), not another system's numbering.
  return code == std::errc::network_down || code == std::errc::network_unreachable ||
         code == std::errc::timed_out || code == std::errc::connection_refused ||
         code == std::errc::host_unreachable;
}

bool IsConnectionFailureItself(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const Platform::Net::HttpRequestException&) {
    return true;
  } catch (const TimeoutException&) {
    return true;
  } catch (const std::system_error& error) {
    return IsNetworkErrorCode(error.code());
  } catch (...) {
    return false;
  }
}

}  // namespace

std::vector<std::exception_ptr> NetworkExceptionCheck::Enumerate(const std::exception_ptr& root) {
  std::vector<std::exception_ptr> chain;
  std::exception_ptr current = root;
  // A null root gives an empty chain, and the cap of 64 bounds the walk however deep the nesting
  // goes.
  while (current && chain.size() < 64) {
    chain.push_back(current);
    std::exception_ptr inner;
    try {
      std::rethrow_exception(current);
    } catch (const std::nested_exception& nested) {
      // Null when nothing was being handled as the outer failure was made. That ends the walk, as
      // does a failure without the nested_exception base, which leaves inner null.
      inner = nested.nested_ptr();
    } catch (...) {
    }
    current = inner;
  }
  return chain;
}

bool NetworkExceptionCheck::IsConnectionFailure(const std::exception_ptr& exception) {
  for (const auto& failure : Enumerate(exception))
    if (IsConnectionFailureItself(failure)) return true;
  return false;
}

}  // namespace Quillarc::Framework
