/*
 * Sorts a captured exception into a BackendFailure by rethrowing it and letting the catch clauses
 * choose the kind. Callers can then branch on a plain value, and IsCancellation asks the same
 * classifier so that both agree on what counts as cancelled.
 */
#include "quillarc/economy/cards/system/CardOperationFailures.hpp"

#include <algorithm>
#include <cctype>

#include "platform/backend/ApiResponseException.hpp"
#include "platform/net/HttpRequestException.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "quillarc/protocol/wire/WireExceptions.hpp"

namespace Quillarc::Providers::HeroicLabs::Services {

// Both texts are folded byte by byte into copies, so "Already Claimed" contains "claimed". An
// empty part is found in every message.
bool BackendFailure::MessageContainsIgnoringCase(std::string_view part) const {
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
  std::string text(message.size(), '\0'), wanted(part.size(), '\0');
  std::transform(message.begin(), message.end(), text.begin(), lower);
  std::transform(part.begin(), part.end(), wanted.begin(), lower);
  return text.find(wanted) != std::string::npos;
}

// A null pointer gives Kind::None. Codes and message are filled only for Kind::Api; otherwise they
// keep 0, -1 and an empty text.
BackendFailure ClassifyFailure(const std::exception_ptr& exception) {
  BackendFailure failure;
  if (!exception) return failure;
  try {
    std::rethrow_exception(exception);
  } catch (const Framework::OperationCanceledException&) {
    failure.kind = BackendFailure::Kind::Cancelled;
  } catch (const Platform::Backend::ApiResponseException& error) {
    failure.kind = BackendFailure::Kind::Api;
    failure.httpStatus = error.StatusCode();
    failure.grpcStatus = error.GrpcStatusCode();
    // Building a std::string from a null pointer is undefined, hence the test.
    failure.message = error.what() ? error.what() : "";
  } catch (const Platform::Net::HttpRequestException&) {
    failure.kind = BackendFailure::Kind::Network;
  } catch (const Framework::TimeoutException&) {
    failure.kind = BackendFailure::Kind::Network;
  } catch (const Wire::JsonException&) {
    failure.kind = BackendFailure::Kind::Json;
  } catch (...) {
    failure.kind = BackendFailure::Kind::Other;
  }
  return failure;
}

bool IsCancellation(const std::exception_ptr& exception) {
  return ClassifyFailure(exception).kind == BackendFailure::Kind::Cancelled;
}

}  // namespace Quillarc::Providers::HeroicLabs::Services
