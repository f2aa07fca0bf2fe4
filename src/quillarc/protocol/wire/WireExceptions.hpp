#pragma once
// What reading a wire message can raise. JsonException: the text is not JSON, or a value has
// the wrong kind for its field. FormatException and OverflowException: a 64-bit view whose
// decimal text is not a number, or does not fit; they surface when the view is read, not
// when the message is parsed.

#include <string>

#include "platform/tasks/Exceptions.hpp"

namespace Quillarc::Wire {

class JsonException : public Framework::Exception {
 public:
  explicit JsonException(std::string message);
};

class FormatException : public Framework::Exception {
 public:
  explicit FormatException(std::string message);
};

class OverflowException : public Framework::Exception {
 public:
  explicit OverflowException(std::string message);
};

}  // namespace Quillarc::Wire
