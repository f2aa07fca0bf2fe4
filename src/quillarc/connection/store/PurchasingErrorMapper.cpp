/*
 * Turns a thrown exception into one PurchasingError value. Map first unwraps nested exceptions
 * down to the innermost cause, then rethrows that cause to pick an error by its type. Only a plain
 * backend response error goes on to MapApiError, which decides by gRPC code first and HTTP status
 * second. No state is kept between calls.
 */
#include "quillarc/connection/store/PurchasingErrorMapper.hpp"

#include <system_error>
#include <typeinfo>

#include "platform/backend/ApiResponseException.hpp"
#include "platform/net/HttpRequestException.hpp"
#include "platform/tasks/Exceptions.hpp"

namespace Quillarc::Providers::Store {

using Framework::Services::Purchasing::PurchasingError;

PurchasingError PurchasingErrorMapper::MapApiError(int grpcStatusCode, int httpStatusCode) {
  // A listed gRPC code settles the answer, and any other value, such as 0 or 5, falls out of the
  // switch to the HTTP status. So 14 with 400 gives NetworkError, while 5 with 404 gives
  // ItemNotFound.
  switch (static_cast<GrpcStatus>(grpcStatusCode)) {
    case GrpcStatus::InvalidArgument: return PurchasingError::InvalidRequest;
    case GrpcStatus::Internal: return PurchasingError::Unknown;
    case GrpcStatus::Unavailable: return PurchasingError::NetworkError;
    case GrpcStatus::Unauthenticated: return PurchasingError::Unauthenticated;
  }
  switch (httpStatusCode) {
    case 400: return PurchasingError::InvalidRequest;
    case 401:
    case 403: return PurchasingError::Unauthenticated;
    case 404: return PurchasingError::ItemNotFound;
    case 408:
    case 429:
    case 503: return PurchasingError::NetworkError;
    default: return PurchasingError::Unknown;
  }
}

PurchasingError PurchasingErrorMapper::Map(std::exception_ptr exception) {
  // A wrapped exception stands for what it wraps.
  while (exception) {
    try {
      std::rethrow_exception(exception);
    } catch (const std::nested_exception& nested) {
      // A nested_exception that holds nothing is itself the cause, so the loop keeps it and stops.
      if (!nested.nested_ptr()) break;
      exception = nested.nested_ptr();
    } catch (...) {
      break;
    }
  }
  if (!exception) return PurchasingError::Unknown;
  try {
    std::rethrow_exception(exception);
  } catch (const Framework::OperationCanceledException&) {
    return PurchasingError::Cancelled;
  } catch (const Framework::TimeoutException&) {
    return PurchasingError::NetworkError;
  } catch (const Platform::Net::HttpRequestException&) {
    return PurchasingError::NetworkError;
  } catch (const Platform::Backend::SocketException&) {
    return PurchasingError::NetworkError;
  } catch (const std::system_error&) {
    return PurchasingError::NetworkError;  // a socket or file failure
  } catch (const Platform::Backend::ApiResponseException& error) {
    // typeid compares the dynamic type, so an error of a derived class gives Unknown and its codes
    // are not read.
    if (typeid(error) != typeid(Platform::Backend::ApiResponseException)) return PurchasingError::Unknown;
    return MapApiError(error.GrpcStatusCode(), error.StatusCode());
  } catch (const Framework::ArgumentException&) {
    return PurchasingError::InvalidRequest;
  } catch (const Framework::InvalidOperationException&) {
    return PurchasingError::InvalidRequest;
  } catch (...) {
    return PurchasingError::Unknown;
  }
}

}  // namespace Quillarc::Providers::Store
