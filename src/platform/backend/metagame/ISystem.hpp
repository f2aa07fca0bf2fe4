#pragma once
// One system of a meta-game container. The container initialises its systems in the order
// they were added and tells them when the application pauses, resumes or the container goes.

#include <string>

#include "platform/net/TaskCore.hpp"

namespace Platform::MetaGame {

class ISystem {
 public:
  virtual ~ISystem() = default;

  virtual std::string Name() const = 0;
  virtual bool IsInitialised() const = 0;
  // Throws when the system cannot start (no session, the back-end refused): the container's
  // initialisation fails with it.
  virtual Tasks::Task<void> InitialiseAsync(Tasks::CancellationToken token) = 0;
  // Brings the system's state up to date, as after a resume.
  virtual Tasks::Task<void> RefreshAsync(Tasks::CancellationToken token) = 0;
  virtual void Pause() {}
  virtual void Resume() {}
  virtual void Shutdown() {}
};

}  // namespace Platform::MetaGame
