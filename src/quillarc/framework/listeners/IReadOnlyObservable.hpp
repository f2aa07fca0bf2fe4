#pragma once

#include "quillarc/framework/listeners/LockFreeEvent.hpp"

namespace Quillarc::Framework {

// The view of an Observable that owners hand out: read the value, watch its changes.
// ValueChanged handlers receive (old value, new value) on the main thread; subscribing and
// unsubscribing work from any thread without a lock.
template <typename T>
class IReadOnlyObservable {
 public:
  using ChangedEvent = LockFreeEvent<const T&, const T&>;

  virtual ~IReadOnlyObservable() = default;
  virtual T Value() const = 0;
  virtual ChangedEvent& ValueChanged() = 0;
};

}  // namespace Quillarc::Framework
