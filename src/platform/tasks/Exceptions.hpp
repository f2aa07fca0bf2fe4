#pragma once
// The exception kinds the services code was written against, after their .NET namesakes.
// Every one derives from std::exception and `what()` is its message; `Exception` is the
// plain error that code raises when no more specific kind fits.

#include <exception>
#include <string>

#include "platform/tasks/CancellationToken.hpp"

namespace Quillarc::Framework {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message);
  const char* what() const noexcept override { return m_message.c_str(); }
  const std::string& Message() const noexcept { return m_message; }

 private:
  std::string m_message;
};

class InvalidOperationException : public Exception {
 public:
  InvalidOperationException();
  explicit InvalidOperationException(std::string message);
};

class ObjectDisposedException : public InvalidOperationException {
 public:
  explicit ObjectDisposedException(std::string objectName);
  ObjectDisposedException(std::string objectName, std::string message);
  const std::string& ObjectName() const noexcept { return m_objectName; }

 private:
  std::string m_objectName;
};

// Carries the token whose cancellation it reports (none when raised without one).
class OperationCanceledException : public Exception {
 public:
  OperationCanceledException();
  explicit OperationCanceledException(CancellationToken token);
  explicit OperationCanceledException(std::string message, CancellationToken token = {});
  const CancellationToken& Token() const noexcept { return m_token; }

 private:
  CancellationToken m_token;
};

// What awaiting a cancelled task raises.
class TaskCanceledException : public OperationCanceledException {
 public:
  TaskCanceledException();
  explicit TaskCanceledException(CancellationToken token);
  explicit TaskCanceledException(std::string message, CancellationToken token = {});
};

class ArgumentException : public Exception {
 public:
  ArgumentException(std::string message, std::string paramName = {});
  const std::string& ParamName() const noexcept { return m_paramName; }

 private:
  std::string m_paramName;
};

class ArgumentNullException : public ArgumentException {
 public:
  explicit ArgumentNullException(std::string paramName);
  ArgumentNullException(std::string paramName, std::string message);
};

class ArgumentOutOfRangeException : public ArgumentException {
 public:
  explicit ArgumentOutOfRangeException(std::string paramName);
  ArgumentOutOfRangeException(std::string paramName, std::string message);
};

class TimeoutException : public Exception {
 public:
  TimeoutException();
  explicit TimeoutException(std::string message);
};

}  // namespace Quillarc::Framework
