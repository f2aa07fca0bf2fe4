#pragma once

#include "quillarc/framework/listeners/IListenerHandler.hpp"
#include "quillarc/framework/registries/IService.hpp"

namespace Quillarc::Framework::Services {

// A service that publishes events to listeners of its own interface.
template <typename TListener>
class IServiceWithListeners : public virtual IService, public virtual IListenerHandler<TListener> {};

}  // namespace Quillarc::Framework::Services
