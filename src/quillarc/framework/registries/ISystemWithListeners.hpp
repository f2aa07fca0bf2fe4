#pragma once

#include "quillarc/framework/listeners/IListenerHandler.hpp"
#include "quillarc/framework/registries/ISystem.hpp"

namespace Quillarc::Framework::Systems {

// A system that publishes events to listeners of its own interface.
template <typename TListener>
class ISystemWithListeners : public virtual ISystem, public virtual IListenerHandler<TListener> {};

}  // namespace Quillarc::Framework::Systems
