#pragma once
// The place on a screen that the voice chat widget follows; it has no behaviour of its own.

#include "game/ui/framework/UIElement.hpp"

namespace SKV::UI {

class VoiceChatElement : public UIElement {};

}  // namespace SKV::UI
