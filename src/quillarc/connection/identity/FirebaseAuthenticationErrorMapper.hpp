#pragma once
// The identity platform's failures as authentication errors.
//   Map: a cancellation is Cancelled; an SDK auth error goes by its code (the table below);
//     anything else by the words of its message (network words, "user disabled", "expired",
//     "invalid" with "token", "wrong password"), else Unknown.
//   MapHttp: an HTTPS function's status and body; MapTransport: a transport's error text.

#include <exception>
#include <string>

#include "quillarc/auth/AuthenticationError.hpp"

namespace Quillarc::Providers::Firebase::Services::Authentication {

class FirebaseAuthenticationErrorMapper {
 public:
  FirebaseAuthenticationErrorMapper() = delete;
  using AuthenticationError = Framework::Services::Authentication::AuthenticationError;

  static AuthenticationError Map(const std::exception_ptr& exception);
  static AuthenticationError MapHttp(int status, const std::string& body);
  static AuthenticationError MapTransport(const std::string& errorText);
};

}  // namespace Quillarc::Providers::Firebase::Services::Authentication
