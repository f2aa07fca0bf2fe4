#pragma once
// The base of a system that publishes events.

#include "quillarc/framework/registries/ISystemWithListeners.hpp"
#include "quillarc/framework/registries/WithListenerBase.hpp"

namespace Quillarc::Framework::Systems {

template <typename TListener>
using SystemWithListenerBase = WithListenerBase<ISystemWithListeners, TListener>;

}  // namespace Quillarc::Framework::Systems
