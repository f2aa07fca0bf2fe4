#pragma once
// The base of a service that publishes events.

#include "quillarc/framework/registries/IServiceWithListeners.hpp"
#include "quillarc/framework/registries/WithListenerBase.hpp"

namespace Quillarc::Framework::Services {

template <typename TListener>
using ServiceWithListenerBase = WithListenerBase<IServiceWithListeners, TListener>;

}  // namespace Quillarc::Framework::Services
