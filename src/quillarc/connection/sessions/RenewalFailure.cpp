#include "quillarc/connection/sessions/RenewalFailure.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/net/HttpRequestException.hpp"
#include "platform/tasks/Exceptions.hpp"

namespace Quillarc::Providers::HeroicLabs {

namespace {

bool ContainsIgnoringCase(std::string text, std::string word) {
  auto lower = [](std::string& s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  };
  lower(text);
  lower(word);
  return text.find(word) != std::string::npos;
}

}  // namespace

bool IsAuthInvalid(const Platform::Backend::ApiResponseException& failure, bool forbiddenIsRejection) {
  int status = failure.StatusCode();
  if (status == 401 || failure.GrpcStatusCode() == 16) return true;
  if (forbiddenIsRejection && status == 403) return true;
  return status == 400 && ContainsIgnoringCase(failure.what(), "Refresh token");
}

bool IsTransient(const Platform::Backend::ApiResponseException& failure) {
  switch (failure.StatusCode()) {
    case 500:
    case 502:
    case 503:
    case 504:
    case 408:
    case 429:
      return true;
    default:
      break;
  }
  int grpc = failure.GrpcStatusCode();
  return grpc == 4 || grpc == 13 || grpc == 14;
}

RenewalFailure ClassifyRenewalFailure(const std::exception_ptr& failure, bool forbiddenIsRejection) {
  try {
    std::rethrow_exception(failure);
  } catch (const Platform::Backend::ApiResponseException& response) {
    if (IsAuthInvalid(response, forbiddenIsRejection)) return RenewalFailure::Rejected;
    if (IsTransient(response)) return RenewalFailure::Transient;
    return RenewalFailure::Unexpected;
  } catch (const Platform::Net::HttpRequestException&) {
    return RenewalFailure::Network;
  } catch (const Framework::OperationCanceledException&) {
    return RenewalFailure::TimedOut;
  } catch (const Framework::TimeoutException&) {
    return RenewalFailure::TimedOut;
  } catch (...) {
    return RenewalFailure::Unexpected;
  }
}

}  // namespace Quillarc::Providers::HeroicLabs
