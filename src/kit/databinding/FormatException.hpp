#pragma once
// FormatException: a text that does not read as the number asked for, or a format item
// that cannot be applied, after its .NET namesake.

#include <string>

#include "platform/tasks/Exceptions.hpp"

namespace Tessarine::DataBinding {

class FormatException : public Quillarc::Framework::Exception {
 public:
  explicit FormatException(std::string message) : Exception(std::move(message)) {}
};

}  // namespace Tessarine::DataBinding
