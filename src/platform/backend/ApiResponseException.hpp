#pragma once
// The error form the game back-end and the live-operations service share: the HTTP status
// and the gRPC status code of the answer, with its message. The socket's own failures are
// SocketException, which has a code space of its own.

#include <string>

#include "platform/net/TaskCore.hpp"

namespace Platform::Backend {

class ApiResponseException : public Tasks::Exception {
 public:
  ApiResponseException(int statusCode, int grpcStatusCode, std::string message)
      : Tasks::Exception(std::move(message)), m_statusCode(statusCode), m_grpcStatusCode(grpcStatusCode) {}

  int StatusCode() const noexcept { return m_statusCode; }
  // -1 when the answer carried none.
  int GrpcStatusCode() const noexcept { return m_grpcStatusCode; }

 private:
  int m_statusCode;
  int m_grpcStatusCode;
};

// An error envelope of the real-time socket: codes of its own (0 runtime exception, 1
// unrecognised payload, 2 missing payload, 3 bad input, 4 match not found, 5 match join
// rejected, 6 runtime function not found, 7 runtime function exception).
class SocketException : public Tasks::Exception {
 public:
  SocketException(int code, std::string message) : Tasks::Exception(std::move(message)), m_code(code) {}
  int Code() const noexcept { return m_code; }

 private:
  int m_code;
};

}  // namespace Platform::Backend
