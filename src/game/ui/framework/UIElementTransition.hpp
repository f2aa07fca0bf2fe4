#pragma once
// The base of transitions of a single interface element (the sliding panel among them).

#include "platform/engine/core/Behaviour.hpp"

namespace SKV::UI {

class UIElementTransition : public Platform::Behaviour {};

}  // namespace SKV::UI
