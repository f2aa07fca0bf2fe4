#pragma once
// The identity service's bootstrap as the services root drives it.

#include <functional>

namespace Quillarc {

class IServiceManager {
 public:
  virtual ~IServiceManager() = default;
  // The dependency check has answered, whatever the answer.
  virtual bool IsInit() const = 0;
  // The secondary app exists and the completion callback has run.
  virtual bool IsInitCompleted() const = 0;
  // onInitStart gets whether the dependencies are available; onInitCompleted runs once the
  // service is up. Both on the main thread.
  virtual void Initialize(std::function<void(bool available)> onInitStart, std::function<void()> onInitCompleted) = 0;
  virtual void Update() = 0;
};

}  // namespace Quillarc
