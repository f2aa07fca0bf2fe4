#pragma once
// The base of a service that publishes events: it owns the listener handler and forwards
// registration to it; the service dispatches through Listeners().

#include "quillarc/framework/registries/IServiceWithListeners.hpp"
#include "quillarc/framework/listeners/ListenerHandler.hpp"

namespace Quillarc::Framework::Services {

template <typename TListener>
class ServiceWithListenerBase : public virtual IServiceWithListeners<TListener> {
 public:
  void AddListener(TListener* listener) final { m_listeners.AddListener(listener); }
  void RemoveListener(TListener* listener) final { m_listeners.RemoveListener(listener); }

 protected:
  ListenerHandler<TListener>& Listeners() { return m_listeners; }
  const ListenerHandler<TListener>& Listeners() const { return m_listeners; }

 private:
  ListenerHandler<TListener> m_listeners;
};

}  // namespace Quillarc::Framework::Services
