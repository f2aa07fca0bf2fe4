#include "quillarc/connection/signin/HeroicLabsAuthenticationErrorMapper.hpp"

#include "platform/backend/ApiResponseException.hpp"
#include "platform/net/HttpRequestException.hpp"
#include "platform/tasks/Exceptions.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Authentication {

using Framework::Services::Authentication::AuthenticationError;

AuthenticationError HeroicLabsAuthenticationErrorMapper::Map(const std::exception_ptr& failure) {
  if (!failure) return AuthenticationError::Unknown;
  try {
    std::rethrow_exception(failure);
  } catch (const Framework::OperationCanceledException&) {
    return AuthenticationError::Cancelled;
  } catch (const Platform::Backend::ApiResponseException& response) {
    switch (response.StatusCode()) {
      case 400:
        return AuthenticationError::InvalidRequest;
      case 401:
        return AuthenticationError::Unauthenticated;
      case 403:
        return AuthenticationError::Forbidden;
      case 404:
        return AuthenticationError::NotFound;
      case 409:
        return AuthenticationError::Conflict;
      case 429:
        return AuthenticationError::RateLimited;
      case 500:
        return AuthenticationError::Server;
      default:
        return AuthenticationError::Unknown;
    }
  } catch (const Platform::Net::HttpRequestException&) {
    return AuthenticationError::Network;
  } catch (const Framework::TimeoutException&) {
    return AuthenticationError::Network;
  } catch (...) {
    return AuthenticationError::Unknown;
  }
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Authentication
