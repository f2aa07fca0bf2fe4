#pragma once
// How the card and tier operations tell the failures of a back-end call apart: a
// cancellation, the back-end's own error (its HTTP and gRPC-style codes with the message),
// a network failure or time-out, anything else.

#include <exception>
#include <optional>
#include <string>

namespace Quillarc::Providers::HeroicLabs::Services {

inline constexpr const char* kCancelledBySdk = "Operation cancelled by SDK";

struct BackendFailure {
  enum class Kind { None, Cancelled, Api, Network, Json, Other };
  Kind kind = Kind::None;
  int httpStatus = 0;
  int grpcStatus = -1;
  std::string message;  // the back-end's message; empty when it gave none

  bool MessageContainsIgnoringCase(std::string_view part) const;
};

BackendFailure ClassifyFailure(const std::exception_ptr& exception);
bool IsCancellation(const std::exception_ptr& exception);

}  // namespace Quillarc::Providers::HeroicLabs::Services
