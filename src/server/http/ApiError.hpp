#pragma once
// An error the back-end answers with: a gRPC code and a message. Over REST it becomes the
// gateway's form {"error", "message", "code"} with the matching HTTP status; over the socket
// an error envelope.

#include <stdexcept>
#include <string>

#include "platform/net/HttpMessages.hpp"

namespace Server {

namespace Grpc {
inline constexpr int Ok = 0, Cancelled = 1, Unknown = 2, InvalidArgument = 3, DeadlineExceeded = 4, NotFound = 5,
                     AlreadyExists = 6, PermissionDenied = 7, ResourceExhausted = 8, FailedPrecondition = 9,
                     Aborted = 10, OutOfRange = 11, Unimplemented = 12, Internal = 13, Unavailable = 14,
                     DataLoss = 15, Unauthenticated = 16;
}

// The HTTP status the gateway gives a gRPC code (unknown and custom codes: 500).
int HttpStatusOf(int grpcCode);

class ApiError : public std::runtime_error {
 public:
  ApiError(int code, std::string message) : std::runtime_error(std::move(message)), m_code(code) {}
  // A game's own code with the HTTP status it travels with: a refusal such as "already
  // claimed" is the caller's, and a 5xx would have clients send it again.
  ApiError(int code, std::string message, int httpStatus)
      : std::runtime_error(std::move(message)), m_code(code), m_httpStatus(httpStatus) {}
  int Code() const noexcept { return m_code; }
  int HttpStatus() const noexcept { return m_httpStatus ? m_httpStatus : HttpStatusOf(m_code); }

 private:
  int m_code;
  int m_httpStatus = 0;
};

Platform::Net::HttpResponse ErrorResponse(int grpcCode, const std::string& message);
Platform::Net::HttpResponse ErrorResponse(const ApiError& error);
// The live-operations and identity services' own forms.
Platform::Net::HttpResponse IdentityErrorResponse(int status, const std::string& message);

}  // namespace Server
