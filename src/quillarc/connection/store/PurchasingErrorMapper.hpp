#pragma once
// Which PurchasingError an exception out of a store operation stands for.

#include <exception>

#include "quillarc/economy/purchasing/PurchasingError.hpp"

namespace Quillarc::Providers::Store {

class PurchasingErrorMapper {
 public:
  enum class GrpcStatus { InvalidArgument = 3, Internal = 13, Unavailable = 14, Unauthenticated = 16 };

  // Unknown for no exception.
  static Framework::Services::Purchasing::PurchasingError Map(std::exception_ptr exception);
  static Framework::Services::Purchasing::PurchasingError MapApiError(int grpcStatusCode, int httpStatusCode);
};

}  // namespace Quillarc::Providers::Store
