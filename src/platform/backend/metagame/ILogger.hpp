#pragma once
// Where the meta-game client's container and systems log; the services layer hands in an
// adapter that turns these calls into its own log lines. Any thread may call.

#include <string>

namespace Platform::MetaGame {

class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void Debug(const std::string& message) = 0;
  virtual void Info(const std::string& message) = 0;
  virtual void Warning(const std::string& message) = 0;
  virtual void Error(const std::string& message) = 0;
};

}  // namespace Platform::MetaGame
