#pragma once
// The one base of a service or system that publishes events: it owns the listener handler
// and forwards registration to it; the publisher dispatches through Listeners(). TContract
// is the publisher's kind (IServiceWithListeners or ISystemWithListeners).

#include "quillarc/framework/listeners/ListenerHandler.hpp"

namespace Quillarc::Framework {

template <template <typename> class TContract, typename TListener>
class WithListenerBase : public virtual TContract<TListener> {
 public:
  void AddListener(TListener* listener) final { m_listeners.AddListener(listener); }
  void RemoveListener(TListener* listener) final { m_listeners.RemoveListener(listener); }

 protected:
  ListenerHandler<TListener>& Listeners() { return m_listeners; }
  const ListenerHandler<TListener>& Listeners() const { return m_listeners; }

 private:
  ListenerHandler<TListener> m_listeners;
};

}  // namespace Quillarc::Framework
