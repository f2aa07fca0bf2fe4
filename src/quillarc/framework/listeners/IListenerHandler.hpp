#pragma once

namespace Quillarc::Framework {

// Registration of listeners with a publisher. Listeners are not owned: one that is destroyed
// must be removed first. Null and already registered listeners are ignored.
template <typename TListener>
class IListenerHandler {
 public:
  virtual ~IListenerHandler() = default;
  virtual void AddListener(TListener* listener) = 0;
  virtual void RemoveListener(TListener* listener) = 0;
};

}  // namespace Quillarc::Framework
