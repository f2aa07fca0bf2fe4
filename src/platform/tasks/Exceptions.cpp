/*
 * Fills in the default texts and passes each message up to Exception, whose stored copy backs
 * what(). An object name, token or parameter name is kept beside the message and is not merged
 * into it, so code that logs only what() loses it.
 */
#include "platform/tasks/Exceptions.hpp"

#include <utility>

namespace Quillarc::Framework {

Exception::Exception(std::string message) : m_message(std::move(message)) {}

InvalidOperationException::InvalidOperationException()
    : Exception("Operation is not valid due to the current state of the object.") {}
InvalidOperationException::InvalidOperationException(std::string message) : Exception(std::move(message)) {}

ObjectDisposedException::ObjectDisposedException(std::string objectName)
    : ObjectDisposedException(std::move(objectName), "Cannot access a disposed object.") {}
// Being an InvalidOperationException too, this must be caught before that type where the two are
// handled differently.
ObjectDisposedException::ObjectDisposedException(std::string objectName, std::string message)
    : InvalidOperationException(std::move(message)), m_objectName(std::move(objectName)) {}

OperationCanceledException::OperationCanceledException() : OperationCanceledException(CancellationToken{}) {}
OperationCanceledException::OperationCanceledException(CancellationToken token)
    : OperationCanceledException("The operation was canceled.", std::move(token)) {}
// Task::Run ends a task as cancelled only if the token stored here equals its own and is
// cancelled; otherwise the exception faults the task, so throwers should pass their token.
OperationCanceledException::OperationCanceledException(std::string message, CancellationToken token)
    : Exception(std::move(message)), m_token(std::move(token)) {}

TaskCanceledException::TaskCanceledException() : TaskCanceledException(CancellationToken{}) {}
TaskCanceledException::TaskCanceledException(CancellationToken token)
    : TaskCanceledException("A task was canceled.", std::move(token)) {}
TaskCanceledException::TaskCanceledException(std::string message, CancellationToken token)
    : OperationCanceledException(std::move(message), std::move(token)) {}

// The message comes first here, while the two derived classes take the parameter name first. Both
// are strings, so a swapped pair still compiles.
ArgumentException::ArgumentException(std::string message, std::string paramName)
    : Exception(std::move(message)), m_paramName(std::move(paramName)) {}

ArgumentNullException::ArgumentNullException(std::string paramName)
    : ArgumentNullException(std::move(paramName), "Value cannot be null.") {}
// Swaps the arguments into the base's order: ("path", "Missing.") gives ParamName() "path" and
// what() "Missing.".
ArgumentNullException::ArgumentNullException(std::string paramName, std::string message)
    : ArgumentException(std::move(message), std::move(paramName)) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName)
    : ArgumentOutOfRangeException(std::move(paramName),
                                  "Specified argument was out of the range of valid values.") {}
ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName, std::string message)
    : ArgumentException(std::move(message), std::move(paramName)) {}

TimeoutException::TimeoutException() : Exception("The operation has timed out.") {}
TimeoutException::TimeoutException(std::string message) : Exception(std::move(message)) {}

}  // namespace Quillarc::Framework
