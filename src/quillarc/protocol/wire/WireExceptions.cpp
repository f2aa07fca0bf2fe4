/*
 * Passes each text on to the shared exception base; the three types differ only by class, so
 * callers can catch them apart.
 */
#include "quillarc/protocol/wire/WireExceptions.hpp"

#include <utility>

namespace Quillarc::Wire {

JsonException::JsonException(std::string message) : Framework::Exception(std::move(message)) {}
FormatException::FormatException(std::string message) : Framework::Exception(std::move(message)) {}
OverflowException::OverflowException(std::string message) : Framework::Exception(std::move(message)) {}

}  // namespace Quillarc::Wire
